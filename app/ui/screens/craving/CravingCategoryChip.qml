import QtQuick
import QtQuick.Layouts
import Brindlewick

// A category chip of the craving wizard's second step: a pill with the emoji and the label. Selected,
// a primary-tinted fill, a primary border, the label in the primary colour and a check circle after
// it; the change takes 150 ms.
Clickable {
    id: chip

    required property string emoji
    required property string label
    required property bool selected

    readonly property Appearance colors: App.appearance

    semanticLabel: chip.label
    implicitHeight: 40
    leftPadding: 14
    rightPadding: 14

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.15) : chip.colors.scheme.surfaceContainer
        border.width: 1
        border.color: chip.selected ? chip.colors.primary : Qt.rgba(chip.colors.scheme.outline.r, chip.colors.scheme.outline.g, chip.colors.scheme.outline.b, 0.3)
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    contentItem: RowLayout {
        spacing: 6

        Text {
            text: chip.emoji
            textFormat: Text.PlainText
            // The colour font, also for the symbols whose text form another font has ("⚡").
            font.family: "Noto Color Emoji"
            font.pixelSize: Math.round(16 * chip.colors.textScale)
        }
        Text {
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: Math.round(14 * chip.colors.textScale)
            font.weight: Font.Medium
            color: chip.selected ? chip.colors.primary : chip.colors.scheme.onSurface
        }
        AppIcon {
            visible: chip.selected
            name: "check_circle"
            size: 16
            color: chip.colors.primary
        }
    }
}
