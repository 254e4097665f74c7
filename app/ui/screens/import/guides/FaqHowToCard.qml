import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A how-to's card: its icon on a tinted tile, the title, the subtitle and its number of steps.
ItemDelegate {
    id: card

    required property var howTo

    readonly property Appearance colors: App.appearance
    readonly property color accent: card.howTo.color

    padding: 12
    Accessible.name: card.howTo.title

    background: Rectangle {
        radius: 14
        color: card.hovered ? card.colors.hoverFill : card.colors.surface
        border.color: card.colors.hairline
    }

    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 12
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: card.howTo.icon
                size: 22
                color: card.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: card.howTo.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.DemiBold
                font.pixelSize: 15
                color: card.colors.text
            }
            Label {
                Layout.fillWidth: true
                text: card.howTo.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: card.colors.textSecondary
            }
        }
        ColumnLayout {
            spacing: 0

            Label {
                Layout.alignment: Qt.AlignRight
                text: card.howTo.stepsLabel
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: card.colors.textMuted
            }
            AppIcon {
                Layout.alignment: Qt.AlignRight
                name: "chevron_right"
                size: 20
                color: card.colors.textMuted
            }
        }
    }
}
