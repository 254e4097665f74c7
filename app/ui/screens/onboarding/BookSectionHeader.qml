import QtQuick

// The heading of a section of a book page, in capitals of the uncial face.
Text {
    id: header

    property real textScale: 1

    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    color: "#8E4A21"
    font.family: "Uncial Antiqua"
    font.pixelSize: Math.round(13 * header.textScale)
    font.letterSpacing: 2.4
    font.capitalization: Font.AllUppercase
}
