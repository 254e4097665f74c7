import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The recipe list screen over cookbooks written into the test library, one cookbook per test: the
// three layouts at both sides of 600, 900 and the two-pane width, the selection with its bar in the
// shell's slot, the keys of the focus area, the context menu, the questions of the bulk actions and
// the sub-recipe chooser's sheet.
TestCase {
    id: testCase

    name: "RecipeListScreen"
    when: windowShown

    property int serial: 0

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property alias neighbours: neighbours
            property alias host: host
            property real contentWidth: width

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: neighbours
            }
            Item {
                id: area

                width: window.contentWidth
                height: window.height
                ShellMetrics.contentWidth: area.width

                RecipeListScreen {
                    id: screen

                    anchors.fill: parent
                }
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
            SubRecipeChooserHost {
                id: host

                anchors.fill: parent
                chooser: App.subRecipeChooser
            }
        }
    }

    // A cookbook of its own with recipes of the given titles, ids "<cookbook>_<n>" from 1.
    function addCookbook(titles) {
        testCase.serial += 1;
        const cookbook = "rl_" + testCase.serial;
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES (?, ?)", [cookbook, "Book " + testCase.serial]);
        for (let i = 0; i < titles.length; ++i)
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES (?, ?, ?)", [cookbook + "_" + (i + 1), cookbook, titles[i]]);
        return cookbook;
    }

    function link(source, target) {
        TestData.execute("INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES (?, ?, ?, 1, 0)", [source, source + "_ing", target]);
    }

    function open(cookbook, options) {
        const settings = options ?? {};
        const window = createTemporaryObject(windowComponent, testCase, {
            "width": settings.width ?? 1280,
            "height": settings.height ?? 840
        });
        if (settings.contentWidth !== undefined)
            window.contentWidth = settings.contentWidth;
        if (settings.recording)
            window.screen.neighbours = window.neighbours;
        if (settings.shared)
            window.neighbours.sharedCookbooks = settings.shared;
        window.screen.routeArguments = {
            "cookbookId": cookbook,
            "courseId": null,
            "categoryId": null,
            "title": null,
            "titleKey": "navAllRecipes"
        };
        tryVerify(() => window.screen.recipes !== null && !window.screen.recipes.loading, 5000);
        return window;
    }

    function named(window, objectName) {
        return findChild(window.screen, objectName);
    }

    function shown(window, objectName) {
        const item = named(window, objectName);
        return item !== null && item.visible;
    }

    // The ids of the loaded rows: every row's, in a short list.
    function visibleIds(window) {
        return window.screen.recipes.loadedIds();
    }

    // The row list of the layout shown.
    function rowsOf(window) {
        const container = named(window, window.screen.layoutName === "narrow" ? "narrowRows" : window.screen.layoutName === "desktop" ? "desktopRows" : "masterRows");
        const list = findChild(container, "recipeRows");
        list.forceLayout();
        return list;
    }

    function rowAt(window, index) {
        const list = rowsOf(window);
        let row = null;
        tryVerify(() => list.itemAtIndex(index) !== null && (row = findChild(list.itemAtIndex(index), "recipeRow")) !== null);
        return row;
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
        App.shell.selectionBar = null;
        L10n.setLanguage("en");
    }

    // Layouts.

    function test_theLayoutByWidth_data() {
        return [
            { tag: "599", width: 599, narrow: true, card: 250, spacing: 12 },
            { tag: "600", width: 600, narrow: true, card: 230, spacing: 16 },
            { tag: "899", width: 899, narrow: true, card: 230, spacing: 16 },
            { tag: "900", width: 900, narrow: false, card: 250, spacing: 16 },
            { tag: "1100", width: 1100, narrow: false, card: 250, spacing: 16 },
        ];
    }

    function test_theLayoutByWidth(data) {
        const cookbook = addCookbook(["Apple pie", "Bread"]);
        const window = open(cookbook, { "width": data.width });
        compare(window.screen.layoutName, data.narrow ? "narrow" : "desktop");
        compare(shown(window, "narrowHeader"), data.narrow);
        compare(shown(window, "addFab"), data.narrow);
        compare(shown(window, "viewSizeButton"), data.narrow);
        compare(shown(window, "desktopHeader"), !data.narrow);
        compare(shown(window, "viewSwitch"), !data.narrow);
        const grid = named(window, data.narrow ? "narrowGrid" : "desktopGrid");
        verify(grid.visible);
        compare(grid.maxCardWidth, data.card);
        compare(grid.spacing, data.spacing);
        if (data.narrow) {
            compare(named(window, "addFab").label, "Add Recipe");
            compare(grid.scrollKey, "recipe_grid_medium");
        } else {
            compare(named(window, "desktopHeader").title, "All recipes");
            compare(named(window, "desktopHeader").subtitle, window.screen.view.cookbookName);
            compare(named(window, "toolbarSearch").width, 220);
            compare(grid.scrollKey, "recipe_grid_desktop");
            verify(named(window, "recipeListNav").activeFocus);
        }
    }

    function test_theSearchFieldNarrowsBelowNineHundredOfContent() {
        const cookbook = addCookbook(["Apple pie"]);
        const window = open(cookbook, { "width": 1100, "contentWidth": 880 });
        compare(window.screen.layoutName, "desktop");
        compare(named(window, "toolbarSearch").width, 170);
        verify(!shown(window, "desktopAddButton"));
        verify(shown(window, "desktopAddIconButton"));
    }

    function test_theHeaderNamesTheSelectedCookbook() {
        const cookbook = addCookbook(["Apple pie"]);
        const window = open(cookbook, { "width": 1100 });
        // Another cookbook than the listed one: the header still names the selected one.
        tryVerify(() => window.screen.view.cookbookName !== "");
        verify(window.screen.view.cookbookName !== "Book " + testCase.serial);
        compare(named(window, "desktopHeader").subtitle, window.screen.view.cookbookName);
    }

    function test_largeChosenNarrowShowsAsTheGridWhenWidened() {
        const cookbook = addCookbook(["Apple pie", "Bread"]);
        const window = open(cookbook, { "width": 800 });
        window.screen.view.viewSize = 2;
        compare(named(window, "narrowGrid").maxCardWidth, 440);
        compare(named(window, "narrowGrid").scrollKey, "recipe_grid_large");
        window.width = 1280;
        window.contentWidth = 1280;
        tryCompare(window.screen, "layoutName", "desktop");
        compare(named(window, "desktopGrid").maxCardWidth, 250);
        verify(named(window, "gridSegment").selected);
        verify(!named(window, "listSegment").selected);
        mouseClick(named(window, "listSegment"));
        compare(window.screen.view.viewSize, 0);
        tryVerify(() => shown(window, "desktopRows"));
    }

    function test_twoPanesShowTheOpenRecipeBesideARowList() {
        const cookbook = addCookbook(["Apple pie", "Bread", "Cake"]);
        const window = open(cookbook, { "width": 1100 });
        window.screen.view.openRecipe(cookbook + "_2");
        tryCompare(window.screen, "layoutName", "twoPane");
        const panes = named(window, "recipePanes");
        compare(panes.layoutId, "recipes");
        tryCompare(panes, "masterWidth", 340);
        verify(!shown(window, "desktopHeader"));
        // The open recipe's row is drawn as current.
        tryVerify(() => rowAt(window, 1).current);
        mouseClick(findChild(panes, "closeRecipeButton"));
        compare(window.screen.view.openRecipeId, "");
        compare(window.screen.layoutName, "desktop");
    }

    // The recipe the detail pane shows: its screen reads its recipe once.
    function detailRecipe(window) {
        const pane = findChild(named(window, "recipePanes"), "detailPane");
        return pane.item && pane.item.view ? pane.item.view.recipeId : "";
    }

    function test_theDetailPaneFollowsTheHighlightedRowAndDeleteTrashesTheRecipeShown() {
        const cookbook = addCookbook(["A", "B", "C", "D"]);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.viewSize = 0;
        mouseClick(rowAt(window, 0));
        tryCompare(window.screen, "layoutName", "twoPane");
        tryVerify(() => detailRecipe(window) === cookbook + "_1");
        // Regression: another row was highlighted while the pane kept the first recipe.
        mouseClick(rowAt(window, 2));
        tryVerify(() => rowAt(window, 2).current);
        tryVerify(() => detailRecipe(window) === cookbook + "_3");
        keyClick(Qt.Key_Down);
        tryVerify(() => rowAt(window, 3).current);
        tryVerify(() => detailRecipe(window) === cookbook + "_4");
        keyClick(Qt.Key_Delete);
        tryCompare(window.screen.recipes, "count", 3);
        verify(visibleIds(window).indexOf(cookbook + "_4") < 0, visibleIds(window));
        compare(window.screen.view.openRecipeId, cookbook + "_3");
        tryVerify(() => detailRecipe(window) === cookbook + "_3");
    }

    function test_aReadOnlySharedCookbookOffersOnlyTheEmptyStatesButton() {
        const cookbook = addCookbook([]);
        for (const width of [800, 1280]) {
            const window = open(cookbook, { "width": width, "recording": true, "shared": [cookbook] });
            tryCompare(window.screen.view, "editable", false);
            verify(!shown(window, "addFab"));
            verify(!shown(window, "desktopAddButton"));
            verify(!shown(window, "desktopAddIconButton"));
            verify(shown(window, "emptyState"));
            verify(findChild(named(window, "emptyState"), "addRecipeButton").visible);
            window.destroy();
        }
    }

    function test_addingAsksForTheAddRecipeChooserOfTheListedCookbook() {
        const cookbook = addCookbook([]);
        const window = open(cookbook, { "width": 1280 });
        const spy = createTemporaryObject(spyComponent, testCase, { "target": App.importSheets, "signalName": "newRecipeDialogRequested" });
        mouseClick(named(window, "desktopAddButton"));
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], cookbook);
    }

    function test_aScreenWithoutACookbookFollowsTheSelection() {
        const cookbook = addCookbook(["Apple pie"]);
        const before = App.shell.selectedCookbookId;
        const window = open("", { "width": 1280 });
        compare(window.screen.recipes.effectiveCookbookId, before);
        App.shell.selectedCookbookId = cookbook;
        tryCompare(window.screen.recipes, "effectiveCookbookId", cookbook);
        tryCompare(window.screen.recipes, "count", 1);
        App.shell.selectedCookbookId = before;
    }

    function test_pullToRefreshSignedOutEndsAfterAPause() {
        const cookbook = addCookbook(["Apple pie"]);
        const window = open(cookbook, { "width": 800 });
        const refresher = named(window, "refresher");
        refresher.startRefresh();
        verify(refresher.refreshing);
        wait(200);
        verify(refresher.refreshing);
        tryCompare(refresher, "refreshing", false, 1000);
    }

    function test_theEmptyStatesAndTheErrorText() {
        const cookbook = addCookbook([]);
        const window = open(cookbook, { "width": 1280 });
        verify(shown(window, "emptyState"));
        compare(named(window, "emptyState").filtered, false);
        const full = addCookbook(["Apple pie"]);
        window.screen.routeArguments = { "cookbookId": full, "titleKey": "navAllRecipes" };
        tryCompare(window.screen.recipes, "count", 1);
        window.screen.setSearch("zzz");
        tryVerify(() => shown(window, "emptyState"));
        compare(named(window, "emptyState").filtered, true);
        verify(!shown(window, "errorText"));
    }

    function test_theSortMenuAndTheTagSheetNarrowAndOrderTheList() {
        const cookbook = addCookbook(["Apple pie", "bread", "Cake"]);
        TestData.execute("INSERT OR IGNORE INTO tags (id, name, color) VALUES ('tag_rl_sweet', 'Sweet', '#E91E63')");
        TestData.execute("INSERT INTO recipe_tags (recipe_id, tag_id) VALUES (?, 'tag_rl_sweet'), (?, 'tag_rl_sweet')", [cookbook + "_1", cookbook + "_3"]);
        const window = open(cookbook, { "width": 800 });
        // The sort menu lists the seven orders and marks the current one; Z to A turns the button active.
        mouseClick(named(window, "narrowSortButton"));
        let menu = null;
        tryVerify(() => (menu = findChild(window.contentItem, "contextMenuRow")) !== null);
        const sort = named(window, "narrowSortButton");
        compare(window.screen.view.sortEntries.map(entry => entry.label), ["A to Z", "Z to A", "Newest", "Oldest", "Rating", "Quickest", "Favorites"]);
        keyClick(Qt.Key_Escape);
        window.screen.recipes.sortMode = 1;
        verify(sort.active);
        tryVerify(() => visibleIds(window).join() === [cookbook + "_3", cookbook + "_2", cookbook + "_1"].join(), 3000, visibleIds(window).join());
        // The tag sheet: ticking a tag narrows the list at once, Clear lists everything again.
        mouseClick(named(window, "narrowTagsButton"));
        tryVerify(() => window.screen.promptSheet !== null);
        const sheet = window.screen.promptSheet.contentItem;
        const tags = findChild(sheet, "tagRows");
        let row = -1;
        tryVerify(() => {
            for (let i = 0; i < tags.count; ++i) {
                if (tags.model.values[i].id === "tag_rl_sweet")
                    row = i;
            }
            return row >= 0;
        });
        tags.positionViewAtIndex(row, ListView.Contain);
        tryVerify(() => tags.itemAtIndex(row) !== null);
        const listHeight = tags.height;
        mouseClick(tags.itemAtIndex(row));
        tryCompare(window.screen.recipes, "count", 2);
        compare(named(window, "narrowTagsButton").badgeCount, 1);
        verify(findChild(sheet, "clearTagsButton").visible);
        // Clear appearing in the heading's row took height from the tags and clipped the last one.
        compare(tags.height, listHeight, "the tags keep their room");
        mouseClick(findChild(sheet, "clearTagsButton"));
        tryCompare(window.screen.recipes, "count", 3);
        window.screen.promptSheet.close();
    }

    // A tick low in the tag sheet leaves its list where it was: made anew, the list scrolled back to
    // its top under the finger, the ticked tag out of sight.
    function test_aTickKeepsTheTagListWhereItWas() {
        const cookbook = addCookbook(["Apple pie"]);
        const window = open(cookbook, { "width": 400, "height": 800 });
        mouseClick(named(window, "narrowTagsButton"));
        tryVerify(() => window.screen.promptSheet !== null);
        const tags = findChild(window.screen.promptSheet.contentItem, "tagRows");
        tryVerify(() => tags.count > 10);
        tags.positionViewAtEnd();
        tryVerify(() => tags.contentY > 0 && tags.itemAtIndex(tags.count - 1) !== null);
        const scrolled = tags.contentY;
        mouseClick(tags.itemAtIndex(tags.count - 1));
        tryCompare(named(window, "narrowTagsButton"), "badgeCount", 1);
        compare(tags.contentY, scrolled);
        verify(findChild(tags.itemAtIndex(tags.count - 1), "tagTick").checked);
        window.screen.promptSheet.close();
    }

    // The tag sheet still open as its screen goes ends without a fault.
    function test_theTagSheetOpenAsItsScreenGoesEndsQuietly() {
        failOnWarning(/TypeError/);
        const window = open(addCookbook(["Apple pie"]), { "width": 400, "height": 800 });
        mouseClick(named(window, "narrowTagsButton"));
        tryVerify(() => window.screen.promptSheet !== null);
        let finished = false;
        window.screen.promptSheet.finished.connect(() => finished = true);
        window.destroy();
        tryVerify(() => finished);
    }

    // Selection.

    function test_controlThenShiftClicksSelectARangeAndPublishTheBar() {
        const cookbook = addCookbook(["A", "B", "C", "D", "E", "F"]);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.viewSize = 0;
        mouseClick(rowAt(window, 1), 10, 10, Qt.LeftButton, Qt.ControlModifier);
        mouseClick(rowAt(window, 4), 10, 10, Qt.LeftButton, Qt.ShiftModifier);
        compare(window.screen.view.selectedIds.slice().sort(), [cookbook + "_2", cookbook + "_3", cookbook + "_4", cookbook + "_5"]);
        mouseClick(rowAt(window, 0), 10, 10, Qt.LeftButton, Qt.ShiftModifier);
        compare(window.screen.view.selectedCount, 5);
        // The bar: Category, Favorite and Copy, then Course and Move inline on the desktop, Delete last.
        compare(App.shell.selectionBar, window.screen.view.selectionBar);
        const bar = window.screen.view.barModel;
        compare(bar.wideItems.map(item => item.label), ["Category", "Favorite", "Copy", "Course", "Move"]);
        compare(bar.trailing.label, "Delete");
        compare(bar.cells.map(item => item.label), ["Category", "Favorite", "Copy"]);
        compare(bar.moreActions.map(item => item.label), ["Course", "Move"]);
        compare(bar.selectedCount, 5);
        bar.clear();
        compare(window.screen.view.selecting, false);
        compare(App.shell.selectionBar, null);
    }

    function test_shiftWithoutAnAnchorOpensTheRecipe() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1100 });
        window.screen.view.viewSize = 0;
        mouseClick(rowAt(window, 1), 10, 10, Qt.LeftButton, Qt.ShiftModifier);
        compare(window.screen.view.selecting, false);
        compare(window.screen.view.openRecipeId, cookbook + "_2");
        tryCompare(window.screen, "layoutName", "twoPane");
    }

    function test_theNarrowSelectionTitleCountsHiddenRecipes() {
        const titles = ["Soup 1", "Soup 2", "Soup 3"];
        for (let i = 0; i < 10; ++i)
            titles.push("Stew " + i);
        const cookbook = addCookbook(titles);
        const window = open(cookbook, { "width": 800 });
        window.screen.view.viewSize = 0;
        for (let i = 0; i < 3; ++i) {
            if (i === 0)
                window.screen.view.longPress(cookbook + "_1");
            else
                window.screen.view.tap(cookbook + "_" + (i + 1));
        }
        // A long press while selecting does nothing.
        window.screen.view.longPress(cookbook + "_4");
        compare(window.screen.view.selectedCount, 3);
        verify(!shown(window, "narrowFilterRow"));
        verify(!shown(window, "addFab"));
        window.screen.setSearch("stew");
        tryCompare(window.screen.recipes, "count", 10);
        compare(named(window, "narrowTitle").text, "3 of 10 selected");
        // Delete asks first and trashes the three hidden recipes.
        window.screen.view.runBulk("delete");
        tryVerify(() => window.screen.promptSheet !== null);
        compare(findChild(window.screen.promptSheet.contentItem, "deleteTitle").text, "Delete 3 recipes?");
        mouseClick(findChild(window.screen.promptSheet.contentItem, "deleteConfirm"));
        tryCompare(window.screen.view, "selecting", false);
        const left = TestData.query("SELECT COUNT(*) AS n FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL", [cookbook]);
        compare(left[0].n, 10);
        compare(App.snackbar.current.message, "3 recipes moved to trash");
    }

    function test_theBarsCopyFilesACopyAndEndsItsProgressMessage_data() {
        return [{ "tag": "wide", "width": 1280 }, { "tag": "narrow", "width": 800 }];
    }

    function test_theBarsCopyFilesACopyAndEndsItsProgressMessage(data) {
        const cookbook = addCookbook(["A", "B"]);
        const target = addCookbook([]);
        const window = open(cookbook, { "width": data.width });
        // Selected through the first card's menu, as a person does.
        const grid = data.width >= 900 ? "desktopGrid" : "narrowGrid";
        tryVerify(() => shown(window, grid));
        const entries = cardAt(window, 0, grid).contextEntries;
        compare(entries[4].label, "Select");
        entries[4].triggered();
        compare(window.screen.view.selectedIds, [cookbook + "_1"]);
        compare(App.shell.selectionBar, window.screen.view.selectionBar);
        // The bar's Copy, as the shell's slot runs it.
        const bar = window.screen.view.barModel;
        if (data.width >= 900)
            bar.runWide(bar.wideItems.map(item => item.label).indexOf("Copy"));
        else
            bar.runCell(bar.cells.map(item => item.label).indexOf("Copy"));
        tryVerify(() => window.screen.promptSheet !== null);
        const rows = findChild(window.screen.promptSheet.contentItem, "cookbookRows");
        let row = null;
        for (let i = 0; i < rows.count; ++i) {
            if (rows.model[i].id === target) {
                rows.positionViewAtIndex(i, ListView.Contain);
                tryVerify(() => (row = rows.itemAtIndex(i)) !== null);
            }
        }
        verify(row !== null);
        mouseClick(row);
        const copies = () => TestData.query("SELECT title FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL", [target]);
        tryVerify(() => copies().length === 1, 5000);
        compare(copies()[0].title, "A");
        tryCompare(window.screen.view, "selecting", false);
        // The progress message gives way to the outcome.
        tryVerify(() => App.snackbar.current !== null && !App.snackbar.current.loading);
        compare(App.snackbar.current.message, "1 recipes copied");
    }

    function test_deselectingTheLastRecipeLeavesTheModeAndEmptiesTheSlot() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 800 });
        window.screen.view.longPress(cookbook + "_1");
        compare(App.shell.selectionBar, window.screen.view.selectionBar);
        window.screen.view.tap(cookbook + "_1");
        compare(window.screen.view.selecting, false);
        compare(App.shell.selectionBar, null);
    }

    function test_aDismissedSheetKeepsTheSelection() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.selectAll();
        window.screen.view.runBulk("category");
        tryVerify(() => window.screen.promptSheet !== null);
        compare(findChild(window.screen.promptSheet.contentItem, "tileSheetTitle").text, "Set Category");
        window.screen.promptSheet.close();
        tryCompare(window.screen, "promptSheet", null);
        compare(window.screen.view.selectedCount, 2);
    }

    function test_setCourseWritesTheChosenCourse() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.selectAll();
        window.screen.view.runBulk("course");
        tryVerify(() => window.screen.promptSheet !== null);
        const tiles = findChild(window.screen.promptSheet.contentItem, "tiles");
        compare(tiles.count, 9);
        tryVerify(() => tiles.itemAtIndex(5) !== null);
        mouseClick(findChild(tiles.itemAtIndex(5), "tile"));
        tryCompare(window.screen.view, "selecting", false);
        const rows = TestData.query("SELECT course_id FROM recipes WHERE cookbook_id = ?", [cookbook]);
        compare(rows.map(row => row.course_id), ["main", "main"]);
    }

    function test_moveOffersOnlyCookbooksThatMayBeAddedTo() {
        const cookbook = addCookbook(["A"]);
        const shared = addCookbook([]);
        const window = open(cookbook, { "width": 1280, "recording": true, "shared": [shared] });
        window.screen.view.selectAll();
        window.screen.view.runBulk("move");
        tryVerify(() => window.screen.promptSheet !== null);
        const rows = findChild(window.screen.promptSheet.contentItem, "cookbookRows");
        compare(findChild(window.screen.promptSheet.contentItem, "cookbookSheetTitle").text, "Move to Cookbook");
        const ids = [];
        for (let i = 0; i < rows.count; ++i)
            ids.push(rows.model[i].id);
        verify(ids.indexOf(cookbook) >= 0, ids);
        verify(ids.indexOf(shared) < 0, ids);
        window.screen.promptSheet.close();
    }

    // Keys.

    function test_arrowKeysMoveTheCursorAndOpenThePaneAtTwoPaneWidth() {
        const cookbook = addCookbook(["A", "B", "C"]);
        const window = open(cookbook, { "width": 1100 });
        verify(named(window, "recipeListNav").activeFocus);
        keyClick(Qt.Key_Up);
        compare(window.screen.view.openRecipeId, cookbook + "_1");
        tryCompare(window.screen, "layoutName", "twoPane");
        keyClick(Qt.Key_Up);
        compare(window.screen.view.openRecipeId, cookbook + "_1");
        keyClick(Qt.Key_Down);
        compare(window.screen.view.openRecipeId, cookbook + "_2");
        // Escape while selecting ends the selection, a second closes the pane.
        keyClick(Qt.Key_A, Qt.ControlModifier);
        compare(window.screen.view.selectedCount, 3);
        keyClick(Qt.Key_Escape);
        compare(window.screen.view.selecting, false);
        compare(window.screen.view.openRecipeId, cookbook + "_2");
        keyClick(Qt.Key_Escape);
        compare(window.screen.view.openRecipeId, "");
    }

    function test_enterInTheOnePaneLayoutOpensTheRoute() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1100, "contentWidth": 800 });
        keyClick(Qt.Key_Down);
        compare(window.screen.layoutName, "desktop");
        keyClick(Qt.Key_Return);
        tryCompare(App.router, "location", "/recipe/" + cookbook + "_1");
        App.router.pop();
    }

    function test_deleteTrashesTheCursorOnlyWithAnUndo() {
        const cookbook = addCookbook(["A", "B", "C", "D", "E"]);
        const window = open(cookbook, { "width": 1280 });
        // Without a cursor the key is consumed and nothing happens.
        keyClick(Qt.Key_Delete);
        compare(window.screen.recipes.count, 5);
        window.screen.view.selectAll();
        window.screen.view.contextAction(cookbook + "_1", "select");
        window.screen.view.contextAction(cookbook + "_2", "select");
        const selected = window.screen.view.selectedCount;
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(window.screen.view.openRecipeId, cookbook + "_3");
        keyClick(Qt.Key_Delete);
        tryCompare(window.screen.recipes, "count", 4);
        compare(window.screen.view.openRecipeId, cookbook + "_4");
        compare(window.screen.view.selectedCount, selected);
        compare(App.snackbar.current.message, "1 recipe moved to trash");
        compare(App.snackbar.current.actionLabel, "Undo");
        App.snackbar.activateAction(App.snackbar.current);
        tryCompare(window.screen.recipes, "count", 5);
    }

    // A cookbook of count recipes, written at once.
    function addManyRecipes(count) {
        testCase.serial += 1;
        const cookbook = "rl_" + testCase.serial;
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES (?, ?)", [cookbook, "Book " + testCase.serial]);
        TestData.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            + "INSERT INTO recipes (id, cookbook_id, title) SELECT ? || '_' || i, ?, 'Recipe ' || substr('0000' || i, -4) FROM n", [count, cookbook, cookbook]);
        return cookbook;
    }

    // The first row or card wholly or partly in the view.
    function firstInView(view) {
        view.forceLayout();
        return view.indexAt(1, view.contentY + 1);
    }

    function test_theGridsFirstLayoutHasNoBindingLoop_data() {
        return [
            { "tag": "1280x840", "width": 1280, "height": 840, "grid": "desktopGrid" },
            { "tag": "800x700", "width": 800, "height": 700, "grid": "narrowGrid" },
            { "tag": "400x800", "width": 400, "height": 800, "grid": "narrowGrid" }
        ];
    }

    // Regression: the grid's first layout reported a loop on cellWidth. The grid is the library's
    // first view; it is laid out at each size, then again as the window passes to the others.
    function test_theGridsFirstLayoutHasNoBindingLoop(data) {
        failOnWarning(/Binding loop/);
        const cookbook = addManyRecipes(120);
        const window = open(cookbook, { "width": data.width, "height": data.height });
        compare(window.screen.view.viewSize, 1);
        const grid = named(window, data.grid);
        tryVerify(() => grid.visible && grid.view.count === 120 && grid.view.itemAtIndex(0) !== null);
        verify(grid.layout.columns >= 1);
        compare(grid.view.cellWidth, grid.layout.cellWidth + grid.layout.columnSpacing);
        for (const size of [[400, 800], [800, 700], [1280, 840], [data.width, data.height]]) {
            window.width = size[0];
            window.height = size[1];
            waitForRendering(window.screen);
        }
    }

    function test_pageKeysMoveTheCursorAPageAndShowItsRowAtTheTop_data() {
        return [
            { "tag": "list", "viewSize": 0, "view": "desktopRows" },
            { "tag": "grid", "viewSize": 1, "view": "desktopGrid" }
        ];
    }

    // In the one-pane desktop layout the cursor is not drawn: the page it moves to is what shows.
    function test_pageKeysMoveTheCursorAPageAndShowItsRowAtTheTop(data) {
        const cookbook = addManyRecipes(200);
        const window = open(cookbook, { "width": 1100, "contentWidth": 800 });
        window.screen.view.viewSize = data.viewSize;
        const container = named(window, data.view);
        const view = data.viewSize === 0 ? findChild(container, "recipeRows") : container.view;
        tryVerify(() => view.visible && view.count === 200);
        const page = window.screen.view.pageSize;
        const columns = data.viewSize === 0 ? 1 : container.layout.columns;
        verify(page > columns && page % columns === 0, page);
        // Recipe "<cookbook>_<n>" is the row n - 1 (the titles count up); a row not loaded yet takes the
        // cursor once its page has come.
        const cursorIndex = () => Number(window.screen.view.openRecipeId.split("_").pop()) - 1;
        const cursorAt = index => tryVerify(() => cursorIndex() === index, 3000, "the cursor on row " + index + ", not " + cursorIndex());
        // The row of the cursor, at the view's top.
        const showsAtTop = index => tryVerify(() => firstInView(view) === index - index % columns, 3000, "row of " + index + " at the top");

        keyClick(Qt.Key_PageDown);
        compare(window.screen.layoutName, "desktop");
        cursorAt(page - 1);
        showsAtTop(page - 1);
        keyClick(Qt.Key_PageDown);
        cursorAt(2 * page - 1);
        showsAtTop(2 * page - 1);
        keyClick(Qt.Key_PageUp);
        cursorAt(page - 1);
        showsAtTop(page - 1);
        keyClick(Qt.Key_End);
        cursorAt(199);
        tryVerify(() => view.atYEnd);
        keyClick(Qt.Key_PageDown);
        cursorAt(199);
        keyClick(Qt.Key_Home);
        cursorAt(0);
        tryVerify(() => view.atYBeginning);
        // The arrows keep to their rules and bring the cursor just into view: the view stays.
        keyClick(Qt.Key_Down);
        cursorAt(1);
        wait(0);
        verify(view.atYBeginning);
    }

    // Each press of Page Down turns the grid to a page it had not shown.
    function test_fiftyPagesOfTheGridPageDownAtATime() {
        const cookbook = addManyRecipes(1200);
        const window = open(cookbook, { "width": 1100, "height": 800, "contentWidth": 800 });
        window.screen.view.viewSize = 1;
        const view = named(window, "desktopGrid").view;
        tryVerify(() => view.visible && view.count === 1200);
        verify(window.screen.view.pageSize * 51 < 1200, window.screen.view.pageSize);
        let shown = firstInView(view);
        for (let press = 1; press <= 50; ++press) {
            keyClick(Qt.Key_PageDown);
            tryVerify(() => firstInView(view) > shown, 3000, "page " + press + " shows");
            shown = firstInView(view);
            waitForRendering(view);
        }
    }

    // Beside a recipe, the list of rows shows the cursor's row wherever the keys take it.
    function test_endAndHomeOpenTheLastAndFirstRecipeBesideTheListInView() {
        const cookbook = addManyRecipes(100);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.viewSize = 1;
        tryVerify(() => shown(window, "desktopGrid"));
        keyClick(Qt.Key_End);
        tryCompare(window.screen.view, "openRecipeId", cookbook + "_100");
        tryCompare(window.screen, "layoutName", "twoPane");
        const list = rowsOf(window);
        tryVerify(() => list.atYEnd && list.count === 100);
        keyClick(Qt.Key_Home);
        tryCompare(window.screen.view, "openRecipeId", cookbook + "_1");
        tryVerify(() => list.atYBeginning);
        const page = window.screen.view.pageSize;
        keyClick(Qt.Key_PageDown);
        tryCompare(window.screen.view, "openRecipeId", cookbook + "_" + (page + 1));
        tryVerify(() => firstInView(list) === page);
    }

    // Below 900 there is no cursor: the paging keys turn the rows or cards shown.
    function test_theNarrowLayoutPagesWithoutACursor_data() {
        return [
            { "tag": "list", "viewSize": 0 },
            { "tag": "grid", "viewSize": 1 }
        ];
    }

    function test_theNarrowLayoutPagesWithoutACursor(data) {
        const cookbook = addManyRecipes(100);
        const window = open(cookbook, { "width": 800, "height": 700 });
        window.screen.view.viewSize = data.viewSize;
        const view = data.viewSize === 0 ? findChild(named(window, "narrowRows"), "recipeRows") : named(window, "narrowGrid").view;
        tryVerify(() => view.visible && view.count === 100);
        verify(named(window, "recipeListNav").activeFocus);
        const page = window.screen.view.pageSize;
        keyClick(Qt.Key_PageDown);
        tryVerify(() => firstInView(view) === page);
        keyClick(Qt.Key_PageDown);
        tryVerify(() => firstInView(view) === 2 * page);
        keyClick(Qt.Key_PageUp);
        tryVerify(() => firstInView(view) === page);
        keyClick(Qt.Key_End);
        tryVerify(() => view.atYEnd);
        keyClick(Qt.Key_Home);
        tryVerify(() => view.atYBeginning);
        compare(window.screen.view.openRecipeId, "");
        // Typed in the search field, Page Down pages through what it found.
        mouseClick(named(window, "narrowSearch"));
        keyClick(Qt.Key_1);
        tryVerify(() => view.count === 20);
        keyClick(Qt.Key_PageDown);
        tryVerify(() => firstInView(view) > 0);
    }

    // The context menu.

    function test_everyRowCarriesTheSixEntriesInOrder() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.viewSize = 0;
        const entries = rowAt(window, 0).contextEntries;
        compare(entries.length, 6);
        const labels = [];
        for (let i = 0; i < entries.length; ++i)
            labels.push(entries[i].label);
        compare(labels, ["View", "Edit", "Favorite", "Copy", "Select", "Delete"]);
        verify(entries[5].destructive);
        entries[4].triggered();
        compare(window.screen.view.selectedIds, [cookbook + "_1"]);
        compare(rowAt(window, 0).contextEntries[4].label, "Clear selection");
        entries[2].triggered();
        tryVerify(() => TestData.query("SELECT is_favorite FROM recipes WHERE id = ?", [cookbook + "_1"])[0].is_favorite === 1);
        tryCompare(rowAt(window, 0).contextEntries[2], "icon", "favorite");
    }

    // The card of the grid (the desktop one unless named) at the index, made and laid out.
    function cardAt(window, index, gridName) {
        const view = named(window, gridName ?? "desktopGrid").view;
        view.forceLayout();
        let card = null;
        tryVerify(() => view.itemAtIndex(index) !== null && (card = findChild(view.itemAtIndex(index), "recipeCard")) !== null);
        return card;
    }

    function test_aCardSelectedThroughItsMenuShowsItsMark_data() {
        return [{ "tag": "wide", "width": 1280, "grid": "desktopGrid" }, { "tag": "narrow", "width": 800, "grid": "narrowGrid" }];
    }

    function test_aCardSelectedThroughItsMenuShowsItsMark(data) {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": data.width });
        tryVerify(() => shown(window, data.grid));
        cardAt(window, 1, data.grid).contextEntries[4].triggered();
        // Regression: "1 selected" with no card marked, the menu having selected no recipe.
        compare(window.screen.view.selectedIds, [cookbook + "_2"]);
        const marked = cardAt(window, 1, data.grid);
        verify(marked.selected);
        verify(findChild(marked, "selectionDot").visible);
        verify(!cardAt(window, 0, data.grid).selected);
        compare(cardAt(window, 1, data.grid).contextEntries[4].label, "Clear selection");
    }

    // The faults of what a recipe view shows in its viewport, its cards or rows found by the name: one
    // showing another recipe than its row's, a row left out between the first and the last shown, or
    // two rows out of the model's order.
    function shownProblems(window, view, itemName) {
        view.forceLayout();
        const problems = [];
        const recipes = window.screen.recipes;
        let last = null;
        for (let row = 0; row < recipes.count; ++row) {
            const cell = view.itemAtIndex(row);
            const inView = cell !== null && cell.y + cell.height > view.contentY && cell.y < view.contentY + view.height;
            const title = recipes.data(recipes.index(row, 0), RecipeListScreenModel.TitleRole);
            if (!inView) {
                if (last !== null && last.row === row - 1)
                    last.open = row;
                continue;
            }
            if (last !== null && last.open !== undefined)
                problems.push("row " + last.open + " is missing before " + title);
            const shown = findChild(cell, itemName).title;
            if (shown !== title)
                problems.push("row " + row + " (" + title + ") shows " + shown);
            if (last !== null && !(cell.y > last.y || (cell.y === last.y && cell.x > last.x)))
                problems.push("row " + row + " (" + title + ") stands before the row above it");
            last = { "row": row, "x": cell.x, "y": cell.y };
        }
        return problems;
    }

    function test_searchesTypedOverAScrolledViewShowEachRecipeOnceInItsPlace_data() {
        return [
            { "tag": "grid", "viewSize": 1, "item": "recipeCard" },
            { "tag": "list", "viewSize": 0, "item": "recipeRow" }
        ];
    }

    function test_searchesTypedOverAScrolledViewShowEachRecipeOnceInItsPlace(data) {
        // Regression: while a view was making the cards just outside it in the background, a search
        // that found nothing left the one being made ("DelegateModel::cancel: index out range"), and
        // it turned up later among the cards of the next list; and a card kept for reuse came back
        // showing the recipe it had shown before. One recipe was shown twice, another one not at all.
        failOnWarning(/DelegateModel::cancel/);
        const words = ["chicken", "beef", "tofu", "bean", "cheese", "lentil", "chili", "basil"];
        const titles = [];
        for (let i = 0; i < 90; ++i)
            titles.push(String.fromCharCode(65 + i % 26) + (100 + i) + " " + words[i % words.length] + " " + words[(i * 3 + 1) % words.length]);
        const cookbook = addCookbook(titles);
        const window = open(cookbook, { "width": 1280, "height": 700 });
        window.screen.view.viewSize = data.viewSize;
        const view = data.viewSize === 0 ? rowsOf(window) : named(window, "desktopGrid").view;
        tryVerify(() => view.visible && view.count === titles.length);
        // A person's pauses between keys, short and long.
        const pauses = [0, 2, 5, 9, 14, 20, 30, 45];
        let keys = 0;
        const type = text => {
            window.screen.setSearch(text);
            wait(pauses[keys++ % pauses.length]);
        };
        for (let round = 0; round < 8; ++round) {
            view.contentY = view.originY + (round % 4) * 150;
            wait(pauses[round]);
            // A word typed with a slip that finds nothing, taken back, then replaced by another word
            // and cleared.
            const first = words[round];
            const slip = first + "zq";
            for (let n = 1; n <= slip.length; ++n)
                type(slip.slice(0, n));
            type(first);
            const second = words[(round + 3) % words.length];
            for (let n = 1; n <= second.length; ++n)
                type(second.slice(0, n));
            type("");
            waitForRendering(view);
            const problems = shownProblems(window, view, data.item);
            verify(problems.length === 0, "after round " + round + ": " + problems.join("; "));
        }
    }

    function test_aCardsCopyEntryCopiesTheRecipeIntoItsOwnCookbook() {
        const cookbook = addCookbook(["A", "B"]);
        const window = open(cookbook, { "width": 1280 });
        tryVerify(() => shown(window, "desktopGrid"));
        const entries = cardAt(window, 0).contextEntries;
        compare(entries[3].label, "Copy");
        entries[3].triggered();
        tryCompare(window.screen.recipes, "count", 3);
        const titles = TestData.query("SELECT title FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title", [cookbook]).map(row => row.title);
        compare(titles, ["A", "A (Copy)", "B"]);
    }

    // The sub-recipe chooser.

    function test_theChooserListsALinkedRecipeOnceAndCountsTheTicks() {
        const cookbook = addCookbook(["A", "B", "S", "C"]);
        link(cookbook + "_1", cookbook + "_3");
        link(cookbook + "_2", cookbook + "_3");
        link(cookbook + "_4", cookbook + "_3");
        TestData.execute("UPDATE recipes SET prep_time_minutes = 10, cook_time_minutes = 25, servings = '4' WHERE id = ?", [cookbook + "_3"]);
        const window = open(cookbook, { "width": 1280 });
        // A and B, not S, and not C, which therefore still uses S.
        window.screen.view.contextAction(cookbook + "_1", "select");
        window.screen.view.contextAction(cookbook + "_2", "select");
        window.screen.view.runBulk("delete");
        tryVerify(() => window.host.shownSheet !== null);
        const body = window.host.shownSheet.contentItem;
        compare(findChild(body, "chooserTitle").text, "Delete recipe and sub-recipes?");
        compare(findChild(body, "chooserSubtitle").text, "This recipe links 1 sub-recipe. Uncheck any you don't want to include.");
        const rows = findChild(body, "chooserRows");
        compare(rows.count, 3);
        rows.forceLayout();
        tryVerify(() => rows.itemAtIndex(2) !== null);
        // S once, under A, the first recipe that links it.
        compare([0, 1, 2].map(i => findChild(rows.itemAtIndex(i), "chooserRowTitle").text), ["A", "S", "B"]);
        compare(findChild(rows.itemAtIndex(1), "chooserRowSubtitle").text, "10m prep · 25m cook · 4 srv");
        compare(findChild(rows.itemAtIndex(1), "chooserRowUsage").text, "Used in 1 other recipe");
        verify(!findChild(rows.itemAtIndex(0), "chooserRowUsage").visible);
        const confirm = findChild(body, "chooserConfirm");
        compare(confirm.text, "Delete (3)");
        for (let i = 0; i < 3; ++i)
            mouseClick(findChild(rows.itemAtIndex(i), "chooserRow"));
        compare(confirm.text, "Delete (0)");
        verify(!confirm.enabled);
        // Cancelling answers nothing: the action stops and the selection stays.
        mouseClick(findChild(body, "chooserCancel"));
        tryCompare(window.host, "shownSheet", null);
        compare(window.screen.view.selectedCount, 2);
        compare(window.screen.recipes.count, 4);
    }

    // An open sheet of the chooser kept the language it was opened in.
    function test_theChoosersSheetIsInTheLanguageShownAndFollowsIt() {
        const cookbook = addCookbook(["A", "S", "C"]);
        link(cookbook + "_1", cookbook + "_2");
        link(cookbook + "_3", cookbook + "_2");
        L10n.setLanguage("de");
        const window = open(cookbook, { "width": 1280 });
        window.screen.view.contextAction(cookbook + "_1", "select");
        window.screen.view.runBulk("delete");
        tryVerify(() => window.host.shownSheet !== null);
        const body = window.host.shownSheet.contentItem;
        compare(findChild(body, "chooserTitle").text, "Rezept und Unterrezepte löschen?");
        compare(findChild(body, "chooserCancel").text, "Abbrechen");
        const rows = findChild(body, "chooserRows");
        rows.forceLayout();
        tryVerify(() => rows.itemAtIndex(1) !== null);
        compare(findChild(rows.itemAtIndex(1), "chooserRowUsage").text, "Verwendet in 1 anderen Rezept");
        L10n.setLanguage("en");
        compare(findChild(body, "chooserTitle").text, "Delete recipe and sub-recipes?");
        compare(findChild(body, "chooserCancel").text, "Cancel");
        compare(findChild(rows.itemAtIndex(1), "chooserRowUsage").text, "Used in 1 other recipe");
        mouseClick(findChild(body, "chooserCancel"));
        tryCompare(window.host, "shownSheet", null);
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
