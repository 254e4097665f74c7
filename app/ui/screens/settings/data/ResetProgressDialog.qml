import QtQuick
import QtQuick.Controls
import Brindlewick

// The deletion under way: the window dimmed, a card with a spinner over "Delete". Nothing closes it but
// the end of the deletion: a click outside, Escape and back are all refused.
Popup {
    id: popup

    // Whether the deletion runs; the dialog shows exactly while it does.
    property bool running: false

    readonly property Appearance colors: App.appearance
    readonly property alias backRefusal: refusal

    objectName: "resetProgressDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    visible: popup.running

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    BackRefusal {
        id: refusal

        router: App.router
        refusing: popup.visible
    }

    background: Rectangle {
        radius: 16
        color: popup.colors.surface
    }

    contentItem: Column {
        spacing: 16

        BusyIndicator {
            objectName: "resetProgressSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            running: popup.visible
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.actionDelete
            textFormat: Text.PlainText
            color: popup.colors.text
            font.pointSize: TextSizes.points(15 * popup.colors.textScale)
        }
    }
}
