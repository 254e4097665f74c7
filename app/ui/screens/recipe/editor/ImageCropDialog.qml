import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The preview of a picked photo over the whole window: the picture fitted whole into a 4:3 frame,
// moved with a drag and zoomed with a pinch or the wheel (0.5 to 4 times). "Use Photo" answers the
// picked file when nothing was moved, else the cropper's copy of what the frame shows; "Retake" and
// the close button answer nothing (""). A tap outside cannot close it, as there is no outside.
Popup {
    id: dialog

    required property ImageCropper cropper

    // The frame's transform: frame point = zoom × content point + (panX, panY).
    property real zoom: 1
    property real panX: 0
    property real panY: 0
    readonly property real minZoom: 0.5
    readonly property real maxZoom: 4
    readonly property alias frame: frame
    // Answered, or not yet opened: moves are not the user's then.
    property bool settled: true

    signal answered(string path)

    function openNow() {
        dialog.panX = 0;
        dialog.panY = 0;
        dialog.zoom = 1;
        dialog.settled = false;
        dialog.open();
    }

    function answer(path) {
        if (dialog.settled)
            return;
        dialog.settled = true;
        dialog.close();
        dialog.answered(path);
    }

    // Zooms by the factor about a point of the frame, which stays where it is.
    function zoomAbout(factor, x, y) {
        const next = Math.max(dialog.minZoom, Math.min(dialog.maxZoom, dialog.zoom * factor));
        const ratio = next / dialog.zoom;
        dialog.panX = x - (x - dialog.panX) * ratio;
        dialog.panY = y - (y - dialog.panY) * ratio;
        dialog.zoom = next;
    }

    function noteTransform() {
        if (!dialog.settled)
            dialog.cropper.noteTransform(dialog.zoom, dialog.panX, dialog.panY);
    }

    function useNow() {
        dialog.cropper.crop(frame.width, frame.height, dialog.zoom, dialog.panX, dialog.panY);
    }

    objectName: "imageCropDialog"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    // Escape is the close button, which waits for a crop under way.
    closePolicy: dialog.cropper.processing ? Popup.NoAutoClose : Popup.CloseOnEscape
    onZoomChanged: dialog.noteTransform()
    onPanXChanged: dialog.noteTransform()
    onPanYChanged: dialog.noteTransform()
    onClosed: {
        if (!dialog.settled) {
            dialog.settled = true;
            dialog.answered("");
        }
    }

    background: Rectangle {
        color: "black"
    }

    Connections {
        target: dialog.cropper

        function onFinished(path) {
            if (dialog.opened)
                dialog.answer(path);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The app bar.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 4
            Layout.rightMargin: 16
            spacing: 8

            ToolButton {
                objectName: "cropCloseButton"
                enabled: !dialog.cropper.processing
                Accessible.name: L10n.closeTooltip
                onClicked: dialog.answer("")

                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 24
                    color: "white"
                }
            }
            Label {
                Layout.fillWidth: true
                text: L10n.previewPhoto
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: "white"
            }
        }

        // The free space, with the frame centred in it.
        Item {
            id: space

            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: frame

                objectName: "cropFrame"
                anchors.centerIn: parent
                width: Math.max(0, Math.min(space.width - 32, (space.height - 16) * 4 / 3))
                height: width * 3 / 4
                clip: true

                Item {
                    id: content

                    width: frame.width
                    height: frame.height
                    x: dialog.panX
                    y: dialog.panY
                    scale: dialog.zoom
                    transformOrigin: Item.TopLeft

                    Image {
                        objectName: "cropPicture"
                        anchors.fill: parent
                        source: dialog.cropper.sourcePath.length > 0 ? "file:" + dialog.cropper.sourcePath : ""
                        fillMode: Image.PreserveAspectFit
                        autoTransform: true
                        asynchronous: true
                        smooth: true
                        sourceSize.width: 2048
                        sourceSize.height: 2048
                    }
                }

                DragHandler {
                    id: drag

                    property real startX: 0
                    property real startY: 0

                    target: null
                    enabled: !dialog.cropper.processing
                    onActiveChanged: {
                        if (drag.active) {
                            drag.startX = dialog.panX;
                            drag.startY = dialog.panY;
                        }
                    }
                    onTranslationChanged: {
                        if (drag.active) {
                            dialog.panX = drag.startX + drag.translation.x;
                            dialog.panY = drag.startY + drag.translation.y;
                        }
                    }
                }
                PinchHandler {
                    id: pinch

                    property real lastScale: 1

                    target: null
                    enabled: !dialog.cropper.processing
                    onActiveChanged: pinch.lastScale = 1
                    onActiveScaleChanged: {
                        dialog.zoomAbout(pinch.activeScale / pinch.lastScale, pinch.centroid.position.x, pinch.centroid.position.y);
                        pinch.lastScale = pinch.activeScale;
                    }
                }
                WheelHandler {
                    target: null
                    enabled: !dialog.cropper.processing
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    onWheel: event => dialog.zoomAbout(Math.pow(1.1, event.angleDelta.y / 120), event.x, event.y)
                }
            }
        }

        Label {
            objectName: "cropHint"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            text: dialog.cropper.transformed ? L10n.pinchToZoomCropped : L10n.pinchToZoomOrUseAsIs
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.7)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            spacing: 16

            Button {
                objectName: "retakeButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.cropper.processing
                flat: true
                onClicked: dialog.answer("")
                background: Rectangle {
                    radius: 20
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, parent.enabled ? 0.8 : 0.3)
                }
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIcon {
                        name: "refresh"
                        size: 18
                        color: "white"
                    }
                    Label {
                        text: L10n.retake
                        textFormat: Text.PlainText
                        color: "white"
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            Button {
                objectName: "usePhotoButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.cropper.processing
                highlighted: true
                onClicked: dialog.useNow()
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    BusyIndicator {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        visible: dialog.cropper.processing
                        running: visible
                        Material.accent: "white"
                    }
                    AppIcon {
                        visible: !dialog.cropper.processing
                        name: "check"
                        size: 18
                        color: "white"
                    }
                    Label {
                        objectName: "usePhotoLabel"
                        text: dialog.cropper.processing ? L10n.savingLabel : L10n.usePhoto
                        textFormat: Text.PlainText
                        color: "white"
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
