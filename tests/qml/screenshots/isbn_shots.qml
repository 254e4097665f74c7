import QtQuick
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the printed-cookbook screen while it scans (a camera frame with a
// book's barcode in the picture, the torch on) and without a camera, at the three window sizes, into
// build/shots/isbn under the folder it runs in. Run under a display from the source folder:
//   mkdir -p build/shots/isbn
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/isbn_shots.qml
TestCase {
    id: testCase

    name: "IsbnShots"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias screen: screen

            visible: true

            CookbookIsbnScreen {
                id: screen

                anchors.fill: parent
                services: CookbookFixture.services
                routeArguments: ({})
            }
        }
    }

    function shoot(window, name) {
        window.requestUpdate();
        wait(300);
        grabImage(window.contentItem).save("build/shots/isbn/" + name + ".png");
    }

    function open(size) {
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": size[0],
                "height": size[1]
            });
        tryCompare(window, "width", size[0]);
        tryCompare(window, "height", size[1]);
        return window;
    }

    function test_shots() {
        const sizes = [[1280, 840], [800, 700], [400, 800]];
        for (const size of sizes) {
            const tag = size[0] + "x" + size[1];
            CookbookFixture.useCamera(false);
            let window = open(size);
            shoot(window, "no_camera_" + tag);
            window.destroy();

            CookbookFixture.useCamera(true);
            window = open(size);
            shoot(window, "camera_ready_" + tag);
            mouseClick(findChild(window.screen, "isbnStartScanning"));
            tryVerify(() => CookbookFixture.showCameraFrame("9780306406157"));
            CookbookFixture.scanner.hasTorch = true;
            shoot(window, "scanning_" + tag);
            mouseClick(findChild(window.screen, "isbnTorch"));
            shoot(window, "scanning_torch_" + tag);
            CookbookFixture.scanner.fail("The camera was disconnected");
            shoot(window, "camera_failed_" + tag);
            window.destroy();
        }
        CookbookFixture.useCamera(false);
    }
}
