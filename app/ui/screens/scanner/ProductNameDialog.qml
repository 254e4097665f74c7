import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The barcode scanner's dialog for typing the name of a product no database gave: the code, and the
// name field, which takes the keyboard at once. "Add" hands the model the field's text, which closes
// the screen with the name unless it holds only blanks; "Cancel", Esc or a press beside it goes on
// scanning.
Dialog {
    id: dialog

    required property BarcodeScannerModel scanner

    readonly property Appearance colors: App.appearance
    readonly property bool wanted: dialog.scanner.dialog === BarcodeScannerModel.ProductName

    // The round of the dialog shown, so that closing late dismisses no later one.
    property int round: 0

    objectName: "productNameDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 48)
    modal: true
    focus: true
    padding: 24
    onWantedChanged: {
        if (dialog.wanted) {
            dialog.round = dialog.scanner.dialogRound;
            nameField.text = "";
            dialog.open();
        } else {
            dialog.close();
        }
    }
    onOpened: nameField.forceActiveFocus()
    onClosed: dialog.scanner.dismissDialog(dialog.round)

    background: Rectangle {
        radius: 24
        color: dialog.colors.components.dialog
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            text: L10n.enterProductName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: dialog.colors.typography.titleLarge
            color: dialog.colors.text
        }
        BarcodeChip {
            Layout.alignment: Qt.AlignLeft
            code: dialog.scanner.dialogCode
        }
        Label {
            Layout.topMargin: 4
            text: L10n.productName
            textFormat: Text.PlainText
            font: dialog.colors.typography.labelLarge
            color: dialog.colors.textSecondary
        }
        TextField {
            id: nameField

            objectName: "productNameField"
            Layout.fillWidth: true
            leftPadding: 44
            placeholderText: L10n.hintProductExample
            Accessible.name: L10n.productName
            onAccepted: dialog.scanner.addName(nameField.text)

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "shopping_basket"
                size: 22
                color: dialog.colors.textSecondary
            }
        }
    }

    footer: DialogButtonBox {
        padding: 16

        // The dialog's own rounded surface shows through.
        background: Item {}

        Button {
            objectName: "productNameCancel"
            flat: true
            text: L10n.barcodeCancel
            onClicked: dialog.scanner.cancelName()
        }
        Button {
            id: add

            objectName: "productNameAdd"
            highlighted: true
            Material.background: dialog.colors.primary
            text: L10n.actionAdd
            onClicked: dialog.scanner.addName(nameField.text)

            contentItem: FilledButtonLabel {
                text: add.text
                font: add.font
                color: dialog.colors.onPrimary
            }
        }
    }
}
