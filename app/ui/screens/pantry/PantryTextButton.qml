import QtQuick
import QtQuick.Controls
import Brindlewick

// The pantry's text buttons ("Clear all", "Keep", "Select all"): the label in the primary colour as
// written, with an optional icon before it, on a soft fill while hovered or pressed.
AbstractButton {
    id: button

    property string iconName: ""

    readonly property Appearance colors: App.appearance

    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    Accessible.role: Accessible.Button
    Accessible.name: button.text

    background: Rectangle {
        implicitHeight: 36
        radius: 18
        color: button.pressed ? button.colors.hairline : button.hovered ? button.colors.hoverFill : "transparent"
    }
    contentItem: Row {
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName.length > 0
            name: button.iconName
            size: 18
            color: button.colors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.colors.primary
            font: button.colors.typography.labelLarge
        }
    }
}
