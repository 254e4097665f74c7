import QtQuick
import Brindlewick

// The slot for a grab handle at the top of a sheet body. It draws the bar, centred between the two
// gaps, only in a bottom sheet whose frame does not draw one already; everywhere else it keeps the
// same height empty, so that the body is laid out alike in every presentation.
Item {
    id: slot

    property real topGap: 0
    property real bottomGap: 0

    readonly property bool drawsBar: Sheet.isBottomSheet && !Sheet.framePaintsHandle

    implicitWidth: 36
    implicitHeight: 4 + slot.topGap + slot.bottomGap

    GrabHandle {
        objectName: "sheetHandleBar"
        visible: slot.drawsBar
        anchors.horizontalCenter: parent.horizontalCenter
        y: slot.topGap
    }
}
