import QtQuick
import QtQuick.Controls
import Brindlewick

// The bottom-sheet form of an adaptive sheet (Responsive.showAdaptiveSheet below the expanded-sidebar
// width): it rises from the bottom edge, at most 640 wide unless constraints say otherwise, with
// rounded top corners, the grab bar drawn by its frame, and as high as the body asks up to the whole
// window (or 9/16 of it when not scroll-controlled). Dragging it down by half its height, or flinging
// it down, closes it, as do Esc, a press outside it and the body (Sheet.close); finished(result) comes
// once it has closed, with undefined when it was dismissed.
Popup {
    id: sheet

    required property Component body
    // The sheet's colour; the colour scheme's surface when not given.
    property color backgroundColor: "transparent"
    // Any of minWidth, maxWidth, minHeight and maxHeight.
    property var constraints: null
    // The radius of the top corners.
    property real shape: 20
    property bool isScrollControlled: true
    // Taken by the dialog only.
    property real desktopMaxWidth: 480
    property real desktopMaxHeight: 600

    readonly property real hostWidth: sheet.parent ? sheet.parent.width : 0
    readonly property real hostHeight: sheet.parent ? sheet.parent.height : 0
    readonly property real maxHeight: {
        const room = sheet.isScrollControlled ? sheet.hostHeight : sheet.hostHeight * 9 / 16;
        return sheet.constraints && sheet.constraints.maxHeight !== undefined ? Math.min(room, sheet.constraints.maxHeight) : room;
    }

    // Which form of the adaptive sheet this is.
    readonly property bool bottomSheet: true

    // Set by the body while a page lies over the page the sheet was shown on (Sheet.aside): the sheet
    // stays open with its body, but shows nothing, dims nothing and takes no input until it is cleared.
    property bool aside: false

    signal finished(var result)

    function closeWith(result) {
        _private.result = result;
        sheet.close();
    }

    width: {
        const maxWidth = sheet.constraints && sheet.constraints.maxWidth !== undefined ? sheet.constraints.maxWidth : 640;
        const minWidth = sheet.constraints && sheet.constraints.minWidth !== undefined ? sheet.constraints.minWidth : 0;
        return Math.max(minWidth, Math.min(sheet.hostWidth, maxWidth));
    }
    height: {
        const minHeight = sheet.constraints && sheet.constraints.minHeight !== undefined ? sheet.constraints.minHeight : 0;
        const wanted = loader.item ? loader.item.implicitHeight : 0;
        return Math.min(sheet.maxHeight, Math.max(minHeight, wanted));
    }
    x: (sheet.hostWidth - sheet.width) / 2
    y: sheet.hostHeight - sheet.height + _private.drag + _private.slide * sheet.height
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: sheet.finished(_private.result)
    onAsideChanged: {
        sheet.enabled = !sheet.aside;
        sheet.modal = !sheet.aside;
        sheet.closePolicy = sheet.aside ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside;
        // The popup takes every press that lands on it, disabled or not; with a mask that holds no
        // point, they reach the page where it lies.
        sheet.contentItem.parent.containmentMask = sheet.aside ? _private.noPoint : null;
    }

    enter: Transition {
        NumberAnimation {
            target: _private
            property: "slide"
            from: 1
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            target: _private
            property: "slide"
            to: 1
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    QtObject {
        id: _private

        property var result
        // Holds no point (see onAsideChanged).
        readonly property Item noPoint: Item {}
        // How far the user has dragged the sheet down, and how far it is out of its place by its
        // height while it comes and goes.
        property real drag: 0
        property real slide: 1

        // The content item. Its parts are named, so it is made with the sheet instead of waiting as a
        // style's deferred content item would.
        readonly property SheetFrame frame: SheetFrame {
            id: frame

            visible: !sheet.aside
            sheet: sheet
            availableHeight: sheet.maxHeight

            Loader {
                id: loader

                objectName: "sheetBody"
                anchors.fill: parent
                active: sheet.opened || sheet.visible
                sourceComponent: sheet.body
            }

            DragHandler {
                id: dragDown

                target: null
                xAxis.enabled: false
                // A sheet that refuses to be dismissed is not dragged away either.
                enabled: sheet.closePolicy !== Popup.NoAutoClose
                // The speed of the last move, read when the finger lifts.
                property real lastVelocity: 0

                onActiveChanged: {
                    if (dragDown.active) {
                        settleBack.stop();
                        dragDown.lastVelocity = 0;
                        return;
                    }
                    if (_private.drag > sheet.height / 2 || dragDown.lastVelocity > 700)
                        sheet.close();
                    else
                        settleBack.start();
                }
                // Measured in the window, because the sheet itself moves with the drag.
                onCentroidChanged: {
                    if (!dragDown.active)
                        return;
                    _private.drag = Math.max(0, dragDown.centroid.scenePosition.y - dragDown.centroid.scenePressPosition.y);
                    dragDown.lastVelocity = dragDown.centroid.velocity.y;
                }
            }
        }
    }

    NumberAnimation {
        id: settleBack

        target: _private
        property: "drag"
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
    }

    background: Item {
        visible: !sheet.aside

        readonly property color fill: sheet.backgroundColor.a > 0 ? sheet.backgroundColor : App.appearance.scheme.surface

        // Rounded at the top only: the lower half is squared off.
        Rectangle {
            anchors.fill: parent
            radius: sheet.shape
            color: parent.fill
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: parent.fill
        }
    }

    contentItem: frame
}
