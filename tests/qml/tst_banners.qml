import QtQuick
import QtTest
import Brindlewick

// The banners of App.snackbar in a host of the test's own.
Item {
    id: root

    width: 800
    height: 600

    Component {
        id: hostComponent

        AppSnackbarHost {
            anchors.fill: parent
            surfaceColor: "#ffffff"
            surfaceContentColor: "#1c1b1f"
        }
    }

    TestCase {
        id: testCase

        name: "Banners"
        when: windowShown

        property AppSnackbarHost host: null

        function init() {
            testCase.host = createTemporaryObject(hostComponent, root);
        }

        function cleanup() {
            App.snackbar.dismissCurrent();
            tryVerify(() => testCase.bannerViews().length === 0);
        }

        function bannerViews() {
            const views = [];
            for (let i = 0; i < testCase.host.children.length; ++i) {
                const child = testCase.host.children[i];
                if (child.banner !== undefined)
                    views.push(child);
            }
            return views;
        }

        function currentView() {
            const views = testCase.bannerViews();
            return views.find(view => view.banner === App.snackbar.current);
        }

        function test_aBannerShowsItsMessageBelowTheTopEdge() {
            App.snackbar.success("Recipe saved");
            tryVerify(() => testCase.currentView() !== undefined);
            const view = testCase.currentView();
            compare(findChild(view, "bannerMessage").text, "Recipe saved");
            const card = findChild(view, "bannerCard");
            tryCompare(card, "y", 28);
            verify(card.width <= 448);
            compare(card.x, (800 - card.width) / 2);
        }

        function test_aSecondBannerReplacesTheFirst() {
            App.snackbar.success("First");
            tryCompare(App.snackbar.current, "phase", SnackbarBanner.Shown);
            App.snackbar.error("Second");
            compare(App.snackbar.current.message, "Second");
            // The first slides out while the second slides in, then only the second is left.
            compare(testCase.bannerViews().length, 2);
            tryVerify(() => testCase.bannerViews().length === 1);
            compare(findChild(testCase.bannerViews()[0], "bannerMessage").text, "Second");
        }

        function test_aLoadingBannerStaysUntilItIsReplaced() {
            App.snackbar.loading("Restoring backup");
            tryVerify(() => testCase.currentView() !== undefined);
            verify(findChild(testCase.currentView(), "bannerSpinner").visible);
            // Longer than any other banner's time.
            wait(3300);
            compare(App.snackbar.current.message, "Restoring backup");
            App.snackbar.success("Backup restored");
            compare(App.snackbar.current.message, "Backup restored");
            tryVerify(() => testCase.bannerViews().length === 1);
        }

        function test_aTapDismissesTheBanner() {
            App.snackbar.info("Copied");
            tryCompare(App.snackbar.current, "phase", SnackbarBanner.Shown);
            mouseClick(findChild(testCase.currentView(), "bannerCard"));
            compare(App.snackbar.current, null);
            tryVerify(() => testCase.bannerViews().length === 0);
        }

        function test_theActionDismissesAndRunsOnce() {
            let runs = 0;
            App.snackbar.successWithAction("Recipe deleted", "Undo", () => runs++);
            tryCompare(App.snackbar.current, "phase", SnackbarBanner.Shown);
            const action = findChild(testCase.currentView(), "bannerAction");
            verify(action.visible);
            mouseClick(action);
            compare(runs, 1);
            compare(App.snackbar.current, null);
        }

        function test_anActionWithoutItsLabelIsNotShown() {
            App.snackbar.errorWithAction("Sync failed", "", () => {});
            tryVerify(() => testCase.currentView() !== undefined);
            verify(!findChild(testCase.currentView(), "bannerAction").visible);
        }

        function test_aLongMessageWrapsInsideTheCard() {
            App.snackbar.info("A message long enough to need a second line in a card that may be at most four hundred and forty-eight pixels wide");
            tryVerify(() => testCase.currentView() !== undefined);
            const view = testCase.currentView();
            const message = findChild(view, "bannerMessage");
            verify(message.lineCount > 1);
            compare(findChild(view, "bannerCard").width, 448);
        }
    }
}
