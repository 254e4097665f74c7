import QtQuick
import QtQuick.Controls
import Brindlewick

// A fully rounded chip with a label: selected, it sits on the selection fill with a primary outline
// and a primary label. A tap emits clicked.
AbstractButton {
    id: chip

    required property string label
    property bool selected: false

    readonly property Appearance colors: App.appearance

    leftPadding: 14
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
            visible: chip.hovered || chip.pressed
            color: chip.pressed ? chip.colors.hairline : chip.colors.hoverFill
        }
    }

    contentItem: Text {
        text: chip.label
        textFormat: Text.PlainText
        color: chip.selected ? chip.colors.primary : chip.colors.textSecondary
        font.pointSize: TextSizes.points(13.5 * chip.colors.textScale)
        font.weight: chip.selected ? Font.DemiBold : Font.Medium
    }
}
