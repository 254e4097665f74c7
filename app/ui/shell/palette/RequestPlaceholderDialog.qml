import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// Stands in for a dialog of a part of the application that is not built yet (the new-recipe and
// import dialogs, joining with a link, the pantry): names what was asked for and what it was given.
Dialog {
    id: dialog

    // What was asked for, such as "New recipe".
    property string request
    // What the dialog would work on, such as the cookbook's id; empty when nothing.
    property string detail

    function show(request: string, detail: string) {
        dialog.request = request;
        dialog.detail = detail;
        dialog.open();
    }

    anchors.centerIn: Overlay.overlay
    modal: true
    width: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 360) - 48)
    title: dialog.request

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        Label {
            Layout.fillWidth: true
            visible: dialog.detail !== ""
            text: dialog.detail
            textFormat: Text.PlainText
            color: App.appearance.textSecondary
            elide: Text.ElideMiddle
        }
    }

    footer: DialogButtonBox {
        Button {
            text: L10n.closeTooltip
            flat: true
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
    }
}
