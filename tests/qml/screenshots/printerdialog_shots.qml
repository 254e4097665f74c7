import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the printer dialog of our own, over made-up printers (one of them
// the default, one with a long name), at the three window sizes into /tmp/brindlewick-shots, which must
// exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/printerdialog_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    PrinterDialogFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    PrinterDialogHost {
        id: host

        anchors.fill: parent
        printer: fixture.printer
    }

    TestCase {
        name: "PrinterDialogShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            fixture.setPrinters(["Kitchen", "Office", "HP LaserJet Pro MFP M428fdw in the upstairs study next to the window"], "Office");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                wait(300);
                fixture.print("Butter Chicken.pdf");
                tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
                wait(500);
                shoot("printerdialog_" + size);
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
        }
    }
}
