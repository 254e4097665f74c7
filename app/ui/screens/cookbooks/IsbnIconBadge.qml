import QtQuick
import Brindlewick

// A round badge of the primary colour's tint with an icon in the middle.
Rectangle {
    id: badge

    required property string icon
    readonly property Appearance colors: App.appearance

    implicitWidth: 72
    implicitHeight: 72
    radius: 36
    color: Qt.alpha(badge.colors.primary, 0.14)

    AppIcon {
        anchors.centerIn: parent
        name: badge.icon
        size: 34
        color: badge.colors.primary
    }
}
