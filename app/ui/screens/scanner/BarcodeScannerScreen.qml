import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Brindlewick

// The route "/scan-barcode": the camera's picture over the whole window, with the transparent top bar
// (back or close, the title, the torch), the fading strip under it and the viewfinder with its hint;
// without a camera, the notice and a field for the digits in its place. The outcome of a code (the
// product sheet or one of three dialogs) shows over it while the model says so.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own.
    property BarcodeScannerServices services: App.barcodeScanner

    readonly property Appearance colors: App.appearance
    readonly property BarcodeScannerModel model: scanner

    objectName: "barcodeScannerScreen"
    implicitWidth: 800
    implicitHeight: 700

    background: Rectangle {
        color: "black"
    }

    BarcodeScannerModel {
        id: scanner

        services: page.services
        videoOutput: video
    }

    Component.onCompleted: scanner.open()

    // The camera's picture, scaled to cover the screen.
    VideoOutput {
        id: video

        objectName: "cameraView"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        visible: !scanner.noCamera
    }

    ScanViewfinder {
        visible: !scanner.noCamera
        hintText: L10n.pointCameraBarcode
        busyText: L10n.lookingUpProduct
        busy: scanner.busy
        aspectRatio: 1.8
        widthShare: 0.8
        maxWidth: 440
        verticalPosition: 0.45
    }

    // Without a camera: the notice, and the digits under the barcode typed in.
    ColumnLayout {
        id: typed

        objectName: "noCameraNotice"
        visible: scanner.noCamera
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        spacing: 16
        // On the screen's black: the field's line, its hint and a disabled button drawn to be seen there.
        Material.theme: Material.Dark

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "no_photography"
            size: 48
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.barcodeNoCamera
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: page.colors.typography.bodyLarge
            color: "white"
        }
        TextField {
            id: digits

            objectName: "barcodeDigitsField"
            Layout.fillWidth: true
            Layout.topMargin: 8
            enabled: !scanner.busy
            placeholderText: L10n.barcodeDigitsLabel
            Accessible.name: L10n.barcodeDigitsLabel
            inputMethodHints: Qt.ImhDigitsOnly
            // The program's own text colours are for its light and dark pages, not for this black.
            color: "white"
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.6)
            Material.accent: page.colors.primary
            onAccepted: scanner.enterCode(digits.text)
        }
        Button {
            id: lookUp

            objectName: "barcodeLookUp"
            Layout.fillWidth: true
            enabled: !scanner.busy && digits.text.trim() !== ""
            highlighted: true
            Material.background: page.colors.primary
            text: L10n.barcodeLookUp
            onClicked: scanner.enterCode(digits.text)

            contentItem: FilledButtonLabel {
                text: lookUp.text
                font: lookUp.font
                color: lookUp.enabled ? page.colors.onPrimary : Qt.rgba(1, 1, 1, 0.5)
            }
        }
        ScanHintPill {
            Layout.alignment: Qt.AlignHCenter
            visible: scanner.busy
            text: L10n.lookingUpProduct
            busy: true
        }
    }

    // Under the top bar, the picture darkens towards the top so that the bar reads on any picture.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 140
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, 0.6)
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }
    }

    RowLayout {
        objectName: "scannerTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 10
        height: 48
        spacing: 12

        CameraButton {
            objectName: "scannerBack"
            visible: scanner.canLeave
            iconName: scanner.leavesAsDialog ? "close" : "arrow_back"
            toolTipText: scanner.leavesAsDialog ? L10n.closeTooltip : L10n.backButtonTooltip
            onClicked: scanner.leave()
        }
        Label {
            Layout.fillWidth: true
            text: L10n.scanBarcode
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: page.colors.typography.appBarTitle.family
            font.pixelSize: page.colors.typography.appBarTitle.pixelSize
            font.weight: Font.Bold
            color: "white"
        }
        CameraButton {
            objectName: "scannerTorch"
            visible: scanner.hasTorch
            iconName: scanner.torchOn ? "flash_on" : "flash_off"
            active: scanner.torchOn
            onClicked: scanner.toggleTorch()
        }
    }

    QtObject {
        id: _private

        // The product sheet's round: the sheet of each lookup is shown once.
        property int sheetRound: 0
    }

    // A found product's sheet over the window; its action, or "" for "Scan Another" and a dismissal,
    // goes back to the model once it has closed, unless this screen has gone by then.
    ProductSheetHost {
        id: productSheets

        objectName: "productSheets"
    }
    Connections {
        target: scanner

        function onDialogChanged() {
            if (scanner.dialog !== BarcodeScannerModel.ProductSheet || scanner.dialogRound === _private.sheetRound)
                return;
            _private.sheetRound = scanner.dialogRound;
            productSheets.show(scanner.product, scanner.dialogCode, action => {
                if (_private)
                    scanner.closeProductSheet(action);
            });
        }
    }

    ProductNotFoundDialog {
        scanner: scanner
    }
    ProductLookupFailedDialog {
        scanner: scanner
    }
    ProductNameDialog {
        scanner: scanner
    }
}
