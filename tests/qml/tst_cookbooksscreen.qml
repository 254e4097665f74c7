import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The cookbooks screen in its three layouts around 600 and 900 pixels: the headers, the search that
// all layouts share, the tiles' frames and menu buttons, and where choosing a cookbook goes.
TestCase {
    id: testCase

    name: "CookbooksScreen"
    when: windowShown

    Component {
        id: screenWindow

        Window {
            property alias screen: screen

            visible: true
            width: 1280
            height: 840

            CookbooksScreen {
                id: screen

                anchors.fill: parent
                services: CookbookFixture.services
            }
        }
    }

    function init() {
        TestData.execute("DELETE FROM recipes");
        TestData.execute("DELETE FROM cookbooks WHERE id <> 'starter'");
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES ('pie', 'Apple PIE'), ('pies', 'Pies'), ('soups', 'Soups')");
        App.shell.selectedCookbookId = "starter";
    }

    function open(width) {
        const window = createTemporaryObject(screenWindow, testCase, {
                "width": width
            });
        tryCompare(window, "width", width);
        tryVerify(() => window.screen.model.status === CookbooksScreenModel.Ready && window.screen.model.count === 4);
        return window;
    }

    function tile(window, name) {
        const grid = findChild(window.screen, "cookbookGrid");
        for (let i = 0; i < grid.count; ++i) {
            const found = findChild(grid, "cookbookTile" + i);
            if (found && found.name === name)
                return found;
        }
        return null;
    }

    function test_layoutsByWidth_data() {
        return [{
                "tag": "599",
                "width": 599,
                "desktop": false,
                "compact": true
            }, {
                "tag": "600",
                "width": 600,
                "desktop": false,
                "compact": false
            }, {
                "tag": "899",
                "width": 899,
                "desktop": false,
                "compact": false
            }, {
                "tag": "900",
                "width": 900,
                "desktop": true,
                "compact": false
            }];
    }

    function test_layoutsByWidth(data) {
        const window = open(data.width);
        compare(findChild(window.screen, "cookbooksDesktopHeader").visible, data.desktop);
        compare(findChild(window.screen, "cookbooksAppBar").visible, !data.desktop);
        compare(findChild(window.screen, "mediumCookbookSearch").visible, !data.desktop && !data.compact);
        compare(findChild(window.screen, "touchSearchToggle").visible, data.compact);
        compare(findChild(window.screen, "newCookbookFab").visible, data.compact);
        const button = findChild(tile(window, "Soups"), "tileMenuButton");
        compare(button.width, data.desktop ? 30 : 36);
        compare(button.opacity, data.desktop ? 0 : 1);
        if (data.desktop)
            compare(findChild(window.screen, "cookbooksDesktopHeader").subtitle, "4 cookbooks");
    }

    function test_selectedTileHasTheCheckAndTheThickFrame() {
        const window = open(1280);
        const starter = tile(window, "My Recipes");
        const soups = tile(window, "Soups");
        verify(findChild(starter, "tileCheck").visible);
        compare(findChild(starter, "tileFrame").border.width, 2);
        compare(findChild(starter, "tileFrame").border.color, App.appearance.primary);
        verify(!findChild(soups, "tileCheck").visible);
        compare(findChild(soups, "tileFrame").border.width, 1);
        // Without a cover file, the placeholder.
        verify(findChild(soups, "tilePlaceholder").visible);
    }

    function test_hoveringADesktopTileShowsItsMenuButton() {
        const window = open(1280);
        const soups = tile(window, "Soups");
        const button = findChild(soups, "tileMenuButton");
        compare(button.opacity, 0);
        mouseMove(soups, soups.width / 2, soups.height / 2);
        tryCompare(button, "opacity", 1);
    }

    function test_searchKeepsNamesThatContainTheQuery() {
        const window = open(1280);
        window.screen.model.query = "pie";
        tryCompare(window.screen.model, "count", 2);
        window.screen.model.query = " pie";
        tryCompare(window.screen.model, "count", 1);
        compare(findChild(window.screen, "cookbooksDesktopHeader").subtitle, "4 cookbooks");
    }

    function test_hidingTheCompactSearchClearsIt() {
        const window = open(400);
        mouseClick(findChild(window.screen, "touchSearchToggle"));
        const field = findChild(window.screen, "touchCookbookSearch");
        tryVerify(() => field.visible);
        window.screen.model.query = "soup";
        tryCompare(window.screen.model, "count", 1);
        mouseClick(findChild(window.screen, "touchSearchToggle"));
        verify(!field.visible);
        compare(window.screen.model.query, "");
        tryCompare(window.screen.model, "count", 4);
    }

    function test_choosingACookbookGoesByLayout_data() {
        return [{
                "tag": "desktop",
                "width": 900,
                "location": "/recipes"
            }, {
                "tag": "medium",
                "width": 899,
                "location": "/"
            }];
    }

    function test_choosingACookbookGoesByLayout(data) {
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/cookbooks");
        App.shell.currentNavIndex = 2;
        const window = open(data.width);
        mouseClick(tile(window, "Soups"), 20, 20);
        tryCompare(App.router, "location", data.location);
        compare(App.shell.selectedCookbookId, "soups");
        if (data.location === "/")
            compare(App.shell.currentNavIndex, 0);
        App.router.go("/");
        App.router.mounted = wasMounted;
    }

    function test_menuOpensBelowTheButton() {
        const window = open(800);
        const soups = tile(window, "Soups");
        const button = findChild(soups, "tileMenuButton");
        const menu = window.screen.openMenu("soups", button.mapToItem(null, 0, button.height + 4));
        verify(menu !== null);
        tryCompare(menu, "opened", true);
        menu.close();
    }
}
