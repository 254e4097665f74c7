import QtQuick
import QtQuick.Controls
import Brindlewick

// The dialog form of an adaptive sheet (Responsive.showAdaptiveSheet from the expanded-sidebar width
// on): centred, with corners of 16, at most desktopMaxWidth wide and min(desktopMaxHeight, 0.88 ×
// window height) high, never nearer than 40 and 32 to the window's edges. The body is made when the
// dialog opens. It closes on Esc, on a press outside it, or when the body closes it with a result;
// finished(result) comes once it has closed, with undefined when it was dismissed.
Popup {
    id: sheet

    required property Component body
    property real desktopMaxWidth: 480
    property real desktopMaxHeight: 600
    // Taken by the bottom sheet only.
    property color backgroundColor: "transparent"
    property var constraints: null
    property real shape: 20
    property bool isScrollControlled: true

    // Which form of the adaptive sheet this is.
    readonly property bool bottomSheet: false

    // Set by the body while a page lies over the page the sheet was shown on (Sheet.aside): the sheet
    // stays open with its body, but shows nothing, dims nothing and takes no input until it is cleared.
    property bool aside: false

    signal finished(var result)

    function closeWith(result) {
        _private.result = result;
        sheet.close();
    }

    anchors.centerIn: parent
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(content.limit.width, content.wantedWidth)
    height: Math.min(content.limit.height, content.wantedHeight)
    onClosed: sheet.finished(_private.result)
    onAsideChanged: {
        sheet.enabled = !sheet.aside;
        sheet.modal = !sheet.aside;
        sheet.closePolicy = sheet.aside ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside;
        // The popup takes every press that lands on it, disabled or not; with a mask that holds no
        // point, they reach the page where it lies.
        sheet.contentItem.parent.containmentMask = sheet.aside ? _private.noPoint : null;
    }

    QtObject {
        id: _private

        property var result
        // Holds no point (see onAsideChanged).
        readonly property Item noPoint: Item {}

        // The content item. Its parts are named, so it is made with the dialog instead of waiting as a
        // style's deferred content item would.
        readonly property Item content: Item {
            id: content

            readonly property size limit: Responsive.dialogBodyLimit(Qt.size(Responsive.width, Responsive.height), sheet.desktopMaxWidth, sheet.desktopMaxHeight)
            // As wide as the body asks, at least the 280 of every dialog; the full width for a body that
            // does not say.
            readonly property real wantedWidth: loader.item && (loader.item as Item).implicitWidth > 0 ? Math.max(280, (loader.item as Item).implicitWidth) : content.limit.width
            readonly property real wantedHeight: loader.item ? (loader.item as Item).implicitHeight : 0

            visible: !sheet.aside
            SheetPresentation.bottomSheet: false
            SheetPresentation.framePaintsHandle: false
            SheetPresentation.sheet: sheet
            SheetPresentation.availableHeight: content.limit.height

            Loader {
                id: loader

                objectName: "sheetBody"
                anchors.fill: parent
                active: sheet.opened || sheet.visible
                sourceComponent: sheet.body
            }
        }
    }

    background: Rectangle {
        visible: !sheet.aside
        radius: 16
        color: App.appearance.components.dialog
        antialiasing: true
    }

    contentItem: content
}
