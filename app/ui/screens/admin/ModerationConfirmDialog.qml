import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The question before a decision that takes content out of the community: cancel first as a text
// button, the confirming button last on the error colour. Only the confirming button sends, and the
// dialog is closed before it does; Escape or a press outside sends nothing.
Dialog {
    id: dialog

    required property ModerationState moderation
    // What the confirming button sends.
    property int decision: -1
    property string itemId: ""
    property string itemTitle: ""
    // {title, message, confirm, cancel} of the decision (ModerationState.confirmation).
    property var question: ({})

    readonly property Appearance colors: App.appearance

    function ask(decision: int, itemId: string, itemTitle: string) {
        dialog.decision = decision;
        dialog.itemId = itemId;
        dialog.itemTitle = itemTitle;
        dialog.question = dialog.moderation.confirmation(decision, itemTitle);
        dialog.open();
    }

    objectName: "moderationConfirmDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // Escape reaches a popup only while it has the keyboard.
    focus: true
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    Material.background: dialog.colors.surface
    // The title carries a publication's title as it came from the backend: plain text only.
    header: Text {
        objectName: "confirmTitle"
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        text: dialog.question.title || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: dialog.colors.text
        font.family: dialog.colors.typography.titleLarge.family
        font.pointSize: dialog.colors.typography.titleLarge.pointSize
        font.bold: true
    }

    DialogMessage {
        objectName: "confirmMessage"
        text: dialog.question.message || ""
        color: dialog.colors.textSecondary
    }
    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "confirmCancel"
            Layout.bottomMargin: 8
            flat: true
            text: dialog.question.cancel || L10n.actionCancel
            onClicked: dialog.reject()
        }
        Button {
            id: confirmButton

            objectName: "confirmDecision"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: dialog.question.confirm || ""
            onClicked: dialog.accept()
            background: Rectangle {
                implicitHeight: 40
                radius: 20
                color: confirmButton.pressed ? Qt.darker(dialog.colors.error, 1.15) : dialog.colors.error
            }
            contentItem: Text {
                text: confirmButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                leftPadding: 8
                rightPadding: 8
                color: dialog.colors.onError
                font: dialog.colors.typography.labelLarge
            }
        }
    }
    onAccepted: dialog.moderation.decide(dialog.decision, dialog.itemId, dialog.itemTitle)
}
