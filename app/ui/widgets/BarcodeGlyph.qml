pragma ComponentBehavior: Bound

import QtQuick

// The bars of a barcode, filling the item as a glyph of the icon font fills its square: AppIcon's
// "barcode", which the font lacks.
Item {
    id: glyph

    property color color: "black"

    readonly property real unit: Math.min(glyph.width, glyph.height) / 24

    Repeater {
        // Each bar's left edge and width on the 24-unit grid, between 3 and 21 across and 5 and 19 high.
        model: [[3, 2], [6, 1], [8, 1], [10, 2], [13, 1], [15, 2], [18, 1], [20, 1]]

        Rectangle {
            id: bar

            required property var modelData

            x: (glyph.width - 24 * glyph.unit) / 2 + glyph.unit * bar.modelData[0]
            y: (glyph.height - 24 * glyph.unit) / 2 + glyph.unit * 5
            width: glyph.unit * bar.modelData[1]
            height: glyph.unit * 14
            color: glyph.color
            antialiasing: false
        }
    }
}
