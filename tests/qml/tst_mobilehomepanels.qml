import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The week and shopping panels of the narrow home over the seeded library (two meals planned for today
// in the evening) with the meals and items each test writes: the seven days, the chosen day's meals
// and where they lead, and the open items of the list, ticked off with a tap.
TestCase {
    id: testCase

    name: "MobileHomePanels"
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
            width: 700
            height: 900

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
                    Item {}
                }
            }
        }
    }

    function init() {
        fixture.hideSections([]);
    }

    function cleanup() {
        TestData.execute("DELETE FROM meal_plans WHERE id NOT LIKE 'seed-%'");
        TestData.execute("DELETE FROM shopping_list_items");
    }

    function shownHome() {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/");
        const window = createTemporaryObject(windowComponent, testCase, { "router": router });
        const home = window.mobile.home;
        tryVerify(() => home.status === HomeScreenModel.Ready && !home.recipesLoading && home.shopping.resolved);
        return window;
    }

    function named(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }

    function all(parent, name) {
        const found = [];
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === name && child.visible)
                    found.push(child);
                walk(child);
            }
        };
        walk(parent);
        return found;
    }

    // Whole seconds of a local time on the day that many days from today.
    function seconds(days, hour) {
        const now = new Date();
        return Math.floor(new Date(now.getFullYear(), now.getMonth(), now.getDate() + days, hour, 0).getTime() / 1000);
    }

    // A meal `days` from today: at that hour (none: without a time), of a recipe or of custom text.
    function plan(id, days, hour, recipeId, customMeal, servings) {
        TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, custom_meal, servings, created_at, updated_at) VALUES (?, ?, ?, 'Lunch', ?, ?, ?, 0, 0)",
            [id, seconds(days, 0), hour === null ? null : seconds(days, hour), recipeId, customMeal, servings === undefined ? null : servings]);
    }

    function cells(mobile) {
        const cells = all(named(mobile, "homeWeekPanel"), "dayCell");
        compare(cells.length, 7);
        return cells;
    }

    function dotsOf(cell) {
        return all(cell, "dayDot").length;
    }

    function test_theWeekShowsSevenDaysFromToday() {
        plan("test-week-end", 7, 12, "weeknight-2", null);
        plan("test-yesterday", -1, 12, "weeknight-2", null);
        const mobile = shownHome().mobile;
        const days = cells(mobile);
        tryCompare(days[0], "dots", 2);
        for (let i = 1; i < 7; ++i)
            compare(days[i].dots, 0, "day " + i);
        verify(days[0].isToday);
        verify(days[0].selected);
        compare(named(days[0], "dayNumber").font.family, "Fraunces");
        compare(named(days[0], "dayNumber").font.pixelSize, 20);
        verify(named(days[0], "dayNumber").font.bold);
        verify(!named(days[1], "dayNumber").font.bold);
        compare(days[0].Accessible.name, days[0].accessibleLabel);
        verify(days[0].cellWeekday.length <= 3);
        compare(named(mobile, "weekDayLabel").text, L10n.actionToday.toUpperCase());
        compare(all(mobile, "mealRow").length, 2);
    }

    function test_aDayWithFiveMealsShowsThreeDotsAndFiveRows() {
        for (let i = 0; i < 5; ++i)
            plan("test-five-" + i, 2, 8 + i, "weeknight-" + i, null);
        const mobile = shownHome().mobile;
        const day = cells(mobile)[2];
        tryCompare(day, "dots", 3);
        compare(dotsOf(day), 3);
        mouseClick(day);
        verify(day.selected);
        tryCompare(mobile.home.week.selectedMeals, "count", 5);
        tryVerify(() => all(mobile, "mealRow").length === 5);
    }

    function test_theSecondDaysLabelAndPlanAMealOpenThePlannerOnIt() {
        const window = shownHome();
        const mobile = window.mobile;
        const second = cells(mobile)[1];
        mouseClick(second);
        verify(second.selected);
        const label = named(mobile, "weekDayLabel").text;
        compare(label, label.toUpperCase());
        verify(label.indexOf(String(second.dayNumber)) >= 0, label);
        verify(label !== L10n.actionToday.toUpperCase());
        const nothing = named(mobile, "homeNothingPlanned");
        tryCompare(nothing, "visible", true);
        const plan = named(nothing, "homePlanAMeal");
        verify(plan.width >= 48 && plan.height >= 40);
        mouseClick(plan);
        compare(window.router.location, "/planner");
        const tomorrow = new Date();
        tomorrow.setDate(tomorrow.getDate() + 1);
        compare(App.planner.selectedDate.day.getDate(), tomorrow.getDate());
        // The header's planner action opens it on today, whichever day is chosen.
        window.router.go("/");
        mouseClick(named(named(mobile, "homeWeekPanel"), "panelAction"));
        compare(window.router.location, "/planner");
        compare(App.planner.selectedDate.day.getDate(), new Date().getDate());
    }

    function test_aMealRowLeadsToItsRecipeOrThePlanner() {
        plan("test-untimed", 3, null, null, "Leftovers");
        plan("test-timed", 3, 9, "weeknight-2", null, 6);
        const window = shownHome();
        const mobile = window.mobile;
        mouseClick(cells(mobile)[3]);
        tryVerify(() => all(mobile, "mealRow").length === 2);
        const rows = all(mobile, "mealRow");
        // Laid out one below the other, and the meals area grown to hold them.
        tryVerify(() => rows[1].y >= rows[0].y + rows[0].height);
        tryVerify(() => named(mobile, "weekMeals").height >= rows[1].y + rows[1].height);
        // The meal without a time comes first.
        compare(rows[0].title, "Leftovers");
        verify(!rows[0].hasRecipe);
        verify(named(rows[0], "mealIcon").visible);
        verify(rows[1].hasRecipe);
        verify(named(rows[1], "mealThumb").visible);
        compare(named(rows[1], "mealThumb").width, 44);
        mouseClick(rows[1]);
        compare(window.router.location, "/recipe/weeknight-2?servings=6");
        window.router.go("/");
        mouseClick(rows[0]);
        compare(window.router.location, "/planner");
        const day = new Date();
        day.setDate(day.getDate() + 3);
        compare(App.planner.selectedDate.day.getDate(), day.getDate());
    }

    // Open items of the default list, in order, and as many bought ones.
    function stock(open, bought) {
        for (let i = 0; i < open.length; ++i)
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, is_checked, sort_order, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, 0, ?, 0, 0)",
                ["test-open-" + i, open[i].name, open[i].quantity === undefined ? null : open[i].quantity, open[i].unit === undefined ? null : open[i].unit, i]);
        for (let i = 0; i < bought; ++i)
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES (?, 'list_default', ?, 1, ?, 0, 0)",
                ["test-bought-" + i, "bought " + i, 100 + i]);
    }

    function shownItems(mobile) {
        return all(named(mobile, "homeShoppingPanel"), "glanceItem").map(item => item.name);
    }

    function test_theShoppingPanelsLines_data() {
        const names = ["apples", "bread", "cheese", "dates", "eggs", "flour", "grapes"];
        return [
            { "tag": "seven open, three bought", "open": 7, "bought": 3, "toBuy": "7 items to buy", "rows": 4, "more": "+3 more" },
            { "tag": "exactly four", "open": 4, "bought": 0, "toBuy": "4 items to buy", "rows": 4, "more": "" },
            { "tag": "one", "open": 1, "bought": 2, "toBuy": "1 item to buy", "rows": 1, "more": "" }
        ].map(row => Object.assign(row, { "names": names.slice(0, row.open) }));
    }

    function test_theShoppingPanelsLines(data) {
        stock(data.names.map(name => ({ "name": name })), data.bought);
        const window = shownHome();
        const mobile = window.mobile;
        const panel = named(mobile, "homeShoppingPanel");
        tryCompare(named(panel, "shoppingToBuy"), "text", data.toBuy);
        compare(shownItems(mobile), data.names.slice(0, data.rows));
        compare(named(panel, "shoppingMore").visible, data.more !== "");
        if (data.more !== "")
            compare(named(panel, "shoppingMore").text, data.more);
        for (const item of all(panel, "glanceItem"))
            compare(item.height, 42);
        mouseClick(named(panel, "panelAction"));
        compare(window.router.location, "/shopping");
    }

    function test_tickingItemsTakesThemOff() {
        stock([{ "name": "apples" }, { "name": "bread" }, { "name": "cheese" }, { "name": "dates" }, { "name": "eggs" }], 0);
        const mobile = shownHome().mobile;
        const panel = named(mobile, "homeShoppingPanel");
        tryCompare(named(panel, "shoppingToBuy"), "text", "5 items to buy");
        tryVerify(() => all(panel, "glanceItem").length === 4);
        mouseClick(all(panel, "glanceItem")[0]);
        tryCompare(named(panel, "shoppingToBuy"), "text", "4 items to buy");
        // The next open item moves up, and the fifth comes into the four.
        compare(shownItems(mobile), ["bread", "cheese", "dates", "eggs"]);
        compare(TestData.query("SELECT is_checked FROM shopping_list_items WHERE id = 'test-open-0'")[0].is_checked, 1);
        for (let left = 3; left >= 0; --left) {
            mouseClick(all(panel, "glanceItem")[0]);
            tryVerify(() => all(panel, "glanceItem").length === left);
        }
        tryVerify(() => named(panel, "shoppingAllCaughtUp").visible);
        compare(shownItems(mobile), []);
    }

    function test_anItemsDetailIsWrittenAsStored_data() {
        return [
            { "tag": "quantity with blanks, blank unit", "quantity": " 2 ", "unit": "  ", "detail": " 2 " },
            { "tag": "quantity and unit", "quantity": "2", "unit": "lb", "detail": "2 lb" },
            { "tag": "neither", "quantity": undefined, "unit": undefined, "detail": "" }
        ];
    }

    function test_anItemsDetailIsWrittenAsStored(data) {
        stock([{ "name": " Milk ", "quantity": data.quantity, "unit": data.unit }], 0);
        const mobile = shownHome().mobile;
        tryVerify(() => all(named(mobile, "homeShoppingPanel"), "glanceItem").length === 1);
        const item = all(named(mobile, "homeShoppingPanel"), "glanceItem")[0];
        compare(named(item, "glanceName").text, " Milk ");
        compare(named(item, "glanceDetail").text, data.detail);
        compare(named(item, "glanceDetail").visible, data.detail !== "");
    }

    function test_theShoppingTitleIsTheListsName() {
        const mobile = shownHome().mobile;
        const name = TestData.query("SELECT name FROM shopping_lists WHERE id = ?", [mobile.home.shopping.listId]);
        compare(named(named(mobile, "homeShoppingPanel"), "panelTitle").text, name.length > 0 ? name[0].name : "Shopping");
    }
}
