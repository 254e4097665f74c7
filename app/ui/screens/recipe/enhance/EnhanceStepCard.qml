import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A numbered card of the enhance screen's input stage: a round badge with the number beside the
// title, and the card's content below.
Rectangle {
    id: card

    required property int number
    required property string title
    default property alias content: body.data

    readonly property Appearance colors: App.appearance

    Layout.fillWidth: true
    implicitHeight: body.implicitHeight + 32
    radius: 16
    color: card.colors.surfaceHigh
    border.color: Qt.alpha(card.colors.border, 0.2)

    ColumnLayout {
        id: body

        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                radius: 14
                color: card.colors.primary

                Label {
                    anchors.centerIn: parent
                    text: String(card.number)
                    font.bold: true
                    color: card.colors.onPrimary
                }
            }
            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: card.colors.text
            }
        }
    }
}
