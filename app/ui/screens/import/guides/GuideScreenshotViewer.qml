import QtQuick
import QtQuick.Controls
import Brindlewick

// A picture full screen over a black veil: it can be panned and zoomed up to four times, and a tap
// anywhere closes it. A picture that is not supplied shows a placeholder and is never asked for, so
// the engine has nothing to complain about.
Popup {
    id: viewer

    property string source: ""
    // Whether the picture at source is there to be shown.
    property bool available: false

    function show(path: string, available: bool) {
        viewer.source = path;
        viewer.available = available;
        viewer.open();
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: true
    enter: null
    exit: null
    background: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.87)
    }

    Flickable {
        id: flick

        anchors.fill: parent
        clip: true
        contentWidth: Math.max(flick.width, picture.width * picture.scale)
        contentHeight: Math.max(flick.height, picture.height * picture.scale)

        Image {
            id: picture

            objectName: "viewerPicture"
            width: flick.width
            height: flick.height
            visible: viewer.available
            source: viewer.available ? viewer.source : ""
            fillMode: Image.PreserveAspectFit
            transformOrigin: Item.TopLeft
        }

        AppIcon {
            objectName: "viewerPlaceholder"
            visible: !viewer.available
            anchors.centerIn: parent
            name: "image"
            size: 72
            color: Qt.rgba(1, 1, 1, 0.4)
        }

        PinchHandler {
            target: picture
            minimumScale: 1
            maximumScale: 4
        }
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: event => picture.scale = Math.max(1, Math.min(4, picture.scale * (event.angleDelta.y > 0 ? 1.2 : 1 / 1.2)))
        }
        TapHandler {
            onTapped: viewer.close()
        }
    }
}
