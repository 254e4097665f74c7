import QtQuick
import Brindlewick

// Caps readable content: the content is centred at most maxWidth wide (Responsive.maxContentWidth
// when not given, so no cap on a compact window), over the full height, and the mouse wheel over the
// empty margins beside it still scrolls it.
WheelForwarder {
    id: constrained

    // The cap in logical pixels; undefined for the application's cap.
    property var maxWidth: undefined
    // The content, laid out in the capped box.
    default property alias content: target.data

    readonly property var cap: constrained.maxWidth !== undefined ? constrained.maxWidth : Responsive.maxContentWidth

    WheelTarget {
        id: target

        objectName: "cappedContent"
        width: constrained.cap !== undefined ? Math.min(constrained.width, constrained.cap) : constrained.width
        height: constrained.height
        x: (constrained.width - target.width) / 2
    }
}
