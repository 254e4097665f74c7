import QtQuick
import QtQuick.Controls
import Brindlewick

// The sidebar's drop-down menus: a card in the surface colour with a hairline border, holding its
// entries in a column. It opens under its parent (the anchor), closes on Esc or a press outside, and
// the anchor's own press toggles it.
Popup {
    id: menu

    property real minimumWidth: 0
    default property alias entries: column.data

    padding: 6
    // Kept inside the window, so the account menu at the window's foot opens upwards.
    margins: 8
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    implicitWidth: Math.max(menu.minimumWidth, column.implicitWidth + menu.leftPadding + menu.rightPadding)

    background: Rectangle {
        radius: 12
        color: App.appearance.surface
        border.width: 1
        border.color: App.appearance.hairline
    }

    QtObject {
        id: _private

        // The content item. Its parts are named, so it is made with the menu instead of waiting as a
        // style's deferred content item would.
        readonly property Column column: Column {
            id: column

            width: menu.availableWidth
        }
    }

    contentItem: column
}
