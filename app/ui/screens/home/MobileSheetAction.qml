import QtQuick
import QtQuick.Controls
import Brindlewick

// A row of the cookbook picker below its list, 52 high: the icon and the label in the primary colour.
AbstractButton {
    id: action

    required property string iconName

    readonly property Appearance colors: App.appearance

    implicitHeight: 52
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: action.text

    background: Rectangle {
        color: action.pressed ? action.colors.hairline : action.hovered ? action.colors.hoverFill : "transparent"
    }

    contentItem: content

    Item {
        id: content

        AppIcon {
            id: actionIcon

            x: 20
            anchors.verticalCenter: parent.verticalCenter
            name: action.iconName
            size: 22
            color: action.colors.primary
        }

        Text {
            x: actionIcon.x + actionIcon.width + 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - x - 20)
            text: action.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: action.colors.primary
            font.pointSize: TextSizes.points(15 * action.colors.textScale)
            font.weight: Font.Medium
            Accessible.ignored: true
        }
    }
}
