import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A common question, closed at first; opened, its answer and, when it leads to a how-to, the button
// that opens it.
Rectangle {
    id: card

    required property var question
    property bool expanded: false

    readonly property Appearance colors: App.appearance
    readonly property color accent: card.question.color

    signal howToRequested(string id)

    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: card.colors.surface
    border.color: card.colors.hairline

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10

        ItemDelegate {
            objectName: "questionToggle"
            Layout.fillWidth: true
            padding: 0
            background: null
            onClicked: card.expanded = !card.expanded
            Accessible.name: card.question.title

            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 10
                    color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        name: card.question.icon
                        size: 20
                        color: card.accent
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        Layout.fillWidth: true
                        text: card.question.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.weight: Font.DemiBold
                        font.pixelSize: 14
                        color: card.colors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.question.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: card.colors.textSecondary
                    }
                }
                AppIcon {
                    name: card.expanded ? "expand_less" : "expand_more"
                    size: 22
                    color: card.colors.textMuted
                }
            }
        }
        SelectableText {
            objectName: "answer"
            Layout.fillWidth: true
            visible: card.expanded
            text: card.question.answer
            font.pixelSize: 14
            color: card.colors.text
        }
        ToolButton {
            objectName: "seeHowTo"
            visible: card.expanded && card.question.howToId.length > 0
            flat: true
            onClicked: card.howToRequested(card.question.howToId)
            contentItem: RowLayout {
                spacing: 6
                Label {
                    text: L10n.faqSeeHowTo
                    textFormat: Text.PlainText
                    color: card.accent
                    font.bold: true
                }
                AppIcon {
                    name: "arrow_forward"
                    size: 18
                    color: card.accent
                }
            }
        }
    }
}
