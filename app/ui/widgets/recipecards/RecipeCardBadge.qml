import QtQuick
import Brindlewick

// A small round mark on a card, such as a calendar for a planned recipe or a pin for a pinned one: a
// 26 × 26 disc of the background at 90 % holding the 14 px icon in its colour, with the label as tooltip.
Rectangle {
    id: badge

    required property string iconName
    required property string label
    property color iconColor: App.appearance.primary

    width: 26
    height: 26
    radius: 13
    color: Qt.rgba(App.appearance.background.r, App.appearance.background.g, App.appearance.background.b, 0.9)
    Accessible.name: badge.label

    HoverHandler {
        id: hover
    }
    AppToolTip {
        objectName: "toolTip"
        text: badge.label
        visible: hover.hovered
    }

    AppIcon {
        anchors.centerIn: parent
        name: badge.iconName
        size: 14
        color: badge.iconColor
    }
}
