pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The generated tile of a recipe that stands in for its picture: the tile's gradient from the top-left
// to the bottom-right corner, with its glyph or, when it has none, its letter in white.
Item {
    id: tile

    required property color startColor
    required property color endColor
    required property string letter
    required property string glyph
    property real radius: 8

    Canvas {
        id: gradient

        anchors.fill: parent
        onPaint: {
            const context = gradient.getContext("2d");
            context.reset();
            const fill = context.createLinearGradient(0, 0, gradient.width, gradient.height);
            fill.addColorStop(0, tile.startColor);
            fill.addColorStop(1, tile.endColor);
            context.fillStyle = fill;
            context.beginPath();
            context.roundedRect(0, 0, gradient.width, gradient.height, tile.radius, tile.radius);
            context.closePath();
            context.fill();
        }
        onWidthChanged: gradient.requestPaint()
        onHeightChanged: gradient.requestPaint()
    }

    AppIcon {
        anchors.centerIn: parent
        visible: tile.glyph !== ""
        name: tile.glyph
        size: 34
        color: Qt.rgba(1, 1, 1, 0.9)
    }
    Text {
        anchors.centerIn: parent
        visible: tile.glyph === ""
        text: tile.letter
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.9)
        font.pixelSize: 28
        font.weight: Font.DemiBold
    }
}
