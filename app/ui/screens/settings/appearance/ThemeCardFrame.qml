import QtQuick
import QtQuick.Controls
import Brindlewick

// The frame every colour theme card shares: corners rounded by 14 with the content clipped to them, a
// 3-pixel border and a soft glow in the primary colour while selected (the content then clipped at 11
// inside the border), a faint shadow otherwise, both moving over 200 ms, and along the bottom edge the
// theme's symbol and name on one line over a band that darkens toward the edge. The content is the
// theme's picture scaled to cover the card or, with no picture or one that cannot be loaded, a diagonal
// gradient through the given colours (one colour fills the card).
AbstractButton {
    id: card

    property bool selected: false
    required property string emoji
    required property string name
    // The picture's URL; empty for none.
    property url picture
    // The gradient from the top left to the bottom right that stands in for the picture.
    property var stops: []
    // The selected state's check: in a white disc in the top right corner, or in white at the strip's end.
    property bool checkInStrip: false
    // A large palette glyph in the middle of the content.
    property bool paletteGlyph: false

    // Whether the picture is drawn: false while there is none or it cannot be loaded.
    readonly property bool showsPicture: _private.pictureReady
    readonly property Appearance colors: App.appearance

    // 0 unselected, 1 selected, moving between them over 200 ms.
    property real selection: card.selected ? 1 : 0

    Behavior on selection {
        NumberAnimation {
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }

    hoverEnabled: true
    padding: 0
    contentItem: null
    Accessible.role: Accessible.RadioButton
    Accessible.name: card.name
    Accessible.checked: card.selected

    QtObject {
        id: _private

        readonly property string source: String(card.picture)
        property bool pictureReady: false
        readonly property real inset: 3 * card.selection
        readonly property real radius: 14 - 3 * card.selection
    }

    background: Item {
        BoxShadow {
            objectName: "cardShadow"
            radius: 14
            offsetY: 2
            blur: 6
            color: Qt.rgba(0, 0, 0, 0.12)
            opacity: 1 - card.selection
        }
        BoxShadow {
            objectName: "cardGlow"
            radius: 14
            blur: 14
            color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.3)
            opacity: card.selection
        }
        Rectangle {
            objectName: "cardBorder"
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, card.selection)
        }
    }

    // The content lies on the button itself rather than in its content item, whose deferred creation
    // the named parts would defeat.
    Canvas {
        id: canvas

        objectName: "cardPicture"
        x: _private.inset
        y: _private.inset
        width: Math.max(0, card.width - 2 * _private.inset)
        height: Math.max(0, card.height - 2 * _private.inset)
        // The band under the name: high enough for the line with room to fade in.
        readonly property real band: Math.min(canvas.height, strip.height + 18)

        function roundedRect(context, width, height, radius) {
            const r = Math.min(radius, width / 2, height / 2);
            context.beginPath();
            context.moveTo(r, 0);
            context.lineTo(width - r, 0);
            context.arcTo(width, 0, width, r, r);
            context.lineTo(width, height - r);
            context.arcTo(width, height, width - r, height, r);
            context.lineTo(r, height);
            context.arcTo(0, height, 0, height - r, r);
            context.lineTo(0, r);
            context.arcTo(0, 0, r, 0, r);
            context.closePath();
        }

        function load() {
            _private.pictureReady = false;
            if (_private.source.length === 0)
                return;
            if (canvas.isImageLoaded(_private.source))
                _private.pictureReady = true;
            else if (!canvas.isImageError(_private.source))
                canvas.loadImage(_private.source);
        }

        onPaint: {
            const context = canvas.getContext("2d");
            const width = canvas.width;
            const height = canvas.height;
            context.reset();
            if (width <= 0 || height <= 0)
                return;
            context.save();
            canvas.roundedRect(context, width, height, _private.radius);
            context.clip();
            if (_private.pictureReady) {
                // Scaled to cover: the picture's middle cut to the card's shape.
                const picture = context.createImageData(_private.source);
                const scale = Math.max(width / picture.width, height / picture.height);
                const sourceWidth = width / scale;
                const sourceHeight = height / scale;
                context.drawImage(_private.source, (picture.width - sourceWidth) / 2, (picture.height - sourceHeight) / 2, sourceWidth, sourceHeight, 0, 0, width, height);
            } else if (card.stops.length === 1) {
                context.fillStyle = card.stops[0];
                context.fillRect(0, 0, width, height);
            } else if (card.stops.length > 1) {
                const gradient = context.createLinearGradient(0, 0, width, height);
                for (let i = 0; i < card.stops.length; ++i)
                    gradient.addColorStop(i / (card.stops.length - 1), card.stops[i]);
                context.fillStyle = gradient;
                context.fillRect(0, 0, width, height);
            }
            const shade = context.createLinearGradient(0, height - canvas.band, 0, height);
            shade.addColorStop(0, Qt.rgba(0, 0, 0, 0));
            shade.addColorStop(1, Qt.rgba(0, 0, 0, 0.65));
            context.fillStyle = shade;
            context.fillRect(0, height - canvas.band, width, canvas.band);
            context.restore();
        }
        onImageLoaded: {
            _private.pictureReady = _private.source.length > 0 && canvas.isImageLoaded(_private.source);
            canvas.requestPaint();
        }
        onWidthChanged: canvas.requestPaint()
        onHeightChanged: canvas.requestPaint()
        Component.onCompleted: canvas.load()

        Connections {
            target: _private

            function onSourceChanged() {
                canvas.load();
                canvas.requestPaint();
            }
            function onRadiusChanged() {
                canvas.requestPaint();
            }
        }
        Connections {
            target: card

            function onStopsChanged() {
                canvas.requestPaint();
            }
        }
    }

    AppIcon {
        objectName: "cardPaletteGlyph"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -strip.height / 3
        visible: card.paletteGlyph
        name: "palette"
        size: Math.min(48, card.height * 0.35)
        color: Qt.rgba(1, 1, 1, 0.7)
    }

    Rectangle {
        objectName: "cardCheck"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 26
        height: 26
        radius: 13
        visible: card.selected && !card.checkInStrip
        color: "white"

        AppIcon {
            anchors.centerIn: parent
            name: "check_circle"
            size: 24
            color: card.colors.primary
        }
    }

    Row {
        id: strip

        objectName: "cardNameStrip"
        x: _private.inset + 10
        width: Math.max(0, card.width - 2 * _private.inset - 20)
        y: card.height - _private.inset - strip.height - 8
        spacing: 6

        Text {
            id: symbol

            objectName: "cardEmoji"
            anchors.verticalCenter: parent.verticalCenter
            text: card.emoji
            textFormat: Text.PlainText
            font.pixelSize: 16
        }
        Text {
            objectName: "cardName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, strip.width - symbol.width - strip.spacing - (stripCheck.visible ? stripCheck.width + strip.spacing : 0))
            text: card.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            // A long name on a narrow card shrinks a little before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            color: "white"
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.55)
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        AppIcon {
            id: stripCheck

            objectName: "cardStripCheck"
            anchors.verticalCenter: parent.verticalCenter
            visible: card.selected && card.checkInStrip
            name: "check_circle"
            size: 20
            color: "white"
        }
    }
}
