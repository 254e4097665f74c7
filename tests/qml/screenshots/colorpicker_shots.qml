import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the colour picker at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/colorpicker_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    ColorPickerDialog {
        id: dialog
    }

    TestCase {
        name: "ColorPickerShots"
        when: windowShown

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                dialog.openWith("#2196F3", L10n.cardColor);
                wait(500);
                grabImage(root).save("/tmp/brindlewick-shots/colorpicker_" + sizes[i][0] + "x" + sizes[i][1] + ".png");
                dialog.close();
                wait(300);
            }
        }
    }
}
