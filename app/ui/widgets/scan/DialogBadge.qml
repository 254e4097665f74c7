import QtQuick
import Brindlewick

// The round badge at the top of the camera screens' dialogs: the icon in the primary colour on a
// faint primary circle.
Rectangle {
    id: badge

    // The icon's glyph name (AppIcon).
    property string icon

    readonly property Appearance colors: App.appearance

    implicitWidth: 56
    implicitHeight: 56
    radius: badge.width / 2
    color: Qt.rgba(badge.colors.primary.r, badge.colors.primary.g, badge.colors.primary.b, 0.12)

    AppIcon {
        objectName: "dialogBadgeIcon"
        anchors.centerIn: parent
        name: badge.icon
        size: 28
        color: badge.colors.primary
    }
}
