pragma ComponentBehavior: Bound

import QtQuick

// A barcode icon, which the icon font lacks: bars on the font's 24-unit grid, filling a square of the
// given size as AppIcon's glyphs do. (Drawn apart from AppIcon, so that the program's other icons do not
// pay for it.)
Item {
    id: glyph

    property color color: "black"
    // The side of the square, in logical pixels.
    property real size: 24

    readonly property real unit: Math.min(glyph.width, glyph.height) / 24

    width: glyph.size
    height: glyph.size
    Accessible.ignored: true

    Repeater {
        // Each bar's left edge and width on the 24-unit grid, between 3 and 21 across and 5 and 19 high,
        // two units apart, so that the bars stay apart down to 14 pixels.
        model: [[3, 2], [7, 1], [10, 2], [14, 1], [17, 1], [20, 1]]

        Rectangle {
            id: bar

            required property var modelData

            readonly property real leftEdge: (glyph.width - 24 * glyph.unit) / 2 + glyph.unit * bar.modelData[0]

            // Edges on whole pixels, a bar never thinner than one.
            x: Math.round(bar.leftEdge)
            y: Math.round((glyph.height - 24 * glyph.unit) / 2 + glyph.unit * 5)
            width: Math.max(1, Math.round(bar.leftEdge + glyph.unit * bar.modelData[1]) - bar.x)
            height: Math.round(glyph.unit * 14)
            color: glyph.color
        }
    }
}
