import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The barcode scanner's dialog for a lookup that no product database answered: the crossed-out Wi-Fi,
// "Could Not Look Up Product", what to do, the code, and three full-width buttons one below the other:
// look it up again, type the name, or go on scanning. It shows while the model says so; Esc or a press
// beside it goes as "Scan Again" does.
Dialog {
    id: dialog

    required property BarcodeScannerModel scanner

    readonly property Appearance colors: App.appearance
    readonly property bool wanted: dialog.scanner.dialog === BarcodeScannerModel.LookupFailed

    // The round of the dialog shown, so that closing late dismisses no later one.
    property int round: 0

    objectName: "productLookupFailedDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    modal: true
    padding: 24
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
            icon: "wifi_off"
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.productLookupFailed
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: dialog.colors.typography.titleLarge
            color: dialog.colors.text
        }
        DialogMessage {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.productLookupFailedHint
            color: dialog.colors.textSecondary
            font: dialog.colors.typography.bodyMedium
        }
        BarcodeChip {
            Layout.alignment: Qt.AlignHCenter
            code: dialog.scanner.dialogCode
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 4

            Button {
                id: retry

                objectName: "lookupFailedRetry"
                Layout.fillWidth: true
                highlighted: true
                Material.background: dialog.colors.primary
                text: L10n.actionRetry
                onClicked: dialog.scanner.retry()

                contentItem: FilledButtonLabel {
                    iconName: "refresh"
                    text: retry.text
                    font: retry.font
                    color: dialog.colors.onPrimary
                }
            }
            Button {
                id: manually

                objectName: "lookupFailedEnterManually"
                Layout.fillWidth: true
                flat: true
                Material.foreground: dialog.colors.primary
                text: L10n.barcodeEnterManually
                onClicked: dialog.scanner.enterManually()

                // Outlined: the flat button's shape drawn as a line.
                Rectangle {
                    parent: manually.background
                    anchors.fill: parent
                    radius: 4
                    color: "transparent"
                    border.width: 1
                    border.color: dialog.colors.border
                }
            }
            Button {
                objectName: "lookupFailedScanAgain"
                Layout.fillWidth: true
                flat: true
                text: L10n.scanAgain
                onClicked: dialog.scanner.scanAgain()
            }
        }
    }
}
