import QtQuick
import QtQuick.Controls
import Brindlewick

// A chip of the narrow home, 40 high with a hairline outline and round ends: the emoji when one is
// given, else the icon when one is given, then the label and, above 0, the count.
AbstractButton {
    id: chip

    property string iconName
    property string emoji
    required property string label
    property int count: 0

    readonly property Appearance colors: App.appearance

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 40
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: chip.label

    background: Rectangle {
        radius: 20
        color: chip.pressed ? chip.colors.hairline : chip.hovered ? chip.colors.hoverFill : "transparent"
        border.width: 1
        border.color: chip.colors.hairline
    }

    contentItem: content

    Item {
        id: content

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 8

            Text {
                objectName: "chipEmoji"
                visible: chip.emoji.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: chip.emoji
                textFormat: Text.PlainText
                font.pointSize: TextSizes.points(15 * chip.colors.textScale)
                Accessible.ignored: true
            }

            AppIcon {
                visible: chip.emoji.length === 0 && chip.iconName.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: chip.iconName
                size: 18
                color: chip.colors.textSecondary
            }

            Text {
                objectName: "chipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: chip.colors.text
                font.pointSize: TextSizes.points(14 * chip.colors.textScale)
                font.weight: Font.Medium
                Accessible.ignored: true
            }

            RowCount {
                objectName: "chipCount"
                visible: chip.count > 0
                anchors.verticalCenter: parent.verticalCenter
                count: chip.count
                Accessible.ignored: true
            }
        }
    }
}
