import QtQuick
import Brindlewick

// The round badge at the top of the entry stage: the primary colour at 12 % with the book icon at 0.46
// of the circle in the primary colour.
Rectangle {
    id: badge

    property string icon: "menu_book"
    property real size: 72
    readonly property Appearance colors: App.appearance

    implicitWidth: badge.size
    implicitHeight: badge.size
    radius: badge.size / 2
    color: Qt.alpha(badge.colors.primary, 0.12)

    AppIcon {
        objectName: "iconBadgeGlyph"
        anchors.centerIn: parent
        name: badge.icon
        size: badge.size * 0.46
        color: badge.colors.primary
    }
}
