import QtQuick
import QtQuick.Controls
import Brindlewick

// A chip of the pantry's editors: a food's name after an icon ("add" on a recently bought food, "check"
// on a ticked pack item), drawn as TouchChip draws a chip, selected on the selection fill.
AbstractButton {
    id: chip

    required property string label
    property string iconName: ""
    property bool selected: false

    readonly property Appearance colors: App.appearance
    readonly property color tint: chip.selected ? chip.colors.primary : chip.colors.textSecondary

    leftPadding: chip.iconName.length > 0 ? 10 : 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: chip.label
    Accessible.selected: chip.selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.colors.selectedFill : "transparent"
        border.width: 1
        border.color: chip.selected ? Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.4) : chip.colors.hairline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: chip.enabled && (chip.hovered || chip.pressed)
            color: chip.pressed ? chip.colors.hairline : chip.colors.hoverFill
        }
    }

    contentItem: Row {
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconName.length > 0
            name: chip.iconName
            size: 16
            color: chip.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            color: chip.tint
            font.pointSize: TextSizes.points(13.5 * chip.colors.textScale)
            font.weight: chip.selected ? Font.DemiBold : Font.Medium
        }
    }
}
