import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The question before a shared cookbook is left: "Leave cookbook", what leaving means, Cancel and a
// filled "Leave" in the error colour. Only Leave answers yes; Cancel, Escape and a press outside no.
Dialog {
    id: dialog

    required property LeaveCookbookPrompt prompt
    readonly property Appearance colors: App.appearance

    objectName: "leaveCookbookDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    title: dialog.prompt.title
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAccepted: dialog.prompt.answer(true)
    onRejected: dialog.prompt.answer(false)

    Connections {
        target: dialog.prompt

        function onOpenChanged() {
            if (dialog.prompt.open)
                dialog.open();
            else
                dialog.close();
        }
    }

    Label {
        objectName: "leaveCookbookQuestion"
        width: parent ? parent.width : 380
        text: dialog.prompt.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: dialog.colors.typography.bodyMedium
        color: dialog.colors.text
    }

    footer: DialogButtonBox {
        Button {
            objectName: "leaveCookbookCancel"
            flat: true
            text: dialog.prompt.cancelLabel
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        Button {
            objectName: "leaveCookbookConfirm"
            text: dialog.prompt.confirmLabel
            Material.background: dialog.colors.scheme.error
            Material.foreground: dialog.colors.scheme.onError
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
