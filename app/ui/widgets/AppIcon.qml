import QtQuick

// An icon of the Material Icons font, named as the font names its glyphs ("home", "search"): a square
// of the given size in the given colour. The font has the filled style only, so the "_outlined",
// "_rounded" and "_sharp" forms of a name show its filled glyph.
Text {
    id: icon

    // The glyph's name.
    required property string name
    // The side of the square, in logical pixels.
    property real size: 24

    width: icon.size
    height: icon.size
    text: icon.name.replace(/_(outlined|rounded|sharp)$/, "")
    textFormat: Text.PlainText
    font.family: "Material Icons"
    font.pixelSize: Math.round(icon.size)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // An icon carries no text of its own for assistive technology; its control names it.
    Accessible.ignored: true
}
