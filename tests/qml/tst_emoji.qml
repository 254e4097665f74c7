import QtQuick
import QtTest
import Brindlewick

// Emoji drew as empty boxes: the text styles and the plain default font fall back to the desktop's
// colour emoji font, so an emoji is drawn in colour, as in "Added 13 starter recipes! 🎉".
Item {
    id: root

    width: 400
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Text {
        id: styled

        x: 10
        y: 10
        text: "🎉"
        color: "black"
        font: App.appearance.typography.bodyLarge
    }

    Text {
        id: plain

        x: 10
        y: 80
        text: "⏲️🥕"
        color: "black"
        font.pixelSize: 24
    }

    TestCase {
        name: "Emoji"
        when: windowShown

        // Whether some pixel of the item is coloured: the text is black on white, so only a colour
        // glyph has a pixel whose channels differ.
        function hasColour(item) {
            const image = grabImage(item);
            for (let x = 0; x < image.width; ++x) {
                for (let y = 0; y < image.height; ++y) {
                    const pixel = image.pixel(x, y);
                    const spread = Math.max(pixel.r, pixel.g, pixel.b) - Math.min(pixel.r, pixel.g, pixel.b);
                    if (spread > 0.3)
                        return true;
                }
            }
            return false;
        }

        function test_emojiAreDrawnInColour_data() {
            return [
                { tag: "a text style", item: styled },
                { tag: "the default font", item: plain },
            ];
        }

        function test_emojiAreDrawnInColour(data) {
            waitForRendering(data.item);
            verify(data.item.width > 0);
            verify(hasColour(data.item), "the emoji is drawn without colour: is fonts-noto-color-emoji installed?");
        }
    }
}
