import QtQuick
import QtQuick.Controls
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

    // A sheet of the program's kind: modal, and closed by a press outside it.
    Popup {
        id: sheet

        anchors.centerIn: parent
        width: 400
        height: 300
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }

    // The window's own host: in the overlay, above the sheets, as the program places it.
    Component {
        id: overlayHostComponent

        AppSnackbarHost {
            parent: root.Overlay.overlay
            width: root.width
            height: root.height
            z: 1000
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
            // The card lies in a popup of its own: where it stands is asked of the view it belongs to.
            tryVerify(() => card.mapToItem(view, 0, 0).y === 28);
            verify(card.width <= 448);
            compare(card.mapToItem(view, 0, 0).x, (800 - card.width) / 2);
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
            tryVerify(() => findChild(testCase.currentView(), "bannerSpinner").visible);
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

        // The banner is the only one to hear a tap on it: the sheet under it, which a press outside it
        // closes, stays open with what the person typed into it.
        function test_aTapOnTheBannerLeavesTheSheetUnderItOpen_data() {
            return [
                { tag: "tapping the card", item: "bannerCard", action: false },
                { tag: "its action", item: "bannerAction", action: true }
            ];
        }

        function test_aTapOnTheBannerLeavesTheSheetUnderItOpen(data) {
            testCase.host.destroy();
            testCase.host = createTemporaryObject(overlayHostComponent, root);
            sheet.open();
            tryCompare(sheet, "opened", true);
            let runs = 0;
            if (data.action)
                App.snackbar.errorWithAction("That doesn’t look like a recipe link", "Retry", () => runs++);
            else
                App.snackbar.error("That doesn’t look like a recipe link");
            tryCompare(App.snackbar.current, "phase", SnackbarBanner.Shown);
            mouseClick(findChild(testCase.currentView(), data.item));
            compare(App.snackbar.current, null);
            compare(runs, data.action ? 1 : 0);
            verify(sheet.visible);
            sheet.close();
            tryCompare(sheet, "visible", false);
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
