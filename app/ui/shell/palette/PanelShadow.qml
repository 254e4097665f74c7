pragma ComponentBehavior: Bound

import QtQuick

// A soft shadow for a rounded panel, drawn without shader effects: layers of the panel's shape, each
// a little larger and as faint as the others, so that their sum fades out over the blur distance.
// Put it right under the panel with the panel's size.
Item {
    id: root

    property real radius: 16
    property color color: "black"
    property real strength: 0.28
    property real blur: 48
    property real offsetY: 24
    readonly property int layers: 12

    Repeater {
        model: root.layers

        Rectangle {
            required property int index
            readonly property real spread: root.blur / 2 * (index + 1) / root.layers

            x: -spread
            y: root.offsetY - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.strength / root.layers)
        }
    }
}
