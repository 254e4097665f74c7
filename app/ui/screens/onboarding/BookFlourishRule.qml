import QtQuick

// A divider of the book's pages: a short gold line, a swash and another short line.
Row {
    id: rule

    property real textScale: 1

    spacing: 8

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 1
        color: "#B3DAA520"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "~"
        textFormat: Text.PlainText
        color: "#B8860B"
        font.family: "Cormorant Garamond"
        font.pixelSize: Math.round(22 * rule.textScale)
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 1
        color: "#B3DAA520"
    }
}
