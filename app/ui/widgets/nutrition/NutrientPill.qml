import QtQuick
import Brindlewick

// One nutrient of a banner: its value over its label, centred. White by default, for a dark coloured
// banner; a banner on a light ground gives its text colour (color) instead.
Column {
    id: pill

    property string label
    property string value
    property color color: "white"

    spacing: 2

    Text {
        objectName: "pillValue"
        anchors.horizontalCenter: parent.horizontalCenter
        text: pill.value
        textFormat: Text.PlainText
        color: pill.color
        font.bold: true
        font.pointSize: TextSizes.points(16)
    }
    Text {
        objectName: "pillLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        text: pill.label
        textFormat: Text.PlainText
        color: Qt.rgba(pill.color.r, pill.color.g, pill.color.b, 0.7 * pill.color.a)
        font.pointSize: TextSizes.points(10)
    }
}
