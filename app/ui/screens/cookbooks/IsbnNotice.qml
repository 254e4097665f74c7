import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A tinted line with an icon that tells something about the book found.
Rectangle {
    id: notice

    required property string icon
    required property string text
    readonly property Appearance colors: App.appearance

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.alpha(notice.colors.primary, 0.08)

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: notice.icon
            size: 20
            color: notice.colors.primary
        }
        Label {
            Layout.fillWidth: true
            text: notice.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: notice.colors.typography.bodyMedium
            color: notice.colors.text
        }
    }
}
