import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The page of "/" as the router shows it, in the test's window: the first-run book it offers once per
// process after its first frame with a cookbook, and the home it builds on each side of 900 pixels.
// The book's test runs first (the tests run by name), since a home shown before it would have used the
// process's one offer.
Item {
    id: root

    width: 1280
    height: 840

    TestCase {
        id: testCase

        name: "HomePage"
        when: windowShown

        Component {
            id: viewComponent

            AppRouterView {
                anchors.fill: parent
                router: App.router
            }
        }

        function cleanup() {
            TestData.setBooleanPreference("default_recipes_offered", true);
            root.Window.window.width = 1280;
        }

        // The page on top once the router view has made it.
        function shownPage(view, location) {
            tryCompare(App.router, "location", location);
            tryVerify(() => view.currentPage !== null && view.currentPage.objectName === (location === "/" ? "homeScreen" : view.currentPage.objectName));
            return view.currentPage;
        }

        // Lets the window draw a frame and whatever the frame starts run.
        function frameDrawn() {
            root.Window.window.update();
            waitForRendering(root);
            wait(0);
        }

        function test_firstRunBookOpensOnceOverTheHome() {
            TestData.setBooleanPreference("default_recipes_offered", false);
            App.router.go("/");
            const view = createTemporaryObject(viewComponent, root);
            const home = shownPage(view, "/");
            tryVerify(() => home.ready);
            tryCompare(App.router, "location", "/onboarding", 5000);

            // Closed without a choice, the offer stays open, yet the home does not offer it again:
            // neither the page shown again nor a new home page after going away and back.
            App.router.pop();
            tryCompare(App.router, "location", "/");
            frameDrawn();
            compare(App.router.location, "/");
            App.router.go("/shopping");
            App.router.go("/");
            const again = shownPage(view, "/");
            tryVerify(() => again.ready);
            frameDrawn();
            frameDrawn();
            compare(App.router.location, "/");
        }

        function test_thePageBuildsTheDashboardFrom900_data() {
            return [{ "tag": "899", "width": 899, "desktop": false }, { "tag": "900", "width": 900, "desktop": true }];
        }

        function test_thePageBuildsTheDashboardFrom900(data) {
            root.Window.window.width = data.width;
            App.router.go("/");
            const view = createTemporaryObject(viewComponent, root);
            const screen = shownPage(view, "/");
            tryVerify(() => screen.ready);
            compare(findChild(screen, "desktopHomeLoader").active, data.desktop);
            compare(findChild(screen, "mobileHomeLoader").active, !data.desktop);
            tryVerify(() => findChild(screen, data.desktop ? "desktopHome" : "mobileHome") !== null);
            verify(findChild(screen, data.desktop ? "mobileHome" : "desktopHome") === null);
        }
    }
}
