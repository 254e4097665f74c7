import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A note about the book found (not found, already in the library): a box of the primary colour at 8 %
// with a 1-pixel border at 22 %, the icon and the text, and 12 pixels of space under it.
Item {
    id: notice

    required property string icon
    required property string text
    readonly property Appearance colors: App.appearance

    implicitHeight: box.implicitHeight + 12

    Rectangle {
        id: box

        objectName: "noticeBox"
        width: notice.width
        implicitHeight: row.implicitHeight + 24
        height: implicitHeight
        radius: 12
        color: Qt.alpha(notice.colors.primary, 0.08)
        border.width: 1
        border.color: Qt.alpha(notice.colors.primary, 0.22)

        RowLayout {
            id: row

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 12

            AppIcon {
                objectName: "noticeIcon"
                Layout.alignment: Qt.AlignTop
                name: notice.icon
                size: 20
                color: notice.colors.primary
            }
            Label {
                objectName: "noticeText"
                Layout.fillWidth: true
                text: notice.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: notice.colors.typography.bodyMedium
                color: notice.colors.text
            }
        }
    }
}
