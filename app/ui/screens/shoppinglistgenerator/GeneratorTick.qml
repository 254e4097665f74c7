import QtQuick
import Brindlewick

// The generator's check box: a rounded square, filled with a white tick while ticked.
Rectangle {
    id: tick

    required property bool ticked
    property color tint: App.appearance.primary

    implicitWidth: 22
    implicitHeight: 22
    radius: 6
    color: tick.ticked ? tick.tint : "transparent"
    border.width: 2
    border.color: tick.ticked ? tick.tint : App.appearance.border

    Behavior on color {
        ColorAnimation {
            duration: 200
        }
    }

    AppIcon {
        anchors.centerIn: parent
        name: "check"
        size: 14
        color: "white"
        visible: tick.ticked
    }
}
