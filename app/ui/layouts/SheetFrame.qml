import QtQuick
import Brindlewick

// The frame of a bottom sheet around its body: the body at the frame's size and, 8 below the top edge
// and centred, the grab bar, which takes no input. What reaches past the frame is clipped. Bodies
// inside learn that they are in a bottom sheet whose frame draws the bar.
Item {
    id: frame

    // The body, filling the frame.
    default property alias content: bodySlot.data
    // The sheet that the body may close (Sheet.close), and the most height it may take.
    property QtObject sheet: null
    property real availableHeight: 0

    clip: true
    SheetPresentation.bottomSheet: true
    SheetPresentation.framePaintsHandle: true
    SheetPresentation.sheet: frame.sheet
    SheetPresentation.availableHeight: frame.availableHeight

    Item {
        id: bodySlot

        anchors.fill: parent
    }

    GrabHandle {
        objectName: "frameHandleBar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 1
    }
}
