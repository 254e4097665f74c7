import QtQuick
import QtQuick.Controls.Material.impl as MaterialImpl

// One soft shadow under a rounded box that fills the parent, as a CSS box shadow: an offset, a blur
// radius and a colour. Place it first among the box's siblings so that it lies below the box.
MaterialImpl.RectangularGlow {
    id: shadow

    // The box's corner radius.
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 0

    x: shadow.offsetX
    y: shadow.offsetY
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    glowRadius: shadow.blur / 2
    spread: 0.05
    cornerRadius: shadow.blur + shadow.radius
}
