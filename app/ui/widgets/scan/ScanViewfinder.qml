import QtQuick
import Brindlewick

// The camera screens' viewfinder over the camera picture; it fills its parent. Everything outside the
// rounded cut-out is dimmed, the cut-out has corner brackets and a scan line in the primary colour,
// and the hint pill sits 20 below it, centred within 24 of the sides. Nothing here takes input: every
// press, on the dimmed area and on the pill alike, reaches what lies below.
//
//   ScanViewfinder {
//       hintText: L10n.pointCameraBarcode   // the pill while not busy; "" for none
//       busyText: L10n.lookingUpProduct     // the pill while busy, with a spinner; "" for none
//       busy: model.busy
//       // The cut-out's shape, the product scanner's unless set: width / height, share of the width,
//       // widest in logical pixels, centre as a share of the height.
//       aspectRatio: 1.8; widthShare: 0.8; maxWidth: 440; verticalPosition: 0.45
//   }
//
// cutOut (read only) is where the cut-out lies, in the viewfinder's coordinates.
Item {
    id: viewfinder

    property alias hintText: layout.hintText
    property alias busyText: layout.busyText
    property alias busy: layout.busy
    property alias aspectRatio: layout.aspectRatio
    property alias widthShare: layout.widthShare
    property alias maxWidth: layout.maxWidth
    property alias verticalPosition: layout.verticalPosition
    readonly property rect cutOut: layout.cutOut

    objectName: "scanViewfinder"
    anchors.fill: parent

    ScanViewfinderLayout {
        id: layout

        width: viewfinder.width
        height: viewfinder.height
    }

    ViewfinderPainter {
        objectName: "viewfinderPainter"
        anchors.fill: parent
        cutOut: layout.cutOut
        color: App.appearance.primary
    }

    ScanHintPill {
        id: pill

        objectName: "scanHintPill"
        visible: layout.showsPill
        text: layout.pillText
        busy: layout.busy
        maxWidth: layout.pillMaxWidth
        x: layout.pillLeft + (layout.pillMaxWidth - pill.width) / 2
        y: layout.pillTop
    }
}
