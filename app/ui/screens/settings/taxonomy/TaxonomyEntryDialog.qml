import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The add or edit dialog of a custom category or course: the emoji field beside the name field, the
// emoji hint below them when adding. Saving hands both texts to the model, which trims them and keeps
// the dialog open for a blank name; the caller closes it once the model tells that the write is done.
Dialog {
    id: dialog

    required property TaxonomyManageModel model
    // Empty while adding.
    property string entryId: ""
    readonly property bool adding: dialog.entryId.length === 0

    readonly property Appearance colors: App.appearance

    // Opens the add dialog, or the edit dialog of the entry.
    function openFor(entryId: string) {
        dialog.entryId = entryId;
        emojiField.text = dialog.adding ? dialog.model.defaultEmoji : dialog.model.emojiOf(entryId);
        nameField.text = dialog.adding ? "" : dialog.model.nameOf(entryId);
        dialog.open();
    }

    function save() {
        if (dialog.adding)
            dialog.model.add(nameField.text, emojiField.text);
        else
            dialog.model.edit(dialog.entryId, nameField.text, emojiField.text);
    }

    objectName: "taxonomyEntryDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: dialog.adding ? dialog.model.addLabel : dialog.model.editTitle
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    onOpened: nameField.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            TextField {
                id: emojiField

                objectName: "emojiField"
                Layout.preferredWidth: 70
                Layout.alignment: Qt.AlignBottom
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: TextSizes.points(28)
                onAccepted: dialog.save()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    text: dialog.model.nameLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    color: dialog.colors.textSecondary
                    font.pointSize: TextSizes.points(12 * dialog.colors.textScale)
                }
                TextField {
                    id: nameField

                    objectName: "nameField"
                    Layout.fillWidth: true
                    placeholderText: dialog.adding ? dialog.model.nameHint : ""
                    onAccepted: dialog.save()
                }
            }
        }
        Text {
            objectName: "emojiHint"
            Layout.fillWidth: true
            visible: dialog.adding
            text: L10n.taxonomyEmojiHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: dialog.colors.textMuted
            font.pointSize: TextSizes.points(12 * dialog.colors.textScale)
        }
    }
    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "cancelEntry"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.reject()
        }
        Button {
            objectName: "saveEntry"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            text: dialog.adding ? L10n.actionAdd : L10n.actionSave
            onClicked: dialog.save()
        }
    }
}
