import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The feed's publish chooser and its recipe picker over the fake backend and the device's own library:
// the two ways it offers from every layout's publish button, the cookbook way with the feed reloaded
// once the wizard closes, the picker's list, search and empty view, a pick opening the wizard above the
// shell, and dismissals that reload nothing.
TestCase {
    id: testCase

    name: "CommunityPublishChooser"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: feedWindow

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices

            visible: true
            width: 1280
            height: 840

            CommunityScreen {
                id: screen

                anchors.fill: parent
                services: feedWindow.services
                widgetServices: feedWindow.widgetServices
                location: "/community"
            }
        }
    }

    function makeFixture() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.useProgramActions();
        fixture.trashAllRecipes();
        return fixture;
    }

    function open(fixture, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => !window.screen.feed.loading, 10000);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function waitFor(window, name) {
        let found = null;
        tryVerify(() => (found = child(window, name)) !== null && found.visible, 5000);
        return found;
    }

    function gone(window, name) {
        tryVerify(() => child(window, name) === null, 5000);
    }

    function feedLoads(fixture) {
        return fixture.requests("/v1/community/recipes").length;
    }

    function rows(item, name) {
        const found = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const c = node.children[i];
                if (c.objectName === name && c.visible)
                    found.push(c);
                walk(c);
            }
        };
        walk(item);
        return found;
    }

    function openChooser(window, button) {
        mouseClick(waitFor(window, button));
        return waitFor(window, "publishChooser");
    }

    function openPicker(window, button) {
        const chooser = openChooser(window, button || "widePublish");
        mouseClick(child(window, "publishRecipeOption"));
        gone(window, "publishChooser");
        const picker = waitFor(window, "publishRecipePicker");
        tryVerify(() => !picker.model.loading, 5000);
        return picker;
    }

    function test_everyLayoutsPublishButtonOffersTheTwoWays_data() {
        return [
            { tag: "wide header", width: 1280, height: 840, button: "widePublish" },
            { tag: "app bar", width: 800, height: 700, button: "appBarPublish" },
            { tag: "floating button", width: 400, height: 800, button: "publishFab" }
        ];
    }

    function test_everyLayoutsPublishButtonOffersTheTwoWays(data) {
        const fixture = makeFixture();
        const window = open(fixture, data.width, data.height);
        const chooser = openChooser(window, data.button);
        compare(child(window, "publishCookbookOptionTitle").text, "Publish a cookbook");
        compare(child(window, "publishCookbookOptionSubtitle").text, "Share a whole cookbook (5+ recipes)");
        compare(child(window, "publishRecipeOptionTitle").text, "Publish a single recipe");
        compare(child(window, "publishRecipeOptionSubtitle").text, "Share one recipe, no cookbook needed");
        verify(chooser.width <= data.width);
        // Dismissing it opens nothing and loads nothing.
        const loads = feedLoads(fixture);
        keyClick(Qt.Key_Escape);
        gone(window, "publishChooser");
        wait(100);
        compare(fixture.currentLocation, "/community");
        compare(feedLoads(fixture), loads);
    }

    function test_theCookbookWayPushesTheWizardAndTheFeedReloadsWhenItCloses() {
        const fixture = makeFixture();
        const window = open(fixture, 800, 700);
        openChooser(window, "appBarPublish");
        const loads = feedLoads(fixture);
        mouseClick(child(window, "publishCookbookOption"));
        tryCompare(fixture, "currentLocation", "/community/publish");
        gone(window, "publishChooser");
        compare(feedLoads(fixture), loads);
        fixture.pop();
        tryCompare(fixture, "currentLocation", "/community");
        tryVerify(() => feedLoads(fixture) === loads + 1, 5000);
    }

    function test_thePickerListsLiveRecipesNewestFirstAndSearchesTheirTitles() {
        const fixture = makeFixture();
        fixture.addLibraryRecipe("mine", "r1", "Creamy pasta bake", 300);
        fixture.addLibraryRecipe("mine", "r2", "Lemon tart", 500);
        fixture.addLibraryRecipe("mine", "r3", "Old stew", 600, true);
        fixture.addLibraryRecipe("other", "r4", "Tomato soup with a title far too long to stand on one line of the picker", 100);
        const window = open(fixture, 1280, 840);
        const picker = openPicker(window);
        compare(child(window, "pickRecipeHeading").text, "Choose a recipe to publish");
        const search = child(window, "pickRecipeSearch");
        compare(search.placeholderText, "Search your recipes…");
        tryVerify(() => search.field.activeFocus, 5000);
        // 70 % of the window high.
        compare(Math.round(picker.height), Math.round(840 * 0.7));
        const list = child(window, "pickRecipeList");
        tryCompare(list, "count", 3);
        const titles = rows(list, "pickRecipeTitle").map(t => t.text);
        compare(titles, ["Lemon tart", "Creamy pasta bake", "Tomato soup with a title far too long to stand on one line of the picker"]);
        const longTitle = rows(list, "pickRecipeTitle")[2];
        compare(longTitle.lineCount, 1);
        verify(longTitle.truncated);
        const thumb = rows(list, "pickRecipeThumb")[0];
        compare(thumb.width, 44);
        compare(thumb.height, 44);
        verify(!child(window, "pickRecipeEmpty").visible);

        // Typed into the field, which has the focus.
        for (const letter of "PASTA")
            keyClick(letter);
        compare(picker.model.query, "PASTA");
        tryCompare(list, "count", 1);
        compare(rows(list, "pickRecipeTitle")[0].text, "Creamy pasta bake");

        search.text = "   ";
        picker.model.query = search.text;
        tryCompare(list, "count", 3);
        picker.model.query = "stew";
        tryVerify(() => child(window, "pickRecipeEmpty").visible);
        compare(child(window, "pickRecipeEmpty").text, "No recipes found");
        verify(!list.visible);

        // Dismissed: nothing opens and the feed stays as it was.
        const loads = feedLoads(fixture);
        keyClick(Qt.Key_Escape);
        gone(window, "publishRecipePicker");
        wait(100);
        compare(fixture.currentLocation, "/community");
        compare(feedLoads(fixture), loads);
    }

    function test_aRecipeAddedWhileThePickerIsOpenShowsAtTheNextOpening() {
        const fixture = makeFixture();
        fixture.addLibraryRecipe("mine", "r1", "Creamy pasta bake", 300);
        const window = open(fixture, 400, 800);
        openPicker(window, "publishFab");
        tryCompare(child(window, "pickRecipeList"), "count", 1);
        fixture.addLibraryRecipe("mine", "r2", "Lemon tart", 500);
        wait(200);
        compare(child(window, "pickRecipeList").count, 1);
        keyClick(Qt.Key_Escape);
        gone(window, "publishRecipePicker");
        openPicker(window, "publishFab");
        tryCompare(child(window, "pickRecipeList"), "count", 2);
        compare(rows(child(window, "pickRecipeList"), "pickRecipeTitle")[0].text, "Lemon tart");
    }

    function test_anEmptyLibrarySaysNoRecipesFound() {
        const fixture = makeFixture();
        const window = open(fixture, 800, 700);
        openPicker(window, "appBarPublish");
        const empty = waitFor(window, "pickRecipeEmpty");
        compare(empty.text, "No recipes found");
        verify(!child(window, "pickRecipeList").visible);
    }

    function test_aPickOpensTheWizardAboveTheShellAndTheFeedReloadsWhenItCloses() {
        const fixture = makeFixture();
        fixture.addLibraryRecipe("mine", "a&b/c", "Creamy pasta bake", 300);
        const window = open(fixture, 1280, 840);
        openPicker(window);
        const loads = feedLoads(fixture);
        mouseClick(rows(child(window, "pickRecipeList"), "pickRecipeRow")[0]);
        gone(window, "publishRecipePicker");
        tryCompare(fixture, "currentLocation", "/publish-recipe?recipe=a%26b%2Fc");
        compare(fixture.currentScreen(), "CommunityPublishScreen");
        compare(fixture.pageLocations(), ["/community", "/publish-recipe?recipe=a%26b%2Fc"]);
        compare(feedLoads(fixture), loads);
        fixture.pop();
        tryCompare(fixture, "currentLocation", "/community");
        tryVerify(() => feedLoads(fixture) === loads + 1, 5000);
    }
}
