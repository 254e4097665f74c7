import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The barcode scanner's dialog for a code that no product database knows: the crossed-out magnifier,
// "Product Not Found", the code, and the offer to type the product's name. It shows while the model
// says so; Esc or a press beside it goes as "Scan Again" does.
Dialog {
    id: dialog

    required property BarcodeScannerModel scanner

    readonly property Appearance colors: App.appearance
    readonly property bool wanted: dialog.scanner.dialog === BarcodeScannerModel.NotFound

    // The round of the dialog shown, so that closing late dismisses no later one.
    property int round: 0

    objectName: "productNotFoundDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    modal: true
    padding: 24
    topPadding: 24
    onWantedChanged: {
        if (dialog.wanted) {
            dialog.round = dialog.scanner.dialogRound;
            dialog.open();
        } else {
            dialog.close();
        }
    }
    onClosed: dialog.scanner.dismissDialog(dialog.round)

    background: Rectangle {
        radius: 24
        color: dialog.colors.components.dialog
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 16

        DialogBadge {
            Layout.alignment: Qt.AlignHCenter
            icon: "search_off"
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.productNotFound
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: dialog.colors.typography.titleLarge
            color: dialog.colors.text
        }
        BarcodeChip {
            Layout.alignment: Qt.AlignHCenter
            code: dialog.scanner.dialogCode
        }
        DialogMessage {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.manualEntryHint
            color: dialog.colors.textSecondary
            font: dialog.colors.typography.bodyMedium
        }
    }

    footer: DialogButtonBox {
        padding: 16

        // The dialog's own rounded surface shows through.
        background: Item {}

        Button {
            objectName: "notFoundScanAgain"
            flat: true
            text: L10n.scanAgain
            onClicked: dialog.scanner.scanAgain()
        }
        Button {
            id: manually

            objectName: "notFoundEnterManually"
            highlighted: true
            Material.background: dialog.colors.primary
            text: L10n.barcodeEnterManually
            onClicked: dialog.scanner.enterManually()

            contentItem: FilledButtonLabel {
                text: manually.text
                font: manually.font
                color: dialog.colors.onPrimary
            }
        }
    }
}
