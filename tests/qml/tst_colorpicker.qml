import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// The shared colour picker: the hexadecimal field's rules, the square and slider keeping the alpha,
// and the answers of "Select", "Cancel" and Escape.
TestCase {
    id: testCase

    name: "ColorPicker"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias dialog: dialog
            property var answers: []

            visible: true
            width: 800
            height: 700

            ColorPickerDialog {
                id: dialog

                onSelected: color => answers.push(color.toString())
                onCancelled: answers.push("none")
            }
        }
    }

    function open(initial) {
        const window = createTemporaryObject(windowComponent, testCase);
        window.requestActivate();
        tryVerify(() => window.active);
        window.dialog.openWith(initial, "Card color");
        tryVerify(() => window.dialog.opened);
        return window;
    }

    function test_hexFieldTakesSixDigits() {
        const window = open(Qt.rgba(0, 0, 1, 10 / 255));
        const field = findChild(window.dialog.contentItem, "hexField");
        compare(field.text, "0000FF");
        compare(findChild(window.dialog.contentItem, "colorPickerTitle").text, "Card color");
        mouseClick(field);
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (const key of [Qt.Key_A, Qt.Key_1, Qt.Key_B, Qt.Key_2, Qt.Key_C])
            keyClick(key);
        compare(field.text, "a1b2c");
        // Five digits keep the colour.
        compare(window.dialog.state.color.toString(), Qt.rgba(0, 0, 1, 10 / 255).toString());
        keyClick(Qt.Key_3);
        keyClick(Qt.Key_4);
        compare(field.text, "a1b2c3");
        compare(window.dialog.state.color.toString(), "#a1b2c3");
        // A move while editing leaves the typed text; after Enter it rewrites it.
        const square = findChild(window.dialog.contentItem, "colorSquare");
        mouseClick(square, square.width / 2, square.height / 2);
        compare(field.text, "a1b2c3");
        mouseClick(field);
        keyClick(Qt.Key_Return);
        mouseClick(square, square.width - 1, 1);
        compare(field.text, window.dialog.state.hexText);
        verify(field.text === field.text.toUpperCase());
        mouseClick(findChild(window.dialog.contentItem, "colorSelectButton"));
        tryVerify(() => !window.dialog.visible);
        compare(window.answers.length, 1);
        compare(window.answers[0], window.dialog.state.color.toString());
    }

    function test_squareAndSliderKeepTheAlpha() {
        const window = open(Qt.rgba(0, 0, 1, 0.5));
        const slider = findChild(window.dialog.contentItem, "hueSlider");
        mouseDrag(slider, 10, 10, slider.width + 100, 0);
        verify(window.dialog.state.hue <= 359.99);
        const thumb = findChild(window.dialog.contentItem, "hueThumb");
        verify(thumb.x + thumb.width / 2 <= slider.width + 0.5);
        fuzzyCompare(window.dialog.state.color.a, 0.5, 0.01);
    }

    function test_cancelAndEscapeAnswerNone() {
        const window = open("#4CAF50");
        mouseClick(findChild(window.dialog.contentItem, "colorCancelButton"));
        tryVerify(() => !window.dialog.visible);
        window.dialog.openWith("#4CAF50", "");
        tryVerify(() => window.dialog.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !window.dialog.visible);
        compare(window.answers, ["none", "none"]);
    }
}
