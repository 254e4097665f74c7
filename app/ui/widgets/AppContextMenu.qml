pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The application's context menu, opened at a point by ContextMenus.showAppContextMenu: one row per
// entry on the background colour, with a hairline border; choosing a row closes the menu and then
// triggers the entry. It closes too on Esc or a press outside it, and goes away once closed.
Popup {
    id: menu

    objectName: "appContextMenu"

    // Where the menu's top left corner goes, in the coordinates of its parent; the menu keeps inside
    // the parent.
    required property point anchorPoint
    // The ContextMenuItems, in order.
    required property var entries

    readonly property Appearance colors: App.appearance

    // Kept inside by the size the menu asks for: the popup squeezes what reaches past the window, so
    // placed by its size, a menu opened before its rows were laid out stayed squeezed at the bottom
    // edge, its rows beyond the window.
    x: Math.max(0, Math.min(menu.anchorPoint.x, (menu.parent ? menu.parent.width : 0) - menu.implicitWidth))
    y: Math.max(0, Math.min(menu.anchorPoint.y, (menu.parent ? menu.parent.height : 0) - menu.implicitHeight))
    padding: 4
    // At least 200 wide with the padding, else as wide as the widest row.
    contentWidth: Math.max(200 - menu.leftPadding - menu.rightPadding, _private.widestRow)
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: menu.destroy()

    QtObject {
        id: _private

        property real widestRow: 0

        // The content item. Its parts are named, so it is made with the menu instead of waiting as a
        // style's deferred content item would.
        readonly property Column rows: Column {
            id: rows

            Repeater {
                // By index: a list of objects as the model gives the delegates nothing in this Qt.
                model: menu.entries.length
                onItemAdded: (index, item) => _private.widestRow = Math.max(_private.widestRow, item.implicitWidth)

                AbstractButton {
                    id: entryRow

                    readonly property var entry: menu.entries[entryRow.index]
                    required property int index

                    // The entries belong to whoever opened the menu (a list's row, a menu of choices
                    // made anew) and may go before the menu has: an entry that has gone reads as
                    // null, its row shows nothing, and the menu closes. While the window closes the
                    // menu itself may have gone first, so the row's own bindings read the row only.
                    readonly property bool gone: (entryRow.entry?.label ?? null) === null
                    readonly property string label: entryRow.entry?.label ?? ""
                    readonly property bool destructive: entryRow.entry?.destructive ?? false
                    readonly property Appearance colors: App.appearance
                    readonly property color tone: entryRow.destructive ? entryRow.colors.scheme.error : entryRow.colors.text

                    onGoneChanged: {
                        if (entryRow.gone && menu)
                            menu.close();
                    }

                    objectName: "contextMenuRow"
                    width: rows.width
                    implicitWidth: 12 + 17 + 12 + rowLabel.implicitWidth + 12
                    height: 34
                    hoverEnabled: true
                    focus: entryRow.index === 0
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: entryRow.label
                    onClicked: menu.choose(entryRow.entry)
                    Keys.onReturnPressed: menu.choose(entryRow.entry)
                    Keys.onEnterPressed: menu.choose(entryRow.entry)
                    Keys.onUpPressed: entryRow.nextItemInFocusChain(false).forceActiveFocus()
                    Keys.onDownPressed: entryRow.nextItemInFocusChain(true).forceActiveFocus()

                    background: Rectangle {
                        radius: 8
                        color: entryRow.pressed ? entryRow.colors.hairline : (entryRow.hovered || entryRow.activeFocus) ? entryRow.colors.hoverFill : "transparent"
                    }

                    contentItem: content

                    Item {
                        id: content

                        AppIcon {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: entryRow.entry?.icon ?? ""
                            size: 17
                            color: entryRow.destructive ? entryRow.tone : (entryRow.entry?.highlighted ?? false) ? entryRow.colors.primary : entryRow.colors.textMuted
                        }

                        Text {
                            id: rowLabel

                            x: 12 + 17 + 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - 12
                            text: entryRow.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: entryRow.tone
                            font.pointSize: TextSizes.points(13.5 * entryRow.colors.textScale)
                        }
                    }
                }
            }
        }
    }

    function choose(entry) {
        menu.close();
        if (entry)
            entry.triggered();
    }

    background: Item {
        implicitWidth: 200

        BoxShadow {
            radius: 12
            offsetY: 4
            blur: 16
            color: Qt.rgba(0, 0, 0, 0.18)
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: menu.colors.background
            border.width: 1
            border.color: menu.colors.hairline
        }
    }

    contentItem: rows
}
