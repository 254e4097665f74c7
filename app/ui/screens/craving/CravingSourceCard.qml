import QtQuick
import QtQuick.Layouts
import Brindlewick

// A source card of the craving wizard's third step: the emoji (28) at the left, the bold title over the
// small subtitle, and a check circle at the right when selected. Selected, a primary-tinted fill and a
// primary border, the title in the primary colour, scaled to 1.02; the change takes 150 ms.
Clickable {
    id: card

    required property string emoji
    required property string title
    required property string subtitle
    required property bool selected

    readonly property Appearance colors: App.appearance

    semanticLabel: card.title
    implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
    padding: 16
    leftPadding: 18
    rightPadding: 18
    scale: card.selected ? 1.02 : 1
    Behavior on scale {
        NumberAnimation {
            duration: 150
        }
    }

    background: Rectangle {
        radius: 16
        color: card.selected ? Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.12) : card.colors.scheme.surfaceContainer
        border.width: card.selected ? 2 : 0
        border.color: card.colors.primary
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    contentItem: RowLayout {
        spacing: 16

        Text {
            text: card.emoji
            textFormat: Text.PlainText
            // The colour font, also for the symbols whose text form another font has ("⚡").
            font.family: "Noto Color Emoji"
            font.pixelSize: 28
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(16 * card.colors.textScale)
                font.weight: Font.Bold
                color: card.selected ? card.colors.primary : card.colors.scheme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(13 * card.colors.textScale)
                color: card.colors.scheme.outline
            }
        }
        AppIcon {
            visible: card.selected
            name: "check_circle"
            size: 22
            color: card.colors.primary
        }
    }
}
