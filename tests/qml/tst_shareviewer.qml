import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The share viewer's page over links that Ann makes at a fake backend: each state's panel and buttons,
// what a recipe, a cookbook and a list show, the chooser sheet of a save and where the buttons lead,
// with a router of its own.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: pageComponent

        ShareViewerScreen {
            width: root.width
            height: root.height
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    Component {
        id: fixtureComponent

        ShareViewerFixture {}
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    TestCase {
        id: test

        name: "ShareViewerScreen"
        when: windowShown

        property ShareViewerFixture fixture: null
        property AppRouter router: null
        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function soup() {
            return { id: "r1", title: "Soup", ingredients: [] };
        }

        function list() {
            return { name: "Market", items: [{ name: "Milk", quantity: "2", unit: "l", isChecked: true }, { name: "Bread" }] };
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            verify(test.fixture);
            test.router = createTemporaryObject(routerComponent, root);
            verify(test.router);
            test.router.go("/shopping");
        }

        function cleanup() {
            App.snackbar.dismissCurrent();
        }

        function open(code) {
            const page = createTemporaryObject(pageComponent, root, {
                services: test.fixture.services,
                router: test.router,
                routeArguments: { "code": code }
            });
            verify(page);
            tryVerify(() => !page.model.loading, 10000);
            waitForRendering(page);
            return page;
        }

        function child(page, name) {
            const found = findChild(page, name);
            verify(found, name);
            return found;
        }

        function shown(page, name) {
            const found = child(page, name);
            return found.visible && found.width > 0 && found.height > 0;
        }

        function text(page, name) {
            const found = child(page, name);
            return found.visible ? found.text : "";
        }

        function click(page, name) {
            const button = child(page, name);
            verify(button.visible && button.enabled, name + " can be pressed");
            mouseClick(button);
        }

        function test_errorPanels_data() {
            return [
                { tag: "expired", status: 410, message: "This share link has expired", hint: "Ask the person who shared it for a new link, or paste another one.", action: "Try another link", home: true },
                { tag: "failed", status: 500, message: "Couldn't load this link", hint: "", action: "Try another link", home: true },
                { tag: "no connection", status: 0, message: "No internet connection", hint: "", action: "Retry", home: false }
            ];
        }

        function test_errorPanels(data) {
            const code = test.fixture.makeLink("recipe", soup(), false);
            test.fixture.failReads(code, data.status);
            const page = open(code);
            compare(text(page, "shareViewerTitle"), "Shared link");
            compare(text(page, "shareViewerErrorMessage"), data.message);
            compare(text(page, "shareViewerErrorHint"), data.hint);
            compare(text(page, "shareViewerErrorAction"), data.action);
            compare(shown(page, "shareViewerGoHome"), data.home);
            verify(!shown(page, "shareViewerScroll"));
            verify(!shown(page, "shareViewerBottomBar"));
            if (data.home) {
                click(page, "shareViewerGoHome");
                tryCompare(test.router, "location", "/");
            }
        }

        function test_retryReadsAgain() {
            const code = test.fixture.makeLink("recipe", soup(), false);
            test.fixture.failReads(code, 0);
            const page = open(code);
            compare(text(page, "shareViewerErrorAction"), "Retry");
            test.fixture.clearFaults();
            click(page, "shareViewerErrorAction");
            tryCompare(page.model, "error", "", 10000);
            tryCompare(page.model, "loading", false);
            compare(text(page, "shareViewerTitle"), "Shared Recipe");
            tryVerify(() => shown(page, "shareViewerBottomBar"));
        }

        function test_oneRecipeSavesIntoTheOnlyCookbook() {
            const page = open(test.fixture.makeLink("recipe", soup(), false));
            compare(text(page, "shareViewerTitle"), "Shared Recipe");
            compare(text(page, "shareViewerSharedByText"), "Shared by Ann Baker");
            verify(shown(page, "shareViewerExpiry"));
            verify(!shown(page, "shareViewerCount"));
            compare(child(page, "shareViewerBottomButton").text, "Save recipe");
            click(page, "shareViewerBottomButton");
            tryVerify(() => test.fixture.saves.length === 1, 5000);
            tryCompare(test, "bannerText", "\"Soup\" saved!");
            verify(child(page, "shareViewerBottomButton").enabled);
        }

        function test_severalCookbooksAskWhichAndTheSheetSaves() {
            test.fixture.addCookbook("cb_baking", "Baking");
            const page = open(test.fixture.makeLink("recipe", soup(), false));
            click(page, "shareViewerBottomButton");
            tryVerify(() => findChild(root.Window.contentItem, "shareViewerChooserTitle") !== null, 5000);
            const heading = findChild(root.Window.contentItem, "shareViewerChooserTitle");
            compare(heading.text, "Save \"Soup\" to...");
            // The rows are a list's, made once it is laid out.
            tryVerify(() => findChild(root.Window.contentItem, "shareViewerChooserRow1") !== null, 5000);
            const rows = [];
            for (let i = 0; findChild(root.Window.contentItem, "shareViewerChooserRow" + i); ++i)
                rows.push(findChild(root.Window.contentItem, "shareViewerChooserRow" + i));
            compare(rows.length, 2);
            const baking = rows.find(row => row.modelData.id === "cb_baking");
            verify(baking);
            tryVerify(() => baking.visible && baking.height > 0);
            mouseClick(baking);
            tryVerify(() => test.fixture.saves.length === 1, 5000);
            compare(test.fixture.saves, ["cb_baking"]);
        }

        function test_dismissingTheChooserSavesNothing() {
            test.fixture.addCookbook("cb_baking", "Baking");
            const page = open(test.fixture.makeLink("recipe", soup(), false));
            click(page, "shareViewerBottomButton");
            tryVerify(() => findChild(root.Window.contentItem, "shareViewerChooserTitle") !== null, 5000);
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(root.Window.contentItem, "shareViewerChooserTitle") === null, 5000);
            compare(page.model.chooserCookbooks.length, 0);
            compare(test.fixture.saves.length, 0);
        }

        function test_aCookbookShowsItsCountAndTiles() {
            const page = open(test.fixture.makeLink("cookbook", { recipes: [soup(), { id: "r2", title: "Stew" }] }, false));
            compare(text(page, "shareViewerTitle"), "Shared cookbook");
            compare(text(page, "shareViewerCount"), "2 recipes");
            verify(findChild(page, "shareViewerTile0"));
            verify(findChild(page, "shareViewerTile1"));
            verify(!shown(page, "shareViewerBottomBar"));
        }

        function test_aLiveCookbookShowsTheJoinBar() {
            const page = open(test.fixture.makeLink("cookbook", { cookbook: { name: "Dinners" }, recipes: [soup()] }, true));
            compare(child(page, "shareViewerBottomButton").text, "Join \"Dinners\"");
            click(page, "shareViewerBottomButton");
            tryCompare(test.router, "location", "/", 10000);
            compare(test.fixture.collabCalls, ["cookbook res-1"]);
            compare(test.bannerText, "Joined! It's in your cookbooks.");
        }

        function test_aListIsCopiedAndLeadsToShopping() {
            test.router.go("/");
            const page = open(test.fixture.makeLink("shopping_list", list(), false));
            compare(text(page, "shareViewerTitle"), "Shared shopping list");
            compare(text(page, "shareViewerListName"), "Market");
            compare(text(page, "shareViewerListSubtitle"), "2 items");
            verify(!shown(page, "shareViewerExpiry"));
            verify(findChild(page, "shareViewerItem1"));
            click(page, "shareViewerListAction");
            tryCompare(test.router, "location", "/shopping", 10000);
            compare(test.bannerText, "Added to your lists");
        }

        function test_aLiveListSignedOutWithThePromptDismissed() {
            test.fixture.signInAtPrompt = false;
            const page = open(test.fixture.makeLink("shopping_list", list(), true));
            compare(text(page, "shareViewerListSubtitle"), "2 items · live collaboration");
            compare(child(page, "shareViewerListAction").text, "Join this list");
            click(page, "shareViewerListAction");
            tryCompare(test.fixture, "prompts", ["Sign in to join this shopping list. You'll be added as soon as you're signed in."]);
            verify(child(page, "shareViewerListAction").enabled);
            compare(test.fixture.collabCalls.length, 0);
        }
    }
}
