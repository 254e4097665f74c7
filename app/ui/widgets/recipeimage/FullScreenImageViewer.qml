import QtQuick
import QtQuick.Controls
import Brindlewick

// A photo full screen, over black at 87 %, fading in and out: fitted to the window and zoomable from
// 0.5 to 4 times by pinching or the wheel, and movable by dragging. A tap anywhere, on the photo or
// beside it, or on the close button at the top right closes it. Opened by ImageViewers.
Popup {
    id: viewer

    // Pairs the viewer with the picture it opened from.
    property string heroTag
    // The image source: PhotoFiles.imageUrl of a reference.
    property url source

    readonly property real minimumZoom: 0.5
    readonly property real maximumZoom: 4
    readonly property alias zoom: picture.scale
    readonly property alias pictureStatus: picture.status

    // Zooms by the factor, no further than the bounds.
    function zoomBy(factor) {
        picture.scale = Math.max(viewer.minimumZoom, Math.min(viewer.maximumZoom, picture.scale * factor));
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: null

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    Item {
        id: stage

        anchors.fill: parent
        clip: true

        // The barrier: a tap beside the photo closes the viewer.
        Rectangle {
            objectName: "barrier"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.87)

            TapHandler {
                onTapped: viewer.close()
            }
        }

        Image {
            id: picture

            objectName: "picture"
            anchors.centerIn: parent
            width: stage.width
            height: stage.height
            source: viewer.source
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            mipmap: true

            PinchHandler {
                minimumScale: viewer.minimumZoom
                maximumScale: viewer.maximumZoom
                minimumRotation: 0
                maximumRotation: 0
            }
            DragHandler {
                enabled: picture.scale > 1
            }
            TapHandler {
                onTapped: viewer.close()
            }
        }

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => viewer.zoomBy(Math.pow(1.0015, event.angleDelta.y))
        }

        RoundButton {
            id: closeButton

            objectName: "closeButton"
            anchors.top: parent.top
            anchors.right: parent.right
            // Below the top inset; a desktop window has none.
            anchors.topMargin: 8
            anchors.rightMargin: 16
            width: 40
            height: 40
            padding: 0
            flat: true
            icon.width: 0
            AppToolTip {
                objectName: "toolTip"
                text: L10n.closeTooltip
                delay: 500
                visible: closeButton.hovered
            }
            Accessible.name: L10n.closeTooltip
            background: Rectangle {
                radius: 20
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            contentItem: AppIcon {
                name: "close"
                size: 24
                color: "white"
            }
            onClicked: viewer.close()
        }
    }
}
