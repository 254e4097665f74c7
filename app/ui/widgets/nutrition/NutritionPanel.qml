import QtQuick
import Brindlewick

// The card a nutrition block sits in: the full width, a hairline border and rounded corners.
Rectangle {
    id: panel

    default property alias content: inner.data
    property real padding: 16
    // The whole card answers a tap (tapped) as well as what it holds.
    property bool tappable: false

    signal tapped

    readonly property Appearance colors: App.appearance

    implicitHeight: inner.implicitHeight + 2 * panel.padding
    radius: 16
    color: panel.colors.background
    border.width: 1
    border.color: panel.colors.hairline

    TapHandler {
        enabled: panel.tappable
        onTapped: panel.tapped()
    }

    Column {
        id: inner

        x: panel.padding
        y: panel.padding
        width: Math.max(0, panel.width - 2 * panel.padding)
    }
}
