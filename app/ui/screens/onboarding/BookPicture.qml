pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A sample recipe's picture in a double gold frame with a soft shadow, cut to fill its box with
// rounded corners; the recipe's generated tile when the picture cannot be loaded.
Item {
    id: frame

    required property real pictureHeight
    // Empty when the program carries no such picture.
    required property url source
    required property string title
    required property color tileStart
    required property color tileEnd
    required property string tileLetter
    required property string tileGlyph
    readonly property real pictureWidth: frame.pictureHeight * 1.35
    // The tile stands in while there is no picture and when it cannot be read.
    readonly property bool showsTile: picture.showsFallback
    readonly property real ring: 6

    implicitWidth: frame.pictureWidth + 2 * frame.ring
    implicitHeight: frame.pictureHeight + 2 * frame.ring

    // The soft shadow: a few widening, fainter rings below the frame.
    Repeater {
        model: 3

        Rectangle {
            required property int index

            anchors.fill: parent
            anchors.margins: -(index + 1) * 1.5
            anchors.topMargin: -(index + 1) * 1.5 + 3
            anchors.bottomMargin: -(index + 1) * 1.5 - 3
            radius: 12 + (index + 1) * 1.5
            color: Qt.rgba(0.24, 0.15, 0.08, 0.07 - index * 0.02)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "#F6EBCF"
        border.color: "#DAA520"
        border.width: 1.5
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: 10
        color: "transparent"
        border.color: "#DAA520"
        border.width: 1
    }

    RoundedPicture {
        id: picture

        x: frame.ring
        y: frame.ring
        width: frame.pictureWidth
        height: frame.pictureHeight
        visible: !frame.showsTile
        source: frame.source
        radius: 8
    }

    BookTileFallback {
        x: frame.ring
        y: frame.ring
        width: frame.pictureWidth
        height: frame.pictureHeight
        visible: frame.showsTile
        startColor: frame.tileStart
        endColor: frame.tileEnd
        letter: frame.tileLetter
        glyph: frame.tileGlyph
    }
}
