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

    // A book's code carries its price add-on beside it: a wider cut-out than a product's, above the
    // middle. No busy text: the screen's own stage shows the look-up.
    ScanViewfinder {
        hintText: L10n.isbnPointCamera
        aspectRatio: 2.4
        widthShare: 0.78
        maxWidth: 440
        verticalPosition: 0.36
    }

    CameraButton {
        objectName: "isbnTorch"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        visible: view.screenModel.hasTorch
        iconName: view.screenModel.torch ? "flash_on" : "flash_off"
        active: view.screenModel.torch
        onClicked: view.screenModel.toggleTorch()
    }
}
