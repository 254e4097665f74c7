import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A small label with an icon on a guide's or how-to's header.
Rectangle {
    id: pill

    required property string icon
    required property string text
    required property color accent

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 12
    color: Qt.rgba(pill.accent.r, pill.accent.g, pill.accent.b, 0.14)

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 4

        AppIcon {
            name: pill.icon
            size: 14
            color: pill.accent
        }
        Label {
            text: pill.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.bold: true
            color: pill.accent
        }
    }
}
