import QtQuick
import Brindlewick

// The opening of a sample recipe's method behind an uncial drop cap, fading out toward the bottom as
// if the page went on.
DropCapText {
    id: opening

    required property int pixelSize

    capColor: "#8E4A21"
    color: "#3A2410"
    capFont.family: "Uncial Antiqua"
    capFont.pixelSize: 38
    font.family: "Cormorant Garamond"
    font.pixelSize: opening.pixelSize
    spacing: 3
    fadeStart: 0.35
}
