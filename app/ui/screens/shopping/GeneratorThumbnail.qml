import QtQuick
import Brindlewick

// A recipe's picture on the generator's cards. Until the recipe picture of the recipe screens is
// there, a tile with the title's first letter stands in its place.
Rectangle {
    id: thumbnail

    required property string title
    property real size: 48
    readonly property Appearance colors: App.appearance

    implicitWidth: thumbnail.size
    implicitHeight: thumbnail.size
    radius: thumbnail.size / 4
    color: thumbnail.colors.surfaceHigh

    Text {
        anchors.centerIn: parent
        text: thumbnail.title.length > 0 ? thumbnail.title.charAt(0).toUpperCase() : ""
        textFormat: Text.PlainText
        color: thumbnail.colors.textMuted
        font.pixelSize: Math.round(thumbnail.size * 0.45)
        font.bold: true
    }
}
