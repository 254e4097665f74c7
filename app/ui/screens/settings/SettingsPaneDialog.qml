import QtQuick
import QtQuick.Controls
import Brindlewick

// A settings page in a dialog, where the wide settings screen has no pane to open it in: a card with
// rounded corners over the window dimmed to 54 % black, centred, at most the page's limits. The page's
// back button and its own close close the dialog, through the dialog's pane host. While the page refuses
// to be stepped back from (unsaved edits), Escape and a press outside ask the page through that host
// instead of closing it.
Popup {
    id: dialog

    // The page's file and what it is handed.
    property url pageUrl
    property var pageProperties: ({})
    property real maxWidth: 700
    property real maxHeight: 550
    property AppRouter router: App.router
    readonly property Item page: loader.item as Item
    readonly property Appearance colors: App.appearance
    // The page refused to close when the card began to hide.
    property bool held: false

    objectName: "settingsPaneDialog"
    modal: true
    dim: true
    padding: 0
    anchors.centerIn: parent
    width: Math.min(dialog.maxWidth, (parent ? parent.width : dialog.maxWidth) - 48)
    height: Math.min(dialog.maxHeight, (parent ? parent.height : dialog.maxHeight) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Escape or a press beside the card while the page refuses to close brings the card back with
    // the page as it was, and the page is asked (its unsaved edits) once the press is over.
    // (Read before the card hides: a hidden page refuses nothing.)
    onAboutToHide: dialog.held = dialog.router !== null && dialog.router.refusingBack
    onClosed: {
        if (dialog.held) {
            dialog.open();
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Qt.callLater(host.close); // qmllint disable type
            return;
        }
        loader.active = false;
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    background: Rectangle {
        radius: 16
        color: dialog.colors.background
        border.width: 1
        border.color: dialog.colors.hairline
    }

    SettingsPaneHost {
        id: host

        router: dialog.router
        onCloseRequested: dialog.close()
    }

    // The page, inside the card's outline.
    Loader {
        id: loader

        anchors.fill: parent
        anchors.margins: 1
        clip: true
        active: false
        onLoaded: host.adopt(loader.item)
    }

    function show(url: url, properties: var, height: real, width: real) {
        dialog.pageUrl = url;
        dialog.pageProperties = properties;
        dialog.maxHeight = height;
        dialog.maxWidth = width;
        loader.active = false;
        loader.setSource(url, properties);
        loader.active = true;
        dialog.open();
    }
}
