import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A section title of the enhance preview: "Ingredients" or "Instructions".
Label {
    Layout.fillWidth: true
    Layout.topMargin: 8
    textFormat: Text.PlainText
    font.pixelSize: 16
    font.bold: true
    color: App.appearance.text
}
