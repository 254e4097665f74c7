import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Brindlewick

// One entry of the wide help screen: a card with the entry's icon on a tile of its accent colour, the
// title over the subtitle, and a chevron. The whole card is one tap target with a ripple.
AbstractButton {
    id: card

    required property string iconName
    required property color accent
    required property string title
    required property string subtitle

    readonly property Appearance colors: App.appearance

    implicitHeight: card.implicitContentHeight + card.topPadding + card.bottomPadding
    padding: 14
    hoverEnabled: true
    Accessible.name: card.title

    background: Rectangle {
        radius: 14
        color: card.colors.dark ? card.colors.scheme.surfaceContainerHighest : card.colors.scheme.surfaceContainerLowest
        border.width: 0.5
        border.color: Qt.rgba(card.colors.scheme.outlineVariant.r, card.colors.scheme.outlineVariant.g, card.colors.scheme.outlineVariant.b, card.colors.dark ? 0.3 : 0.4)

        Ripple {
            anchors.fill: parent
            clipRadius: 14
            pressed: card.pressed
            anchor: card
            active: card.down || card.visualFocus || card.hovered
            color: card.Material.rippleColor
        }
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 42
            Layout.preferredHeight: 42
            radius: 11
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 22
                color: card.accent
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                color: card.colors.text
                font.family: card.colors.typography.titleSmall.family
                font.pixelSize: card.colors.typography.titleSmall.pixelSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                color: card.colors.scheme.onSurfaceVariant
                font: card.colors.typography.bodySmall
                elide: Text.ElideRight
            }
        }

        AppIcon {
            name: "chevron_right"
            size: 20
            color: Qt.rgba(card.colors.scheme.outline.r, card.colors.scheme.outline.g, card.colors.scheme.outline.b, 0.5)
        }
    }
}
