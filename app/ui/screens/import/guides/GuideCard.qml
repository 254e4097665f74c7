import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A guide's tile: its icon in its colour, the title with its tag, the subtitle, and its time above a
// chevron.
ItemDelegate {
    id: card

    required property var guide

    readonly property Appearance colors: App.appearance
    readonly property color accent: card.guide.color

    implicitHeight: 72
    padding: 12
    Accessible.name: card.guide.title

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
                name: card.guide.icon
                size: 22
                color: card.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            // No spacing: the filler at the end would take a gap of its own from the title's room.
            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                // Its natural width, given up only when the row is too narrow (an item that does not fill
                // keeps its preferred width whatever room there is); the filler takes the rest. The layout
                // cuts a width to whole pixels, so the natural width is rounded up, or "Mela" would
                // lose a third of a pixel and end in an ellipsis.
                Label {
                    objectName: "guideTitle"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: card.guide.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.bold: true
                    font.pixelSize: 15
                    color: card.colors.text
                }
                Label {
                    objectName: "tagPill"
                    Layout.leftMargin: 6
                    visible: card.guide.tag.length > 0
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 2
                    bottomPadding: 2
                    text: card.guide.tag
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.bold: true
                    color: card.accent
                    background: Rectangle {
                        radius: 8
                        color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.14)
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Label {
                Layout.fillWidth: true
                text: card.guide.subtitle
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
                objectName: "guideTime"
                Layout.alignment: Qt.AlignRight
                text: card.guide.time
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
