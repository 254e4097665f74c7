import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// Asks for a new title of an imported recipe. Rename and the enter key take the trimmed text; an
// empty one keeps the dialog open. Cancel closes it without a result.
Dialog {
    id: dialog

    signal renamed(string title)

    function show(title: string) {
        field.text = title;
        dialog.open();
        field.forceActiveFocus();
        field.selectAll();
    }

    function accept() {
        const trimmed = field.text.trim();
        if (trimmed.length === 0) {
            return;
        }
        dialog.close();
        dialog.renamed(trimmed);
    }

    anchors.centerIn: Overlay.overlay
    modal: true
    width: Math.min(400, (Overlay.overlay ? Overlay.overlay.width : 400) - 48)
    title: L10n.importRenameRecipe

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right

        TextField {
            id: field

            objectName: "renameField"
            Layout.fillWidth: true
            placeholderText: L10n.communityEditTitle
            onAccepted: dialog.accept()
        }
    }

    footer: DialogButtonBox {
        Button {
            text: L10n.actionCancel
            flat: true
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        Button {
            objectName: "renameButton"
            text: L10n.rename
            flat: true
            onClicked: dialog.accept()
        }
    }
}
