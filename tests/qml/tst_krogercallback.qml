import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The page the grocery service's sign-in returns to: its processing, linked and failed states, over a
// loopback backend and timers the test moves.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: pageComponent

        KrogerCallbackScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: fixtureComponent

        KrogerFixture {}
    }

    TestCase {
        id: test

        name: "KrogerCallback"
        when: windowShown

        property KrogerFixture fixture: null

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            verify(test.fixture);
        }

        function open(query, services) {
            const page = createTemporaryObject(pageComponent, root, {
                services: services ? services : test.fixture.services,
                routeArguments: Object.assign({ "code": null, "error": null, "state": null }, query)
            });
            verify(page);
            return page;
        }

        function shown(page, name) {
            const found = findChild(page, name);
            verify(found, name);
            return found.visible;
        }

        function settled(page) {
            tryVerify(() => !page.model.processing, 5000);
            page.Window.window.update();
            waitForRendering(page);
        }

        function test_denialWinsOverACode() {
            const page = open({ "code": "c1", "error": "access_denied" });
            settled(page);
            compare(findChild(page, "krogerTitle").text, "Connection Failed");
            compare(findChild(page, "krogerMessage").text, "Kroger login was denied: access_denied");
            verify(shown(page, "krogerTryAgain"));
            verify(shown(page, "krogerSkip"));
            verify(!shown(page, "krogerGoToShopping"));
            compare(test.fixture.requestCount, 0);
        }

        function test_aLongErrorIsCutAndPlain() {
            const error = "<b>" + "x".repeat(297);
            const page = open({ "error": error });
            settled(page);
            const message = findChild(page, "krogerMessage");
            compare(message.text, "Kroger login was denied: " + error.substring(0, 100));
            compare(message.textFormat, Text.PlainText);
        }

        function test_emptyCode() {
            const page = open({ "code": "" });
            settled(page);
            compare(findChild(page, "krogerMessage").text, "No authorization code received from Kroger.");
        }

        function test_callbacksOfNoSignInSendNothing_data() {
            return [
                { tag: "no pending sign-in", start: false, state: "guess" },
                { tag: "another state", start: true, state: "another" }
            ];
        }

        function test_callbacksOfNoSignInSendNothing(data) {
            if (data.start)
                verify(test.fixture.startSignIn() !== "");
            const page = open({ "code": "c1", "state": data.state });
            settled(page);
            compare(findChild(page, "krogerMessage").text, "Failed to connect Kroger. Please try again.");
            compare(test.fixture.requestCount, 0);
        }

        function test_linkedThenShoppingAfterTwoSeconds() {
            const state = test.fixture.startSignIn();
            test.fixture.answer(200, '{"access_token": "acc"}', 300);
            const page = open({ "code": "c1", "state": state });
            verify(shown(page, "krogerProcessing"));
            verify(!shown(page, "krogerOutcome"));
            settled(page);
            compare(test.fixture.requestCount, 1);
            compare(findChild(page, "krogerTitle").text, "Connected!");
            compare(findChild(page, "krogerMessage").text, "Kroger connected! You can now send items directly to your cart.");
            verify(shown(page, "krogerGoToShopping"));
            verify(!shown(page, "krogerTryAgain"));
            compare(test.fixture.stored("grocery_kroger_cart_token"), "acc");
            const leaving = createTemporaryObject(spyComponent, root, { target: page.model, signalName: "shoppingRequested" });
            test.fixture.advance(1999);
            compare(leaving.count, 0);
            test.fixture.advance(1);
            compare(leaving.count, 1);
        }

        function test_aPageLeftFirstStays() {
            const state = test.fixture.startSignIn();
            const page = open({ "code": "c1", "state": state });
            const leaving = createTemporaryObject(spyComponent, root, { target: page.model, signalName: "shoppingRequested" });
            settled(page);
            page.model.shown = false;
            test.fixture.advance(3000);
            compare(leaving.count, 0);
        }

        function test_tryAgainWithoutClientIdFailsAgain() {
            const page = open({ "code": "c1", "state": "s" }, test.fixture.unconfigured);
            settled(page);
            const processing = [];
            page.model.stateChanged.connect(() => processing.push(page.model.processing));
            mouseClick(findChild(page, "krogerTryAgain"));
            tryVerify(() => processing.length === 2, 5000);
            compare(processing, [true, false]);
            compare(findChild(page, "krogerTitle").text, "Connection Failed");
            compare(findChild(page, "krogerMessage").text, "Failed to connect Kroger. Please try again.");
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
