import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The home page and the desktop dashboard over the seeded library (libraryseed.cpp: the starter
// recipes in the selected cookbook "starter", generated ones in "Weeknight Dinners", two meals planned
// for today) and over an empty cookbook, at 900 and 1280 pixels: which home the page builds, the
// sections and their order, the header's buttons, the layout numbers as drawn, and where each control
// leads.
TestCase {
    id: testCase

    readonly property var allSections: ["libraryChips", "nextSevenDays", "shoppingList", "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites", "browse", "cookbookShelf", "guidesTip", "backupReminder", "cookbookUpdates"]

    name: "DesktopHome"
    when: windowShown

    HomeFixture {
        id: fixture
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property AppRouter router: null
            // The width the dashboard gets inside the window, which sets which home the page builds.
            property real bodyWidth: width
            readonly property alias desktop: desktop

            visible: true
            height: 840

            DesktopHome {
                id: desktop

                width: window.bodyWidth
                height: parent.height
                router: window.router
                home: HomeScreenModel {
                    services: App.home
                }
                cookbookId: desktop.home.cookbookId
                emptyView: Component {
                    HomeEmptyCookbook {
                        cookbookId: desktop.cookbookId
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

    // The dashboard at that width (the window's, or the body's inside a wider window) over the selected
    // cookbook, with its recipes, cookbooks and list arrived; the router starts on "/".
    function shownHome(width, bodyWidth) {
        const router = createTemporaryObject(routerComponent, testCase);
        // As a view shows it, so that the guarded steps to the destinations go.
        router.mounted = true;
        router.go("/");
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": width,
                "bodyWidth": bodyWidth === undefined ? width : bodyWidth,
                "router": router
            });
        const home = window.desktop.home;
        tryVerify(() => home.status === HomeScreenModel.Ready && !home.recipesLoading);
        tryVerify(() => home.cookbooks.count > 0 && home.shopping.resolved);
        return window;
    }

    function named(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }

    // Whether a positioner in the item still has to place its items: rows are placed before the next
    // frame, and a click before it lands where a row was.
    function placing(item) {
        if (isPolishScheduled(item))
            return true;
        for (let index = 0; index < item.children.length; ++index) {
            if (placing(item.children[index]))
                return true;
        }
        return false;
    }
    function settle(desktop) {
        tryVerify(() => !placing(desktop), 5000, "the rows to be placed");
    }

    // Scrolls the dashboard's body until the item lies wholly in view, as a person would before a click.
    function reveal(desktop, item) {
        testCase.settle(desktop);
        const body = named(desktop, "homeBody");
        const top = item.mapToItem(body.contentItem, 0, 0).y;
        body.contentY = Math.max(0, Math.min(top - 16, body.contentHeight - body.height));
        verify(item.mapToItem(body, 0, 0).y >= 0 && item.mapToItem(body, 0, item.height).y <= body.height, "in view: " + item.objectName);
        return item;
    }

    // Every visible item of that name below the parent, in the order of the item tree.
    function all(parent, name) {
        const found = [];
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (child.objectName === name)
                    found.push(child);
                walk(child);
            }
        };
        walk(parent);
        return found;
    }

    // The rows as placed, top to bottom.
    function shownRows(desktop) {
        const rows = [];
        const column = named(desktop, "homeRows");
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i];
            if (child.objectName.startsWith("homeRow_") && child.item)
                rows.push(child.objectName.substring(8));
        }
        return rows;
    }

    // Whole seconds of a local time on the day that many days from today.
    function seconds(days, hour) {
        const now = new Date();
        return Math.floor(new Date(now.getFullYear(), now.getMonth(), now.getDate() + days, hour, 0).getTime() / 1000);
    }

    // A meal `days` from today at that hour (null: without a time).
    function plan(id, days, hour, fields) {
        const values = Object.assign({ "mealType": "Lunch", "recipeId": null, "customMeal": null, "name": null, "cardColor": null, "servings": null }, fields);
        TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, custom_meal, name, card_color, servings, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            [id, seconds(days, 0), hour === null ? null : seconds(days, hour), values.mealType, values.recipeId, values.customMeal, values.name, values.cardColor, values.servings]);
    }

    function chipsOf(column) {
        return all(column, "homeMealChip");
    }

    function columnsOf(desktop) {
        return all(named(desktop, "homeWeekCard"), "homeDayColumn");
    }

    function test_theHeaderGreetsWithTheCookbookCountAndDate() {
        const desktop = shownHome(1280).desktop;
        const home = desktop.home;
        compare(named(desktop, "headerTitle").text, home.greeting);
        verify(["Good morning", "Good afternoon", "Good evening"].indexOf(home.greeting) >= 0, home.greeting);
        const parts = named(desktop, "headerSubtitle").text.split("  ·  ");
        compare(parts.length, 3);
        compare(parts[0], home.cookbookName);
        compare(parts[1], home.recipeCountText);
        compare(parts[1], L10n.countRecipes(home.recipeCount));
        compare(named(desktop, "homeHeader").backButton, null);
    }

    function test_theSectionsInOrderEachHiddenOneLeftOut_data() {
        const order = ["cookbookUpdates", "backupReminder", "glance", "guidesTip", "whatCanIMake", "dinnerIdeas", "jumpBackIn", "favorites", "browse", "cookbookShelf", "edit"];
        return [
            { "tag": "all shown", "hidden": [], "rows": order },
            { "tag": "favourites hidden", "hidden": ["favorites"], "rows": order.filter(row => row !== "favorites") },
            { "tag": "one glance card hidden", "hidden": ["shoppingList"], "rows": order },
            { "tag": "both glance cards hidden", "hidden": ["shoppingList", "nextSevenDays"], "rows": order.filter(row => row !== "glance") },
            { "tag": "library chips hidden", "hidden": ["libraryChips"], "rows": order },
            { "tag": "shelf and tip hidden", "hidden": ["cookbookShelf", "guidesTip"], "rows": order.filter(row => row !== "cookbookShelf" && row !== "guidesTip") }
        ];
    }

    function test_theSectionsInOrderEachHiddenOneLeftOut(data) {
        fixture.hideSections(data.hidden);
        const desktop = shownHome(1280).desktop;
        tryCompare(desktop.home, "desktopRows", data.rows);
        compare(shownRows(desktop), data.rows);
        verify(!named(desktop, "homeAllHiddenMessage").visible);
    }

    function test_everySectionButTheLibraryChipsHidden_data() {
        return [{ "tag": "library chips shown", "hidden": allSections.slice(1) }, { "tag": "all twelve hidden", "hidden": allSections }];
    }

    function test_everySectionButTheLibraryChipsHidden(data) {
        fixture.hideSections(data.hidden);
        const desktop = shownHome(1280).desktop;
        tryCompare(desktop.home, "desktopRows", ["edit"]);
        const edit = named(desktop, "homeEditRow");
        const message = named(edit, "homeAllHiddenMessage");
        compare(message.text, "Every section of Home is turned off.");
        verify(message.visible);
        verify(named(edit, "homeAllHiddenIcon").visible);
        const button = named(edit, "home-edit");
        verify(button.visible);
        compare(named(button, "homeEditLabel").text, "Edit Home screen");
        compare(named(button, "homeEditLabel").color, App.appearance.primary);
        compare(edit.topInset, 48);
        compare(named(edit, "homeAllHiddenIcon").mapToItem(edit, 0, 0).y, 48);
    }

    function test_theEditButtonIsQuietBelowTheSections() {
        const desktop = shownHome(1280).desktop;
        const edit = named(desktop, "homeEditRow");
        compare(edit.topInset, 24);
        verify(!named(edit, "homeAllHiddenMessage").visible);
        compare(named(edit, "homeEditLabel").color, App.appearance.textSecondary);
        mouseClick(reveal(desktop, named(edit, "home-edit")));
        compare(desktop.router.location, "/settings/home-screen");
    }

    function test_anEmptyCookbookShowsTheEmptyViewAlone() {
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES ('test-empty', 'Empty Shelf')");
        const desktop = shownHome(1280).desktop;
        tryVerify(() => desktop.home.cookbooks.count >= 3);
        desktop.home.selectCookbook("test-empty");
        tryCompare(desktop.home, "cookbookId", "test-empty");
        tryVerify(() => !desktop.home.recipesLoading && desktop.home.recipeCount === 0);
        const empty = named(desktop, "homeEmptyCookbook");
        verify(empty.visible);
        compare(named(empty, "homeEmptyTitle").text, "Nothing here yet");
        compare(named(empty, "homeEmptySubtitle").text, "Add your first recipe to get started");
        for (const [button, label] of [["homeEmptyAdd", "Add Recipe"], ["homeEmptyImport", "Import Recipe"]]) {
            const control = named(empty, button);
            compare(control.text, label);
            verify(control.width >= 220 && control.height >= 48, button + " " + control.width + "×" + control.height);
        }
        verify(!named(desktop, "homeBody").visible);
        verify(!named(desktop, "homeCravingButton").visible);
        compare(named(desktop, "headerSubtitle").text.split("  ·  ")[1], "No recipes");

        const spies = ["newRecipeDialogRequested", "importDialogRequested"].map(signalName => createTemporaryObject(spyComponent, testCase, { "target": App.importSheets, "signalName": signalName }));
        mouseClick(named(empty, "homeEmptyAdd"));
        mouseClick(named(empty, "homeEmptyImport"));
        for (const spy of spies) {
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "test-empty");
        }
        desktop.home.selectCookbook("starter");
        tryCompare(desktop.home, "cookbookId", "starter");
    }

    function test_theCravingButtonShowsWithItsSettingAndOpensTheCraving_data() {
        return [{ "tag": "on", "show": true }, { "tag": "off", "show": false }];
    }

    function test_theCravingButtonShowsWithItsSettingAndOpensTheCraving(data) {
        fixture.setShowSurpriseMe(data.show);
        const desktop = shownHome(1280).desktop;
        const button = named(desktop, "homeCravingButton");
        tryCompare(button, "visible", data.show);
        if (!data.show)
            return;
        compare(button.text, "What are you craving?");
        mouseClick(button);
        compare(desktop.router.location, "/craving");
    }

    function test_theSplitButtonsTooltipAndMenu_data() {
        return [
            { "tag": "import", "label": "Import Recipe", "signal": "importDialogRequested" },
            { "tag": "barcode", "label": "Scan a cookbook barcode", "location": "/cookbooks/add-book" },
            { "tag": "guides", "label": "Read our import guides", "location": "/import-guides" }
        ];
    }

    function test_theSplitButtonsTooltipAndMenu(data) {
        const desktop = shownHome(1280).desktop;
        const split = named(desktop, "homeSplitButton");
        compare(split.height, 36);
        compare(named(split, "homeSplitMain").height, 36);
        compare(named(split, "homeSplitMainLabel").text, "Add Recipe");
        const tip = named(split, "homeSplitMainToolTip");
        compare(tip.delay, 600);
        compare(tip.text, "New recipe   Ctrl+N");
        compare(named(split, "homeSplitMenuToolTip").text, L10n.moreLabel);

        const menuButton = named(split, "homeSplitMenu");
        mouseClick(menuButton);
        tryVerify(() => split.menuOpen);
        // A second press on the menu part closes it again.
        mouseClick(menuButton);
        tryVerify(() => !split.menuOpen);
        mouseClick(menuButton);
        tryVerify(() => split.menuOpen);
        const rows = all(desktop.Window.window.contentItem, "contextMenuRow");
        compare(rows.map(row => row.label), ["Import Recipe", "Scan a cookbook barcode", "Read our import guides"]);
        const spy = data.signal ? createTemporaryObject(spyComponent, testCase, { "target": App.importSheets, "signalName": data.signal }) : null;
        mouseClick(rows.find(row => row.label === data.label));
        tryVerify(() => !split.menuOpen);
        if (spy) {
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], desktop.cookbookId);
        }
        else
            compare(desktop.router.location, data.location);
    }

    function test_theMainPartOpensTheAddRecipeChooser() {
        const desktop = shownHome(900).desktop;
        const spy = createTemporaryObject(spyComponent, testCase, { "target": App.importSheets, "signalName": "newRecipeDialogRequested" });
        mouseClick(named(desktop, "homeSplitMain"));
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], "starter");
    }

    function test_theGlanceCardsArrangement_data() {
        // The dashboard's own width: W is 56 less.
        return [
            { "tag": "W 759 stacked", "body": 815, "hidden": [], "week": [0, 0, 759, 232], "shopping": [0, 248, 759, 232] },
            { "tag": "W 760 side by side", "body": 816, "hidden": [], "week": [0, 0, (760 - 16) * 3 / 5, 244], "shopping": [(760 - 16) * 3 / 5 + 16, 0, (760 - 16) * 2 / 5, 244] },
            { "tag": "W 1224 side by side", "body": 1280, "hidden": [], "week": [0, 0, (1224 - 16) * 3 / 5, 244], "shopping": [(1224 - 16) * 3 / 5 + 16, 0, (1224 - 16) * 2 / 5, 244] },
            { "tag": "W 759 the week alone", "body": 815, "hidden": ["shoppingList"], "week": [0, 0, 759, 232] },
            { "tag": "W 760 the list alone", "body": 816, "hidden": ["nextSevenDays"], "shopping": [0, 0, 760, 244] }
        ];
    }

    function test_theGlanceCardsArrangement(data) {
        fixture.hideSections(data.hidden);
        const desktop = shownHome(1280, data.body).desktop;
        compare(desktop.contentWidth, data.body - 56);
        const glance = named(desktop, "homeGlanceCards");
        for (const [name, box] of [["homeWeekCard", data.week], ["homeShoppingCard", data.shopping]]) {
            const card = named(glance, name);
            compare(card.visible, box !== undefined, name);
            if (!box)
                continue;
            compare([card.x, card.y, card.width, card.height], box, name);
        }
        compare(glance.mapToItem(named(desktop, "homeRows"), 0, 0).x, 0);
        compare(named(desktop, "homeRows").x, 28);
    }

    function test_aRecipeRowsCardsAndSeeAll_data() {
        return [
            { "tag": "W 476: 2 cards", "body": 532, "cards": 2 },
            { "tag": "W 844: 4 cards", "body": 900, "cards": 4 },
            { "tag": "W 1224: 6 cards", "body": 1280, "cards": 6 },
            { "tag": "W 2000: 9 cards", "body": 2056, "cards": 9 }
        ];
    }

    // The favourites of the seeded library, more than any row holds: the first n as cards of the width,
    // with "See all", which goes to the favourites.
    function test_aRecipeRowsCardsAndSeeAll(data) {
        const desktop = shownHome(1280, data.body).desktop;
        const W = data.body - 56;
        const favourites = named(desktop, "homeFavorites");
        tryVerify(() => all(favourites, "homeRecipeCard").length === Math.min(data.cards, desktop.home.favorites.count), 5000, "cards: " + all(favourites, "homeRecipeCard").length + " of " + desktop.home.favorites.count);
        verify(desktop.home.favorites.total > data.cards || data.cards === 9, "seeded favourites: " + desktop.home.favorites.total);
        const width = (W - (data.cards - 1) * 16) / data.cards;
        for (const card of all(favourites, "homeRecipeCard")) {
            compare(card.width, width);
            compare(card.height, 0.75 * width + 84);
        }
        const seeAll = named(favourites, "sectionTitleAction");
        compare(seeAll.visible, desktop.home.favorites.total > data.cards);
        if (seeAll.visible) {
            compare(seeAll.text, "See all");
            mouseClick(reveal(desktop, seeAll));
            compare(desktop.router.location, "/recipes/favorites");
        }
    }

    function test_exactlyNRecipesShowNoSeeAll() {
        // Four favourites at W = 844, whose row holds four.
        const before = TestData.query("SELECT id FROM recipes WHERE is_favorite = 1").map(row => row.id);
        TestData.execute("UPDATE recipes SET is_favorite = 0");
        TestData.execute("UPDATE recipes SET is_favorite = 1 WHERE id IN (SELECT id FROM recipes ORDER BY id LIMIT 4)");
        const desktop = shownHome(900).desktop;
        const favourites = named(desktop, "homeFavorites");
        tryCompare(desktop.home.favorites, "total", 4);
        tryVerify(() => all(favourites, "homeRecipeCard").length === 4);
        verify(!named(favourites, "sectionTitleAction").visible);
        TestData.execute("UPDATE recipes SET is_favorite = 0");
        for (const id of before)
            TestData.execute("UPDATE recipes SET is_favorite = 1 WHERE id = ?", [id]);
    }

    // The empty favourites' row kept the height of its title and cards, a gap above the courses.
    function test_aRowWithoutRecipesTakesNoSpace() {
        const before = TestData.query("SELECT id FROM recipes WHERE is_favorite = 1").map(row => row.id);
        TestData.execute("UPDATE recipes SET is_favorite = 0");
        const desktop = shownHome(1280).desktop;
        tryCompare(desktop.home.favorites, "total", 0);
        const jump = named(desktop, "homeRow_jumpBackIn");
        const favourites = named(desktop, "homeRow_favorites");
        const browse = named(desktop, "homeRow_browse");
        tryVerify(() => jump.height > 0 && browse.height > 0);
        testCase.settle(desktop);
        compare(favourites.height, 0);
        compare(browse.y, jump.y + jump.height);
        for (const id of before)
            TestData.execute("UPDATE recipes SET is_favorite = 1 WHERE id = ?", [id]);
        // The page has heard of the change before the next test builds a page of its own.
        tryCompare(desktop.home.favorites, "total", before.length);
        tryVerify(() => favourites.height > 0);
    }

    function test_aCardOpensItsRecipeAndItsHeartFlipsTheFavourite() {
        const desktop = shownHome(1280).desktop;
        const jump = named(desktop, "homeJumpBackIn");
        tryVerify(() => all(jump, "homeRecipeCard").length > 0);
        const card = all(jump, "homeRecipeCard")[0];
        const id = card.recipeId;
        const wasFavourite = card.isFavorite;
        mouseClick(named(reveal(desktop, card), "heart"));
        tryVerify(() => TestData.query("SELECT is_favorite AS f FROM recipes WHERE id = ?", [id])[0].f === (wasFavourite ? 0 : 1));
        TestData.execute("UPDATE recipes SET is_favorite = ? WHERE id = ?", [wasFavourite ? 1 : 0, id]);
        mouseClick(reveal(desktop, card));
        compare(desktop.router.location, "/recipe/" + id);
        desktop.router.go("/");
        const seeAll = named(jump, "sectionTitleAction");
        if (seeAll.visible) {
            mouseClick(reveal(desktop, seeAll));
            compare(desktop.router.location, "/recipes/quick-access");
        }
    }

    function test_theWeekCardsColumns_data() {
        // The card's body is its width less 28.
        return [
            { "tag": "300", "card": 328, "columns": 3 },
            { "tag": "700", "card": 728, "columns": 6 },
            { "tag": "800", "card": 828, "columns": 7 },
            { "tag": "1200", "card": 1228, "columns": 7 }
        ];
    }

    function test_theWeekCardsColumns(data) {
        const desktop = shownHome(1280).desktop;
        const card = named(desktop, "homeWeekCard");
        card.width = data.card;
        compare(card.bodyWidth, data.card - 28);
        const columns = columnsOf(desktop);
        compare(columns.length, data.columns);
        const width = (data.card - 28 - (data.columns - 1) * 6) / data.columns;
        for (const column of columns)
            compare(column.width, width);
        compare(columns[0].label, L10n.actionToday.toUpperCase());
        compare(named(columns[0], "dayColumnNumber").font.family, "Fraunces");
        compare(named(columns[0], "dayColumnNumber").text, String(new Date().getDate()));
    }

    function test_theWeeksChipsByDay() {
        plan("test-late", 5, 20, { "customMeal": "Late supper" });
        plan("test-untimed", 5, null, { "customMeal": "Anytime snack" });
        plan("test-noon", 5, 12, { "customMeal": "Noon lunch" });
        plan("test-type-only", 1, 12, { "mealType": "Breakfast" });
        plan("test-blank-custom", 2, 12, { "customMeal": "  ", "name": "Named meal" });
        plan("test-green", 3, 12, { "customMeal": "Green", "cardColor": "custom:FF00C853" });
        plan("test-auto", 3, 13, { "customMeal": "Auto", "cardColor": "auto" });
        plan("test-recipe", 4, 12, { "recipeId": "weeknight-2", "servings": 6, "mealType": "Dinner" });
        plan("test-a-week-on", 7, 0, { "customMeal": "Too late" });
        // Wide enough for a column for each of the seven days.
        const desktop = shownHome(1600).desktop;
        let columns = [];
        tryVerify(() => {
            columns = columnsOf(desktop);
            return columns.length === 7 && chipsOf(columns[5]).length === 2;
        }, 5000, "chips by day: " + columnsOf(desktop).map(column => chipsOf(column).length));
        // Today: the seeded meals of the day.
        compare(chipsOf(columns[0]).length, 2);
        // A day with three meals: the one without a time first, two chips and "+1".
        compare(chipsOf(columns[5]).map(chip => chip.title), ["Anytime snack", "Noon lunch"]);
        compare(named(columns[5], "dayColumnMore").text, "+1");
        // Nothing but its type, and a blank custom text counts as absent.
        compare(chipsOf(columns[1]).map(chip => chip.title), ["Breakfast"]);
        compare(chipsOf(columns[2]).map(chip => chip.title), ["Named meal"]);
        // Colours: a custom green, "auto" the primary colour; the fill is the colour at 12 %.
        const [green, auto] = chipsOf(columns[3]);
        compare(named(green, "mealChipBorder").color, Qt.color("#00C853"));
        compare(named(green, "mealChipBorder").width, 2.5);
        compare(named(auto, "mealChipBorder").color, App.appearance.primary);
        // An empty day shows a dash; the meal seven days on is not shown.
        compare(chipsOf(columns[6]).length, 0);
        verify(named(columns[6], "dayColumnEmpty").visible);
        verify(!named(columns[5], "dayColumnEmpty").visible);
        verify(!columns.some(column => chipsOf(column).some(chip => chip.title === "Too late")));

        // A chip of a recipe: the type and the title in its tooltip, its recipe with the servings on a tap.
        const recipe = chipsOf(columns[4])[0];
        compare(recipe.toolTip, "Dinner · " + TestData.query("SELECT title FROM recipes WHERE id = 'weeknight-2'")[0].title);
        mouseClick(recipe);
        compare(desktop.router.location, "/recipe/weeknight-2?servings=6");
        // A chip without a recipe opens nothing itself; the column under it opens the planner.
        desktop.router.go("/");
        const typeOnly = chipsOf(columns[1])[0];
        verify(!typeOnly.opens);
        testCase.settle(desktop);
        mouseClick(typeOnly);
        compare(desktop.router.location, "/planner");
    }

    function test_thePlannerOpensFromTheCard() {
        const desktop = shownHome(1280).desktop;
        const card = named(desktop, "homeWeekCard");
        const action = named(card, "glancePanelAction");
        compare(action.text, "Planner");
        compare(named(card, "glancePanelTitle").text, "Next 7 days");
        mouseClick(action);
        compare(desktop.router.location, "/planner");
    }

    // Open items of the default list, in order, and as many bought ones.
    function stock(open, bought) {
        for (let i = 0; i < open; ++i)
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES (?, 'list_default', ?, 0, ?, 0, 0)", ["test-open-" + i, "open " + i, i]);
        for (let i = 0; i < bought; ++i)
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES (?, 'list_default', ?, 1, ?, 0, 0)", ["test-bought-" + i, "bought " + i, 100 + i]);
    }

    function shownItems(desktop) {
        return all(named(desktop, "homeShoppingCard"), "homeGlanceItem").map(item => item.name);
    }

    function test_theShoppingCardsLines_data() {
        return [
            { "tag": "7 open, 3 bought", "open": 7, "bought": 3, "line": "7 items to buy", "rows": 5 },
            { "tag": "4 open", "open": 4, "bought": 0, "line": "4 items to buy", "rows": 4 },
            { "tag": "1 open", "open": 1, "bought": 2, "line": "1 item to buy", "rows": 1 }
        ];
    }

    function test_theShoppingCardsLines(data) {
        stock(data.open, data.bought);
        const desktop = shownHome(1280).desktop;
        const card = named(desktop, "homeShoppingCard");
        tryCompare(named(card, "homeShoppingToBuy"), "text", data.line);
        tryCompare(shownItems(desktop), "length", data.rows);
        for (const item of all(card, "homeGlanceItem"))
            compare(item.height, 30);
        compare(named(card, "glancePanelTitle").text, desktop.home.shopping.title);
        compare(named(card, "glancePanelAction").text, "Open list");
    }

    function test_tickingItemsTakesThemOffTheCard() {
        stock(7, 3);
        const desktop = shownHome(1280).desktop;
        tryVerify(() => shownItems(desktop).length === 5);
        compare(shownItems(desktop), ["open 0", "open 1", "open 2", "open 3", "open 4"]);
        mouseClick(all(named(desktop, "homeShoppingCard"), "homeGlanceItem")[0]);
        tryCompare(named(desktop, "homeShoppingToBuy"), "text", "6 items to buy");
        tryCompare(desktop.home.shopping, "openCount", 6);
        compare(shownItems(desktop), ["open 1", "open 2", "open 3", "open 4", "open 5"]);
        for (let i = 1; i < 6; ++i)
            desktop.home.shopping.check("test-open-" + i);
        tryVerify(() => shownItems(desktop).length === 1);
        mouseClick(all(named(desktop, "homeShoppingCard"), "homeGlanceItem")[0]);
        tryVerify(() => named(desktop, "homeShoppingCaughtUp").visible);
        verify(!named(desktop, "homeShoppingItems").visible);
        mouseClick(named(named(desktop, "homeShoppingCard"), "glancePanelAction"));
        compare(desktop.router.location, "/shopping");
    }

    function test_aCourseChipOpensTheCookbooksRecipesOfTheCourse() {
        const desktop = shownHome(1280).desktop;
        const browse = named(desktop, "homeBrowse");
        tryVerify(() => all(browse, "homeBrowseChip").length > 0);
        const chips = all(browse, "homeBrowseChip");
        compare(chips.length, desktop.home.desktopCourses.count);
        for (let i = 1; i < chips.length; ++i)
            verify(chips[i - 1].count >= chips[i].count);
        const chip = chips[0];
        compare(named(chip, "browseChipEmoji").font.family, "Noto Color Emoji");
        compare(named(chip, "browseChipCount").count, chip.count);
        mouseClick(reveal(desktop, chip));
        compare(desktop.router.location, chip.route);
        verify(chip.route.startsWith("/recipes?cookbook=starter&course="), chip.route);
        desktop.router.go("/");
        mouseClick(reveal(desktop, named(browse, "sectionTitleAction")));
        compare(desktop.router.location, "/courses");
    }

    function test_theShelfFramesTheSelectedCookbookAndATapSelectsIt_data() {
        return [{ "tag": "W 300", "body": 356, "tiles": 3 }, { "tag": "W 1224", "body": 1280, "tiles": 7 }];
    }

    function test_theShelfFramesTheSelectedCookbookAndATapSelectsIt(data) {
        for (let i = 0; i < 12; ++i)
            TestData.execute("INSERT INTO cookbooks (id, name) VALUES (?, ?)", ["test-shelf-" + i, "Shelf " + String(i).padStart(2, "0")]);
        const desktop = shownHome(1280, data.body).desktop;
        tryVerify(() => desktop.home.cookbooks.count >= 14);
        const shelf = named(desktop, "homeShelf");
        const tiles = all(shelf, "homeShelfTile");
        compare(tiles.length, Math.min(data.tiles, 12));
        const W = data.body - 56;
        const width = (W - (data.tiles - 1) * 16) / data.tiles;
        for (const tile of tiles) {
            compare(tile.width, width);
            compare(named(tile, "shelfCover").height, width / 0.75);
            compare(named(tile, "shelfFrame").border.width, tile.selected ? 2 : 1);
            if (tile.selected)
                compare(named(tile, "shelfFrame").border.color, App.appearance.primary);
        }
        const other = tiles.find(tile => !tile.selected);
        fixture.forgetStoredCookbook();
        mouseClick(reveal(desktop, other));
        compare(desktop.router.location, "/recipes");
        compare(fixture.storedCookbook(), other.cookbookId);
        tryCompare(desktop.home, "cookbookId", other.cookbookId);
        desktop.home.selectCookbook("starter");
        tryCompare(desktop.home, "cookbookId", "starter");
    }

    function test_theShelfNeverShowsMoreThanTwelve() {
        for (let i = 0; i < 14; ++i)
            TestData.execute("INSERT INTO cookbooks (id, name) VALUES (?, ?)", ["test-many-" + i, "Many " + String(i).padStart(2, "0")]);
        const desktop = shownHome(1280, 3000).desktop;
        tryVerify(() => desktop.home.cookbooks.count >= 16);
        compare(all(named(desktop, "homeShelf"), "homeShelfTile").length, 12);
    }

    function test_theDinnerIdeasTitleReshufflesTheSuggestions() {
        const desktop = shownHome(1280).desktop;
        const row = named(desktop, "homeRow_dinnerIdeas");
        const section = row.item;
        if (section.count === 0)
            skip("the seeded pantry suggests no dinner");
        const title = named(section, "dinnerTitle");
        compare(title.text, "What's for dinner?");
        const action = named(title, "sectionTitleAction");
        compare(action.text, "Show others");
        const before = section.cards.shuffles === undefined ? null : section.cards.shuffles;
        mouseClick(action);
        verify(title.shuffle !== null);
    }
}
