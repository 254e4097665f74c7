import QtQuick
import QtQuick.Controls
import Brindlewick

// One action of the touch search's bulk bar: the icon over its label, in the given colour or the
// colour of text on the surface.
ItemDelegate {
    id: action

    required property string iconName
    required property string label
    // Transparent for the colour of text on the surface.
    property color tint: "transparent"

    readonly property color shownColor: action.tint.a > 0 ? action.tint : App.appearance.scheme.onSurface

    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    Accessible.name: action.label

    background: Rectangle {
        radius: 12
        color: action.pressed ? App.appearance.hairline : action.hovered ? App.appearance.hoverFill : "transparent"
    }

    contentItem: Column {
        spacing: 2

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: action.iconName
            size: 22
            color: action.shownColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.label
            textFormat: Text.PlainText
            color: action.shownColor
            font.pointSize: TextSizes.points(10)
        }
    }
}
