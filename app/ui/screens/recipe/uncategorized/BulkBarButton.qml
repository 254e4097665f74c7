import QtQuick
import QtQuick.Controls
import Brindlewick

// A button of the uncategorised screen's bulk bar: the icon over its label, in the given colour or the
// colour of text on the surface.
ItemDelegate {
    id: button

    required property string iconName
    required property string label
    // Transparent for the colour of text on the surface.
    property color tint: "transparent"

    readonly property color shownColor: button.tint.a > 0 ? button.tint : App.appearance.scheme.onSurface

    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    Accessible.name: button.label

    background: Rectangle {
        radius: 12
        color: button.pressed ? App.appearance.hairline : button.hovered ? App.appearance.hoverFill : "transparent"
    }

    contentItem: Column {
        spacing: 2

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.iconName
            size: 22
            color: button.shownColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.shownColor
            font.pointSize: TextSizes.points(11)
        }
    }
}
