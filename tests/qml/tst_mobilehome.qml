import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The narrow home over the seeded library (libraryseed.cpp: the starter recipes in "starter", generated
// ones in "Weeknight Dinners", two meals planned for today in the evening) and over an empty cookbook,
// at the widths around the rail: what it places, how large, and where its controls lead.
TestCase {
    id: testCase

    readonly property var allSections: ["libraryChips", "nextSevenDays", "shoppingList", "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites", "browse", "cookbookShelf", "guidesTip", "backupReminder", "cookbookUpdates"]

    name: "MobileHome"
    when: windowShown

    HomeFixture {
        id: fixture
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property AppRouter router: null
            readonly property alias mobile: mobile

            visible: true
            height: 800

            HomeScreenModel {
                id: model

                services: App.home
            }

            MobileHome {
                id: mobile

                anchors.fill: parent
                router: window.router
                home: model
                cookbookId: model.cookbookId
                emptyView: Component {
                    HomeEmptyCookbook {
                        cookbookId: model.cookbookId
                    }
                }
            }
        }
    }

    function init() {
        fixture.hideSections([]);
        fixture.setShowSurpriseMe(true);
    }

    function cleanup() {
        TestData.execute("DELETE FROM meal_plans WHERE id NOT LIKE 'seed-%'");
        TestData.execute("DELETE FROM shopping_list_items");
        TestData.execute("DELETE FROM cookbooks WHERE id LIKE 'test-%'");
    }

    // A home at that width over the selected cookbook, its recipes, cookbooks and list arrived; the
    // router starts on "/".
    function shownHome(width) {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/");
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": width,
                "router": router
            });
        const home = window.mobile.home;
        tryVerify(() => home.status === HomeScreenModel.Ready && !home.recipesLoading);
        tryVerify(() => home.cookbooks.count > 0 && home.shopping.resolved);
        return window;
    }

    function named(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }

    // The sections as placed, top to bottom.
    function shownRows(mobile) {
        const rows = [];
        const column = named(mobile, "homeHeader").parent;
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i];
            if (child.objectName.startsWith("homeRow_") && child.row)
                rows.push(child.objectName.substring(8));
        }
        return rows;
    }

    // The cards a carousel shows, first to last.
    function cardsOf(carousel) {
        const row = named(carousel, "carouselRow");
        const cards = [];
        for (let i = 0; i < row.children.length; ++i) {
            const slot = row.children[i];
            if (slot.visible && slot.recipeId !== undefined)
                cards.push(slot.children[0]);
        }
        return cards;
    }

    function scrollTo(mobile, y) {
        mobile.scroll.contentY = y;
    }

    // Scrolls the home until the item is in the window, as a person would before tapping it.
    function reveal(mobile, item) {
        const scroll = mobile.scroll;
        const top = item.mapToItem(scroll.contentItem, 0, 0).y;
        scroll.contentY = Math.max(0, Math.min(top - 120, scroll.contentHeight - scroll.height));
        return item;
    }

    function test_theLayoutByWidth_data() {
        return [
            { "tag": "599", "width": 599, "inset": 16, "sideBySide": false, "card": 156, "cover": 112 },
            { "tag": "600", "width": 600, "inset": 24, "sideBySide": true, "card": 196, "cover": 132 },
            { "tag": "700", "width": 700, "inset": 24, "sideBySide": true, "card": 196, "cover": 132 },
            { "tag": "899", "width": 899, "inset": 24, "sideBySide": true, "card": 196, "cover": 132 }
        ];
    }

    function test_theLayoutByWidth(data) {
        const mobile = shownHome(data.width).mobile;
        compare(named(mobile, "homeSearch").x, data.inset);
        compare(named(mobile, "homeSearch").width, data.width - 2 * data.inset);
        const week = named(mobile, "homeWeekPanel");
        const shopping = named(mobile, "homeShoppingPanel");
        const inner = data.width - 2 * data.inset;
        compare(week.x, data.inset);
        if (data.sideBySide) {
            fuzzyCompare(week.width, (inner - 16) * 3 / 5, 0.01);
            fuzzyCompare(shopping.x, week.x + week.width + 16, 0.01);
            fuzzyCompare(shopping.x + shopping.width, data.width - data.inset, 0.01);
            compare(shopping.y, week.y);
            compare(shopping.height, week.height);
        } else {
            compare(week.width, inner);
            compare(shopping.x, data.inset);
            compare(shopping.width, inner);
            compare(shopping.y, week.y + week.height + 12);
        }
        const favourites = named(mobile, "homeFavorites");
        const cards = cardsOf(favourites);
        verify(cards.length > 0);
        compare(cards[0].width, data.card);
        compare(cards[0].height, 0.75 * data.card + 84);
        compare(named(mobile, "homeDinnerIdeas").cardWidth, data.card);
        compare(named(mobile, "shelfCover").width, data.cover);
        compare(named(mobile, "shelfCover").height, 4 * data.cover / 3);
    }

    function test_theSectionsShownAndLeftOut_data() {
        const every = ["libraryChips", "cookbookUpdates", "backupReminder", "panels", "guidesTip", "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites", "browse", "cookbookShelf", "edit"];
        return [
            { "tag": "all shown", "hidden": [], "rows": every, "message": false },
            { "tag": "two left out", "hidden": ["favorites", "browse"], "rows": every.filter(row => row !== "favorites" && row !== "browse"), "message": false },
            { "tag": "both panels hidden", "hidden": ["nextSevenDays", "shoppingList"], "rows": every.filter(row => row !== "panels"), "message": false },
            { "tag": "all but the chips", "hidden": testCase.allSections.filter(section => section !== "libraryChips"), "rows": ["libraryChips", "edit"], "message": false },
            { "tag": "all twelve", "hidden": testCase.allSections, "rows": ["edit"], "message": true }
        ];
    }

    function test_theSectionsShownAndLeftOut(data) {
        fixture.hideSections(data.hidden);
        const mobile = shownHome(599).mobile;
        tryCompare(mobile.home, "mobileRows", data.rows);
        compare(shownRows(mobile), data.rows);
        const edit = named(mobile, "homeRow_edit").row;
        compare(edit.allHidden, data.message);
        compare(edit.topInset, data.message ? 48 : 24);
        compare(findChild(mobile, "homeChipAllRecipes") !== null, data.rows.indexOf("libraryChips") >= 0);
    }

    function test_aHiddenShoppingListLeavesTheWeekPanelAcrossTheWidth_data() {
        return [{ "tag": "without the rail", "width": 599, "inset": 16 }, { "tag": "with the rail", "width": 700, "inset": 24 }];
    }

    function test_aHiddenShoppingListLeavesTheWeekPanelAcrossTheWidth(data) {
        fixture.hideSections(["shoppingList"]);
        const mobile = shownHome(data.width).mobile;
        tryVerify(() => !mobile.home.showsShopping);
        const week = named(mobile, "homeWeekPanel");
        compare(week.x, data.inset);
        compare(week.width, data.width - 2 * data.inset);
        verify(!named(mobile, "homeShoppingPanel").visible);
    }

    function test_theAddButtonShrinksDownwardAndExtendsUpward() {
        const mobile = shownHome(599).mobile;
        const fab = named(mobile, "homeAddFab");
        verify(fab.visible);
        compare(fab.label, "Add Recipe");
        verify(mobile.scroll.contentHeight > mobile.height + 200);
        // Each step: where the column is scrolled to, and the button's form after it.
        const steps = [
            [30, true],   // down, but still near the top
            [100, false], // down past 40
            [90, true],   // up by any amount
            [150, false],
            [20, true],   // up, below 40
            [35, true]    // down, still below 40
        ];
        for (const [offset, extended] of steps) {
            scrollTo(mobile, offset);
            compare(fab.extended, extended, "at " + offset);
        }
    }

    function test_theHeaderGreetsAndCountsTheCookbook() {
        const mobile = shownHome(599).mobile;
        const greeting = named(mobile, "homeGreeting");
        verify(["Good morning", "Good afternoon", "Good evening"].indexOf(greeting.text) >= 0, greeting.text);
        compare(greeting.lineCount, 1);
        compare(named(mobile, "homeCookbookName").text, mobile.home.cookbookName);
        const count = named(mobile, "homeRecipeCount");
        verify(count.visible);
        compare(count.text, " · " + L10n.countRecipes(mobile.home.recipeCount));
    }

    function test_theCravingButtonShowsWithItsSetting_data() {
        return [{ "tag": "on", "show": true }, { "tag": "off", "show": false }];
    }

    function test_theCravingButtonShowsWithItsSetting(data) {
        fixture.setShowSurpriseMe(data.show);
        const window = shownHome(599);
        const craving = named(window.mobile, "homeCravingButton");
        tryCompare(craving, "visible", data.show);
        if (!data.show)
            return;
        compare(craving.width, 44);
        compare(craving.height, 44);
        compare(named(craving, "toolTip").text, "What are you craving?");
        mouseClick(craving);
        compare(window.router.location, "/craving");
    }

    function test_anEmptyCookbookShowsTheHeaderAndTheEmptyView() {
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES ('test-empty', 'Empty Shelf')");
        const window = shownHome(599);
        const mobile = window.mobile;
        tryVerify(() => mobile.home.cookbooks.count >= 3);
        mobile.home.selectCookbook("test-empty");
        tryCompare(mobile.home, "cookbookId", "test-empty");
        tryVerify(() => !mobile.home.recipesLoading && mobile.home.recipeCount === 0);
        compare(named(mobile, "homeCookbookName").text, "Empty Shelf");
        verify(!named(mobile, "homeRecipeCount").visible);
        verify(named(mobile, "homeEmptyView").item !== null);
        compare(shownRows(mobile), []);
        verify(!named(mobile, "homeAddFab").visible);
        verify(!named(mobile, "homeCravingButton").visible);
        mobile.home.selectCookbook("starter");
        tryCompare(mobile.home, "cookbookId", "starter");
    }

    function test_theLibraryChipsCountAndOpenTheirScreens_data() {
        return [
            { "tag": "all recipes", "chip": "homeChipAllRecipes", "label": "All recipes", "count": "recipeCount", "route": "/recipes" },
            { "tag": "favourites", "chip": "homeChipFavorites", "label": "Favorites", "count": "favoriteCount", "route": "/recipes/favorites" },
            { "tag": "cookbooks", "chip": "homeChipCookbooks", "label": "Cookbooks", "count": "cookbookCount", "route": "/cookbooks" }
        ];
    }

    function test_theLibraryChipsCountAndOpenTheirScreens(data) {
        const window = shownHome(599);
        const chip = named(window.mobile, data.chip);
        compare(chip.height, 40);
        compare(chip.label, data.label);
        verify(window.mobile.home[data.count] > 0);
        compare(chip.count, window.mobile.home[data.count]);
        verify(named(chip, "chipCount").visible);
        mouseClick(chip);
        compare(window.router.location, data.route);
    }

    // Favourites exactly that many recipes, of both cookbooks.
    function favourite(count) {
        TestData.execute("UPDATE recipes SET is_favorite = 0");
        TestData.execute("UPDATE recipes SET is_favorite = 1 WHERE id IN (SELECT id FROM recipes ORDER BY id LIMIT ?)", [count]);
    }

    function test_theFavouritesShowTwelveCardsAtMostAndAlwaysSeeAll_data() {
        return [{ "tag": "20", "favourites": 20, "cards": 12 }, { "tag": "3", "favourites": 3, "cards": 3 }];
    }

    function test_theFavouritesShowTwelveCardsAtMostAndAlwaysSeeAll(data) {
        const before = TestData.query("SELECT id FROM recipes WHERE is_favorite = 1").map(row => row.id);
        verify(TestData.query("SELECT COUNT(*) AS n FROM recipes")[0].n >= 20);
        favourite(data.favourites);
        const window = shownHome(599);
        const favourites = named(window.mobile, "homeFavorites");
        tryCompare(window.mobile.home, "favoriteCount", data.favourites);
        tryVerify(() => cardsOf(favourites).length === data.cards, 5000, "cards of " + data.tag);
        const seeAll = named(favourites, "sectionTitleAction");
        verify(seeAll.visible);
        compare(seeAll.text, "See all");
        mouseClick(reveal(window.mobile, seeAll));
        compare(window.router.location, "/recipes/favorites");
        TestData.execute("UPDATE recipes SET is_favorite = 0");
        for (const id of before)
            TestData.execute("UPDATE recipes SET is_favorite = 1 WHERE id = ?", [id]);
    }

    function test_jumpBackInMarksThePinnedRecipes() {
        const window = shownHome(599);
        const jump = named(window.mobile, "homeJumpBackIn");
        tryVerify(() => window.mobile.home.jumpBackIn.count > 0);
        const cards = cardsOf(jump);
        const pinned = TestData.query("SELECT id FROM recipes WHERE is_pinned = 1 AND cookbook_id = 'starter'").map(row => row.id);
        verify(pinned.length > 0);
        let marked = 0;
        for (const card of cards) {
            const isPinned = pinned.indexOf(card.recipeId) >= 0;
            compare(card.badgeIcon, isPinned ? "push_pin" : "", card.recipeId);
            compare(card.badgeLabel, isPinned ? "Pinned" : "", card.recipeId);
            marked += isPinned ? 1 : 0;
        }
        verify(marked > 0);
        mouseClick(reveal(window.mobile, named(jump, "sectionTitleAction")));
        compare(window.router.location, "/recipes/quick-access");
    }

    function test_aCardOpensItsRecipe() {
        const window = shownHome(599);
        const card = cardsOf(named(window.mobile, "homeFavorites"))[0];
        mouseClick(reveal(window.mobile, card));
        compare(window.router.location, "/recipe/" + card.recipeId);
    }

    function test_theShelfSelectsStoresAndOpensAllRecipes() {
        const window = shownHome(599);
        const tiles = named(window.mobile, "shelfTiles").contentItem.children[0].children;
        let weeknight = null;
        for (let i = 0; i < tiles.length; ++i) {
            const tile = tiles[i];
            if (tile.cookbookId === "weeknight")
                weeknight = tile;
            if (tile.cookbookId === "starter")
                compare(named(tile, "coverFrame").border.width, 2);
        }
        verify(weeknight);
        compare(named(weeknight, "coverFrame").border.width, 1);
        verify(named(window.mobile, "shelfNewCookbook").visible);
        fixture.forgetStoredCookbook();
        mouseClick(reveal(window.mobile, weeknight));
        compare(window.router.location, "/recipes");
        compare(fixture.storedCookbook(), "weeknight");
        tryCompare(window.mobile.home, "cookbookId", "weeknight");
        window.mobile.home.selectCookbook("starter");
        tryCompare(window.mobile.home, "cookbookId", "starter");
    }

    function test_aBrowseChipOpensTheCookbooksRecipesOfItsEntry() {
        const window = shownHome(599);
        const mobile = window.mobile;
        tryVerify(() => mobile.home.mobileCourses.count > 0);
        const chip = named(named(mobile, "browseCourses"), "homeBrowseChip");
        verify(chip.count > 0);
        verify(chip.emoji.length > 0);
        mouseClick(reveal(mobile, chip));
        verify(window.router.location.startsWith("/recipes?cookbook=starter&course="), window.router.location);
        verify(window.router.location.indexOf("&title=") > 0, window.router.location);
        window.router.go("/");
        mouseClick(reveal(mobile, named(named(mobile, "browseCoursesTitle"), "sectionTitleAction")));
        compare(window.router.location, "/courses");
    }

    function openPicker(mobile) {
        // On a busy machine the header may still be laid out: a press before that misses the switcher.
        const switcher = named(mobile, "homeCookbookSwitcher");
        tryVerify(() => switcher.visible && switcher.width > 0 && switcher.height > 0);
        mouseClick(switcher);
        const picker = named(mobile, "homeHeader").picker;
        tryVerify(() => picker.sheet !== null && picker.sheet.opened);
        return picker;
    }

    function pickerRows(picker) {
        const list = named(picker.sheet.contentItem, "pickerCookbooks");
        list.forceLayout();
        const rows = [];
        for (let i = 0; i < list.count; ++i)
            rows.push(list.itemAtIndex(i));
        return rows;
    }

    function test_thePickerListsTheCookbooksWithTheSelectedOneChecked() {
        const mobile = shownHome(599).mobile;
        const picker = openPicker(mobile);
        const rows = pickerRows(picker);
        compare(rows.length, mobile.home.cookbookCount);
        for (const row of rows) {
            const cover = named(row, "pickerCover");
            compare(cover.width, 36);
            compare(cover.height, 48);
            const selected = row.modelData.cookbookId === mobile.home.cookbookId;
            compare(named(row, "pickerCheck").visible, selected, row.modelData.name);
            compare(named(row, "pickerName").font.bold, selected, row.modelData.name);
            compare(named(row, "pickerEdit").tooltip, "Edit");
        }
        verify(picker.sheet.contentItem.height <= 0.8 * mobile.Responsive.height + 0.5);
    }

    function test_thePickersActionsOpenTheirScreens_data() {
        return [
            { "tag": "manage", "control": "pickerManage", "route": "/cookbooks" },
            { "tag": "new cookbook", "control": "pickerNewCookbook", "route": "/cookbook/new/edit" },
            { "tag": "barcode", "control": "pickerScanBarcode", "route": "/cookbooks/add-book" },
            { "tag": "edit", "control": "pickerEdit", "route": "/cookbook/starter/edit" }
        ];
    }

    function test_thePickersActionsOpenTheirScreens(data) {
        const window = shownHome(599);
        const picker = openPicker(window.mobile);
        const body = picker.sheet.contentItem;
        let control = named(body, data.control);
        if (data.tag === "edit")
            control = named(pickerRows(picker).find(row => row.modelData.cookbookId === "starter"), "pickerEdit");
        mouseClick(control);
        tryCompare(window.router, "location", data.route);
        tryCompare(picker, "sheet", null);
    }

    function test_tappingTheSelectedCookbookStoresItAgainAndCloses() {
        const window = shownHome(599);
        const picker = openPicker(window.mobile);
        fixture.forgetStoredCookbook();
        mouseClick(pickerRows(picker).find(row => row.modelData.cookbookId === "starter"));
        tryCompare(picker, "sheet", null);
        compare(fixture.storedCookbook(), "starter");
        compare(window.mobile.home.cookbookId, "starter");
        compare(window.router.location, "/");
    }

    function test_aCookbookAddedWhileThePickerIsOpenShowsTheNextTime() {
        const mobile = shownHome(599).mobile;
        const picker = openPicker(mobile);
        const before = pickerRows(picker).length;
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES ('test-late', 'Late Arrivals')");
        tryCompare(mobile.home, "cookbookCount", before + 1);
        compare(pickerRows(picker).length, before);
        picker.sheet.close();
        tryCompare(picker, "sheet", null);
        const again = openPicker(mobile);
        compare(pickerRows(again).length, before + 1);
        again.sheet.close();
    }
}
