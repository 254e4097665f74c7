import QtQuick
import Brindlewick

// One course of the desktop home's browse section: the emoji in the colour emoji font, the name and the
// count of recipes, on a rounded outlined chip.
Clickable {
    id: chip

    required property string emoji
    required property string name
    required property int count

    readonly property Appearance colors: App.appearance

    semanticLabel: chip.name
    implicitHeight: 36
    implicitWidth: chipRow.implicitWidth + 28

    background: Rectangle {
        radius: 18
        color: chip.highlighted ? chip.colors.hoverFill : chip.colors.surface
        border.width: 1
        border.color: chip.colors.hairline
    }
    // A child of the chip rather than its content item, so that its parts can be named.
    Row {
        id: chipRow

        anchors.centerIn: parent
        spacing: 8

        Text {
            objectName: "browseChipEmoji"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.emoji
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: 16
        }
        Text {
            objectName: "browseChipName"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.name
            textFormat: Text.PlainText
            color: chip.colors.text
            font.weight: Font.Medium
            font.pointSize: TextSizes.points(13 * chip.colors.textScale)
        }
        RowCount {
            objectName: "browseChipCount"
            anchors.verticalCenter: parent.verticalCenter
            count: chip.count
        }
    }
}
