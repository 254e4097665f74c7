import QtQuick

// A picture filling its square (cropped around its centre to cover it) with rounded corners. When the
// source is empty or cannot be read, the fallback picture is shown instead.
Item {
    id: picture

    property url source
    property url fallback
    property real radius: 0

    readonly property bool showsFallback: _private.useFallback

    implicitWidth: 24
    implicitHeight: 24

    QtObject {
        id: _private

        // The source cannot be read, or there is none.
        property bool failed: false
        readonly property bool useFallback: String(picture.source).length === 0 || _private.failed
    }

    onSourceChanged: _private.failed = false

    Image {
        id: image

        // Read for its state and natural size only; the canvas paints the picture.
        visible: false
        source: _private.useFallback ? picture.fallback : picture.source
        onStatusChanged: {
            if (image.status === Image.Error && !_private.useFallback)
                _private.failed = true;
            else if (image.status === Image.Ready)
                canvas.loadImage(image.source);
        }
    }

    // Images have no rounded clip of their own in Qt Quick, so the picture is painted through one.
    Canvas {
        id: canvas

        anchors.fill: parent
        onImageLoaded: canvas.requestPaint()
        onWidthChanged: canvas.requestPaint()
        onHeightChanged: canvas.requestPaint()
        onPaint: {
            const context = canvas.getContext("2d");
            context.reset();
            if (image.status !== Image.Ready || image.implicitWidth <= 0 || image.implicitHeight <= 0 || !canvas.isImageLoaded(image.source))
                return;
            const r = Math.min(picture.radius, canvas.width / 2, canvas.height / 2);
            context.beginPath();
            context.roundedRect(0, 0, canvas.width, canvas.height, r, r);
            context.clip();
            const scale = Math.max(canvas.width / image.implicitWidth, canvas.height / image.implicitHeight);
            const sourceWidth = canvas.width / scale;
            const sourceHeight = canvas.height / scale;
            context.drawImage(image.source, (image.implicitWidth - sourceWidth) / 2, (image.implicitHeight - sourceHeight) / 2, sourceWidth, sourceHeight, 0, 0,
                canvas.width, canvas.height);
        }
    }
}
