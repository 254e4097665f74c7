import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The question before something is deleted: the title, the message, "Cancel" first and a filled
// "Delete" in the error colour. Delete only emits confirmed; the caller closes the dialog once its
// model tells that the write is done, so a failed write leaves the question on screen.
Dialog {
    id: dialog

    property string message

    readonly property Appearance colors: App.appearance

    signal confirmed
    signal cancelled

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, (parent ? parent.width : 460) - 32)

    DialogMessage {
        // Named after the dialog, so each question can be told apart.
        objectName: dialog.objectName + "Question"
        text: dialog.message
        color: dialog.colors.textSecondary
    }
    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: dialog.objectName + "Cancel"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: {
                dialog.reject();
                dialog.cancelled();
            }
        }
        Button {
            id: confirmButton

            objectName: dialog.objectName + "Confirm"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: L10n.actionDelete
            onClicked: dialog.confirmed()
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: dialog.colors.error
            }
            contentItem: Text {
                text: confirmButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: dialog.colors.onError
                font.bold: true
            }
        }
    }
}
