import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One line of the configure step's summary: a small outline-coloured icon and the text.
RowLayout {
    id: summaryRow

    required property string icon
    required property string text

    spacing: 8

    AppIcon {
        Layout.alignment: Qt.AlignVCenter
        name: summaryRow.icon
        size: 16
        color: App.appearance.scheme.outline
    }
    Label {
        Layout.fillWidth: true
        text: summaryRow.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: App.appearance.scheme.onSurface
    }
}
