import QtQuick
import QtQuick.Layouts
import Brindlewick

// A section heading of the edit-meal sheet, in upper case.
Text {
    id: label

    readonly property Appearance colors: App.appearance

    Layout.fillWidth: true
    Layout.leftMargin: 20
    Layout.rightMargin: 20
    Layout.topMargin: 12
    Layout.bottomMargin: 2
    text: ""
    textFormat: Text.PlainText
    font.capitalization: Font.AllUppercase
    font.bold: true
    font.letterSpacing: 0.8
    font.pointSize: TextSizes.points(11 * label.colors.textScale)
    color: label.colors.textSecondary
}
