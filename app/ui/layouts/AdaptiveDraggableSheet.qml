import QtQuick
import Brindlewick

// A sheet body that scrolls and, in a bottom sheet, is dragged to its size: the body (its root item a
// Flickable) first grows the sheet from initialSize up to maxSize as it is dragged up, and only then
// scrolls; dragged down at its top it shrinks the sheet, which closes at minSize. Sizes are shares of
// the height the bottom sheet offers; there is no snapping. In a dialog the same body scrolls in a
// DialogScrollHost instead.
Item {
    id: sheet

    required property Component body
    property real initialSize: 0.5
    property real minSize: 0.25
    property real maxSize: 1
    // Kept for the callers' sake: the sheet's visible part is always its size.
    property bool expand: true

    // The current share of the offered height.
    property real size: sheet.initialSize
    readonly property bool inBottomSheet: Sheet.isBottomSheet
    readonly property Flickable flickable: sheet.inBottomSheet ? (dragLoader.item as Flickable) : dialogHost.flickable

    implicitWidth: sheet.inBottomSheet ? (dragLoader.item ? (dragLoader.item as Item).implicitWidth : 0) : dialogHost.implicitWidth
    implicitHeight: sheet.inBottomSheet ? sheet.size * Sheet.availableHeight : dialogHost.implicitHeight

    Loader {
        id: dragLoader

        objectName: "draggableBody"
        anchors.fill: parent
        active: sheet.inBottomSheet
        sourceComponent: sheet.body
        onLoaded: {
            // The body must be pulled past its top for the sheet to shrink.
            if (dragLoader.item instanceof Flickable)
                dragLoader.item.boundsBehavior = Flickable.DragOverBounds;
        }
    }

    DialogScrollHost {
        id: dialogHost

        anchors.fill: parent
        visible: !sheet.inBottomSheet
        body: sheet.inBottomSheet ? null : sheet.body
    }

    QtObject {
        id: _private

        // Where the drag began: the body's position and the sheet's size then.
        property real startY: 0
        property real startSize: 0
        property bool adjusting: false
    }

    Connections {
        target: sheet.inBottomSheet ? sheet.flickable : null

        function onDraggingChanged() {
            const flickable = sheet.flickable;
            if (flickable.dragging) {
                _private.startY = flickable.contentY;
                _private.startSize = sheet.size;
            }
        }

        function onContentYChanged() {
            const flickable = sheet.flickable;
            const room = sheet.Sheet.availableHeight;
            if (!flickable.dragging || _private.adjusting || room <= 0)
                return;
            // The drag moves the sheet first; what is left of it scrolls the body.
            const rise = flickable.contentY - _private.startY;
            const size = sheet.Responsive.draggedSheetSize(_private.startSize, rise, room, sheet.minSize, sheet.maxSize);
            _private.adjusting = true;
            sheet.size = size;
            flickable.contentY = _private.startY + Math.max(0, rise - (size - _private.startSize) * room);
            _private.adjusting = false;
            if (sheet.Responsive.draggedSheetCloses(_private.startSize, rise, room, sheet.minSize, sheet.maxSize))
                sheet.Sheet.close();
        }
    }
}
