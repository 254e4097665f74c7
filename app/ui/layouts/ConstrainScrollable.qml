import QtQuick
import Brindlewick

// Caps the content of a scrolling list while the list keeps the full width (its scroll bar and wheel
// area): insets gives, for the current width, side margins that centre at most maxWidth of content,
// at least minSidePadding each, with the given top and bottom padding. Bind the list's margins to them:
//     ConstrainScrollable { id: cap; maxWidth: 760
//         ListView { anchors.fill: parent; leftMargin: cap.insets.left; rightMargin: cap.insets.right } }
Item {
    id: constrained

    required property real maxWidth
    property real minSidePadding: 0
    // Item's top and bottom are its anchor lines, so the paddings have names of their own.
    property real topPadding: 0
    property real bottomPadding: 0

    // { left, top, right, bottom }
    readonly property var insets: Responsive.capPadding(constrained.width, constrained.maxWidth, constrained.bottomPadding, constrained.minSidePadding, constrained.topPadding)
}
