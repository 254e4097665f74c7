import QtQuick
import QtMultimedia
import Brindlewick

// The camera's picture while the ISBN screen scans, cropped to fill the view, with the viewfinder's
// wide cut-out for a book's barcode over it and the torch button in its top right corner where the
// camera has a torch. The picture's VideoOutput is handed to the screen's model, which hands it to the
// camera; made only while the model has a scanner.
Rectangle {
    id: view

    required property CookbookIsbnModel screenModel

    objectName: "isbnCameraView"
    color: "black"
    clip: true

    VideoOutput {
        id: picture

        objectName: "isbnCameraPicture"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    Binding {
        target: view.screenModel
        property: "videoOutput"
        value: picture
    }

    // VIEWFINDER: the shared ScanViewfinder (branch scan/sheet) goes here, with the ISBN row:
    // hintText L10n.isbnPointCamera, no busy text, aspectRatio 2.4, widthShare 0.78, maxWidth 440,
    // verticalPosition 0.36.
    Item {
        objectName: "isbnViewfinderSpot"
        anchors.fill: parent
    }

    ToolbarIconButton {
        objectName: "isbnTorch"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        visible: view.screenModel.hasTorch
        boxSize: 40
        iconSize: 20
        icon: view.screenModel.torch ? "flash_on" : "flash_off"
        tooltip: L10n.isbnPointCamera
        selected: view.screenModel.torch
        onClicked: view.screenModel.toggleTorch()
    }
}
