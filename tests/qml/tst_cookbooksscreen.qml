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
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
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
        // The grid makes its tiles once it has laid itself out.
        tryVerify(() => tile(window, "Soups") !== null);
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

    function test_theMenusShareOpensTheCookbooksShareSheet() {
        const window = open(1280);
        const sharing = findChild(window.screen, "cookbookSharing");
        window.screen.model.runAction(tile(window, "Soups").cookbookId, "share");
        tryVerify(() => sharing.openSheet !== null, 5000);
        sharing.openSheet.close();
        tryVerify(() => sharing.openSheet === null, 5000);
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
                "location": "home"
            }];
    }

    function test_choosingACookbookGoesByLayout(data) {
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/cookbooks");
        App.shell.currentNavIndex = 2;
        const window = open(data.width);
        mouseClick(tile(window, "Soups"), 20, 20);
        // Home is where the program lands: all recipes, and its tab, while the home screen is not built.
        const home = data.location === "home";
        tryCompare(App.router, "location", home ? App.router.homeLocation : data.location);
        compare(App.shell.selectedCookbookId, "soups");
        if (home)
            compare(App.shell.currentNavIndex, App.shell.homeTabIndex);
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

    function test_gridGeometryFollowsTheWidth_data() {
        return [{
                "tag": "500",
                "width": 500,
                "gap": 16,
                "rowGap": 20,
                "ratio": 0.6,
                "max": 200,
                "left": 16,
                "top": 8,
                "bottom": 104
            }, {
                "tag": "600",
                "width": 600,
                "gap": 16,
                "rowGap": 20,
                "ratio": 0.6,
                "max": 200,
                "left": 24,
                "top": 8,
                "bottom": 32
            }, {
                "tag": "899",
                "width": 899,
                "gap": 16,
                "rowGap": 20,
                "ratio": 0.6,
                "max": 200,
                "left": 24,
                "top": 8,
                "bottom": 32
            }, {
                "tag": "900",
                "width": 900,
                "gap": 20,
                "rowGap": 24,
                "ratio": 0.62,
                "max": 220,
                "left": 28,
                "top": 4,
                "bottom": 48
            }, {
                "tag": "1000",
                "width": 1000,
                "gap": 20,
                "rowGap": 24,
                "ratio": 0.62,
                "max": 220,
                "left": 28,
                "top": 4,
                "bottom": 48
            }];
    }

    function test_gridGeometryFollowsTheWidth(data) {
        const window = open(data.width);
        const grid = findChild(window.screen, "cookbookGrid");
        const first = findChild(grid, "cookbookTile0");
        const second = findChild(grid, "cookbookTile1");
        verify(first.width <= data.max);
        fuzzyCompare(first.width / first.height, data.ratio, 0.001);
        compare(grid.x, data.left);
        compare(grid.topMargin, data.top);
        compare(grid.bottomMargin, data.bottom);
        fuzzyCompare(second.mapToItem(grid, 0, 0).x - first.mapToItem(grid, 0, 0).x - first.width, data.gap, 0.01);
        compare(grid.cellHeight - first.height, data.rowGap);
        // The columns fill the area between the side spaces.
        const columns = Math.round(grid.width / grid.cellWidth);
        fuzzyCompare(columns * first.width + (columns - 1) * data.gap, data.width - 2 * data.left, 0.01);
    }

    function test_anEmptyListShowsItsStateByWidth_data() {
        return [{
                "tag": "1000",
                "width": 1000,
                "button": true
            }, {
                "tag": "500",
                "width": 500,
                "button": false
            }];
    }

    function test_anEmptyListShowsItsStateByWidth(data) {
        const window = createTemporaryObject(screenWindow, testCase, {
                "width": data.width
            });
        tryVerify(() => window.screen.model.status === CookbooksScreenModel.Ready && window.screen.model.count === 4);
        window.screen.model.query = "nothing matches this";
        tryCompare(window.screen.model, "count", 0);
        const empty = findChild(window.screen, "cookbooksEmpty");
        verify(empty.visible);
        compare(findChild(empty, "cookbooksEmptyTitle").text, "No cookbooks yet");
        compare(findChild(empty, "cookbooksEmptyNew").visible, data.button);
        compare(findChild(empty, "cookbooksEmptyHint").visible, !data.button);
        if (data.button) {
            compare(findChild(empty, "cookbooksEmptyNew").text, "New Cookbook");
            compare(empty.x, 32);
        } else {
            compare(findChild(empty, "cookbooksEmptyHint").text, "Tap to select • Long press to edit");
        }
    }

    function test_theEmptyStatesButtonOpensANewCookbook() {
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/cookbooks");
        const window = open(1000);
        window.screen.model.query = "nothing matches this";
        tryCompare(window.screen.model, "count", 0);
        mouseClick(findChild(window.screen, "cookbooksEmptyNew"));
        tryCompare(App.router, "location", "/cookbook/new/edit");
        App.router.go("/");
        App.router.mounted = wasMounted;
    }

    function test_pullingDownChecksForUpdatesOnce() {
        CookbookFixture.scriptUpdate(null);
        const window = open(800);
        const refresher = findChild(window.screen, "cookbookRefresher");
        refresher.startRefresh();
        tryVerify(() => !refresher.refreshing);
        compare(CookbookFixture.updateChecks, [true]);
    }

    function test_menusCarryTheirEntries() {
        const window = open(800);
        const rightClick = window.screen.model.menuEntries("soups", false).map(entry => entry.action);
        compare(rightClick, ["view", "edit", "share", "merge", "delete"]);
        const longPress = window.screen.model.menuEntries("soups", true).map(entry => entry.action);
        compare(longPress, ["edit", "share", "merge", "delete"]);
        const soups = tile(window, "Soups");
        const menu = window.screen.openMenu("soups", soups.mapToItem(null, 20, 20), true, soups.windowRect());
        tryCompare(menu, "opened", true);
        compare(menu.entries.map(entry => entry.label), ["Edit", "Share Cookbook", "Merge cookbooks", "Delete"]);
        verify(menu.entries[3].destructive);
        menu.close();
    }

    function test_aLongPressOnATouchTileOpensTheMenu() {
        const window = open(500);
        tryVerify(() => tile(window, "Soups") !== null);
        const soups = tile(window, "Soups");
        mousePress(soups, 30, 30);
        wait(900);
        let menu = null;
        tryVerify(() => {
            menu = findChild(window.contentItem, "appContextMenu");
            return menu !== null && menu.opened;
        }, 2000);
        mouseRelease(soups, 30, 30);
        compare(menu.entries[0].label, "Edit");
        menu.close();
    }

    function test_deleteAsksFirstAndCancelKeepsEverything() {
        const window = open(1280);
        window.screen.runAction("soups", "delete");
        const dialog = findChild(window.screen, "cookbookGridDeleteDialog");
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "Delete Cookbook");
        compare(findChild(window.screen, "cookbookGridDeleteQuestion").text, "Delete this cookbook and all its recipes?");
        dialog.reject();
        TestData.settle();
        compare(window.screen.model.count, 4);
    }

    function test_mergeSheetStartsWithTheSourceAndMerges() {
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES ('leek', 'soups', 'Leek soup'), ('apple', 'pie', 'Apple pie')");
        const window = open(1280);
        window.screen.runAction("soups", "merge");
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(window.contentItem, "mergeCookbooksSheet");
            return sheet !== null && findChild(sheet, "mergeRow_soups") !== null;
        });
        TestData.settle();
        compare(findChild(sheet, "mergeName").text, "Merged Cookbook");
        compare(findChild(sheet, "mergeCount").text, "1 selected");
        verify(findChild(sheet, "mergeRow_soups").checked);
        verify(!findChild(sheet, "mergeConfirm").enabled);
        mouseClick(findChild(sheet, "mergeRow_pie"));
        verify(findChild(sheet, "mergeConfirm").enabled);
        compare(findChild(sheet, "mergeConfirm").text, "Merge 2 cookbooks");
        const field = findChild(sheet, "mergeName");
        field.selectAll();
        field.forceActiveFocus();
        keyClick(Qt.Key_Delete);
        keyClick(Qt.Key_W);
        mouseClick(findChild(sheet, "mergeConfirm"));
        tryVerify(() => App.snackbar.current && App.snackbar.current.message.startsWith("Created"));
        compare(App.snackbar.current.message, "Created \"w\" with 2 recipes");
        tryCompare(window.screen.model, "count", 5);
        tryVerify(() => App.shell.selectedCookbookId.startsWith("cookbook_"));
    }

    function test_mergeNeedsTwoCookbooks() {
        TestData.execute("DELETE FROM cookbooks WHERE id <> 'starter'");
        const window = createTemporaryObject(screenWindow, testCase, {
                "width": 1280
            });
        tryVerify(() => window.screen.model.status === CookbooksScreenModel.Ready && window.screen.model.count === 1);
        window.screen.runAction("starter", "merge");
        tryVerify(() => App.snackbar.current && App.snackbar.current.message === "You need at least 2 cookbooks to merge");
        verify(findChild(window.contentItem, "mergeCookbooksSheet") === null);
    }
}
