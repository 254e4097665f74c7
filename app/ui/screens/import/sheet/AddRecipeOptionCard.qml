import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One way of adding a recipe in the chooser: a tinted face with the icon in a circle, the title and
// a line under it.
AbstractButton {
    id: card

    required property string iconName
    required property string title
    required property string subtitle
    required property color accent

    readonly property Appearance colors: App.appearance

    implicitHeight: content.implicitHeight + 32
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.description: card.subtitle
    hoverEnabled: true

    background: Rectangle {
        radius: 16
        color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, card.hovered ? 0.16 : 0.10)
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
            radius: 32
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.15)

            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 32
                color: card.accent
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: card.colors.typography.titleMedium.pixelSize
            font.weight: Font.Bold
            color: card.colors.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: card.colors.typography.bodySmall
            color: card.colors.textSecondary
        }
    }
}
