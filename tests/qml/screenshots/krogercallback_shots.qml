import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the grocery callback page (exchanging, linked, failed with a long
// denial) at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/krogercallback_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    KrogerFixture {
        id: fixture
    }

    Component {
        id: pageComponent

        KrogerCallbackScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "KrogerCallbackShots"
        when: windowShown

        function shoot(name) {
            wait(400);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function open(query) {
            return createTemporaryObject(pageComponent, root, {
                services: fixture.services,
                routeArguments: Object.assign({ "code": null, "error": null, "state": null }, query)
            });
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const tag = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];

                // The answer waits long enough for the exchanging state to be drawn.
                fixture.answer(200, '{"access_token": "acc"}', 1500);
                let page = open({ "code": "c1", "state": fixture.startSignIn() });
                // The progress circle's arc grows over its first half second.
                wait(500);
                shoot("kroger_processing_" + tag);
                tryVerify(() => !page.model.processing, 5000);
                shoot("kroger_connected_" + tag);
                page.destroy();

                page = open({ "code": "c1", "error": "access_denied: the user declined the request to share their Kroger account with this application, please try later" });
                tryVerify(() => !page.model.processing, 5000);
                shoot("kroger_failed_" + tag);
                page.destroy();
                wait(50);
            }
        }
    }
}
