import QtQuick
import QtQuick.Controls

// A picture full screen over a black veil: it can be panned and zoomed up to four times, and a tap
// anywhere closes it.
Popup {
    id: viewer

    property string source: ""

    function show(path: string) {
        viewer.source = path;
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

            width: flick.width
            height: flick.height
            source: viewer.source
            fillMode: Image.PreserveAspectFit
            transformOrigin: Item.TopLeft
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
