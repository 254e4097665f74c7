import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The program's tooltip: the style's dark tooltip, but opaque, so that the row under it never shows
// through its text, and gone as soon as the pointer leaves instead of fading out over half a second.
// Placed as a child of the control it explains, with its own text, delay and visible binding.
ToolTip {
    id: tip

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 100
        }
    }
    exit: null

    background: Rectangle {
        objectName: "toolTipBackground"
        implicitHeight: tip.Material.tooltipHeight
        color: tip.Material.tooltipColor
        radius: 2
    }
}
