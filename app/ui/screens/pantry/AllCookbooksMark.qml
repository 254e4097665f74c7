import QtQuick
import Brindlewick

// The picture of "All cookbooks" in the cookbook menu: a square with corners rounded by 0.24 of its
// side on the hover fill, with a hairline border and a library icon of 0.6 of its side.
Rectangle {
    id: mark

    property real size: 28

    readonly property Appearance colors: App.appearance

    width: mark.size
    height: mark.size
    radius: 0.24 * mark.size
    color: mark.colors.hoverFill
    border.width: 1
    border.color: mark.colors.hairline

    AppIcon {
        anchors.centerIn: parent
        name: "local_library"
        size: 0.6 * mark.size
        color: mark.colors.textSecondary
    }
}
