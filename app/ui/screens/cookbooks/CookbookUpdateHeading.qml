import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The heading of one section of the update sheet's list; a section without rows has no heading text
// and takes no space.
Label {
    id: heading

    readonly property Appearance colors: App.appearance

    Layout.fillWidth: true
    Layout.leftMargin: 20
    Layout.rightMargin: 20
    Layout.topMargin: 12
    Layout.bottomMargin: 4
    visible: heading.text !== ""
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: heading.colors.typography.titleSmall
    color: heading.colors.text
}
