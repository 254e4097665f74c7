import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The planner's add-meal and edit-meal sheets, opened from the planner screen over the test root's
// library: the starting meal type and time, the time picker, the search, the insert with its banner,
// the dinner suggestions, and the edit sheet's rows and colour dots. CTest runs it in UTC and again
// in Berlin.
Item {
    id: root

    width: 1280
    height: 840

    Component {
        id: screenComponent

        PlannerScreen {
            width: root.width
            height: root.height
        }
    }

    FakeDinnerSuggestions {
        id: suggestions
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "PlannerSheets"
        when: windowShown

        property PlannerScreen screen: null
        readonly property date day: new Date(2026, 2, 25)

        function seconds(year, month, day, hour, minute) {
            return Math.floor(new Date(year, month - 1, day, hour || 0, minute || 0).getTime() / 1000);
        }

        function addRecipe(id, title, servings, prep, cook) {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, created_at, updated_at) VALUES (?, 'starter', ?, ?, ?, ?, 0, 0)",
                [id, title, servings, prep === undefined ? null : prep, cook === undefined ? null : cook]);
        }

        function plan(id, hour, recipeId, servings, cardColor) {
            TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, custom_meal, servings, card_color, created_at, updated_at) VALUES (?, ?, ?, 'Dinner', ?, ?, ?, ?, 0, 0)",
                [id, test.seconds(2026, 3, 25), hour === null ? null : test.seconds(2026, 3, 25, hour), recipeId, recipeId ? null : "Leftovers", servings, cardColor]);
        }

        function meal(id) {
            const rows = TestData.query("SELECT * FROM meal_plans WHERE id = ?", [id]);
            return rows.length > 0 ? rows[0] : null;
        }

        function open(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            test.screen = createTemporaryObject(screenComponent, root);
            verify(test.screen);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen;
        }

        // The sheet on show, once its body has settled.
        function shownSheet(name) {
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened, 5000);
            const sheet = test.screen.openSheet;
            tryVerify(() => findChild(sheet.contentItem, name) !== null, 5000, name);
            sheet.contentItem.Window.window.update();
            waitForRendering(sheet.contentItem);
            return sheet;
        }

        function part(sheet, name) {
            const found = findChild(sheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function openAddMeal(hour) {
            test.open(1280, 840);
            test.screen.state.addMealAt(test.day, hour);
            return test.shownSheet("addMealTitle");
        }

        function banner() {
            return App.snackbar.current ? App.snackbar.current.message : "";
        }

        function init() {
            TestData.execute("DELETE FROM meal_plans");
            TestData.execute("DELETE FROM recipes");
            App.planner.selection.clear();
            App.planner.selectedDate.day = test.day;
            App.planner.dinnerSuggestions = null;
        }

        function cleanup() {
            App.snackbar.dismissCurrent();
            App.planner.dinnerSuggestions = null;
        }

        function test_theTappedHourChoosesTypeAndTime_data() {
            return [
                { tag: "16", hour: 16, type: "Snack", time: "4:00" },
                { tag: "21", hour: 21, type: "Dessert", time: "9:00" },
                { tag: "10", hour: 10, type: "Breakfast", time: "10:00" },
                { tag: "11", hour: 11, type: "Lunch", time: "11:00" },
                { tag: "17", hour: 17, type: "Dinner", time: "5:00" }
            ];
        }

        function test_theTappedHourChoosesTypeAndTime(data) {
            const sheet = test.openAddMeal(data.hour);
            compare(test.part(sheet, "addMealTitle").text, "Add to Wednesday");
            verify(test.part(sheet, "mealTypeChip_" + data.type).selected);
            verify(test.part(sheet, "timeChipText").text.startsWith(data.time), test.part(sheet, "timeChipText").text);
            verify(test.part(sheet, "clearTime").visible);
        }

        function test_withoutATimeThePickerStartsAtTheTypesDefault() {
            const sheet = test.openAddMeal(-1);
            verify(test.part(sheet, "mealTypeChip_Dinner").selected);
            compare(test.part(sheet, "timeChipText").text, "Set time");
            mouseClick(test.part(sheet, "mealTypeChip_Lunch"));
            verify(test.part(sheet, "mealTypeChip_Lunch").selected);
            mouseClick(test.part(sheet, "timeChip"));
            const picker = test.part(sheet, "addMealTimePicker");
            tryVerify(() => picker.opened);
            compare(picker.shownHour, 12);
            compare(picker.shownMinute, 0);
            mouseClick(findChild(picker.contentItem, "timeCancelButton"));
            tryVerify(() => !picker.visible);
            compare(test.part(sheet, "timeChipText").text, "Set time", "cancelling keeps no time");

            // A picked time shows, and its close mark takes it away again.
            mouseClick(test.part(sheet, "timeChip"));
            tryVerify(() => picker.opened);
            picker.choose(13, 15);
            mouseClick(findChild(picker.contentItem, "timeDoneButton"));
            tryVerify(() => test.part(sheet, "timeChipText").text.startsWith("1:15"));
            tryVerify(() => !picker.visible);
            mouseClick(test.part(sheet, "clearTime"));
            compare(test.part(sheet, "timeChipText").text, "Set time");
        }

        function test_theSearchFiltersAndATapPlansTheRecipe() {
            test.addRecipe("soup", "Tomato soup", "4", 15, 30);
            test.addRecipe("pie", "Apple pie", "8");
            const sheet = test.openAddMeal(-1);
            const list = test.part(sheet, "addMealRecipes");
            tryVerify(() => list.count === 2);
            const field = test.part(sheet, "addMealSearch");
            mouseClick(field);
            keyClick(Qt.Key_S);
            keyClick(Qt.Key_O);
            keyClick(Qt.Key_U);
            keyClick(Qt.Key_P, Qt.ShiftModifier);
            // The search reads in the background, and the view makes the row after the count changes.
            tryVerify(() => list.count === 1 && findChild(list, "recipeTile_soup"));
            compare(findChild(findChild(list, "recipeTile_soup"), "recipeTileMeta").text, "15m prep \u2022 30m cook");
            keyClick(Qt.Key_Z);
            tryVerify(() => test.part(sheet, "addMealEmpty").visible);
            compare(test.part(sheet, "addMealEmpty").text, "No recipes found");
            keyClick(Qt.Key_Backspace);
            tryVerify(() => list.count === 1 && findChild(list, "recipeTile_soup"));

            mouseClick(findChild(list, "recipeTile_soup"));
            tryVerify(() => test.screen.openSheet === null, 5000, "the sheet closes once the entry is in");
            tryCompare(test, "bannerText", "Tomato soup added to Dinner");
            const rows = TestData.query("SELECT * FROM meal_plans");
            compare(rows.length, 1);
            verify(/^meal_[0-9]+$/.test(rows[0].id), rows[0].id);
            compare(rows[0].date, test.seconds(2026, 3, 25));
            compare(rows[0].meal_type, "Dinner");
            compare(rows[0].recipe_id, "soup");
            compare(rows[0].time, null);
        }

        // The rows past the shown ones were made in the background; a search that narrowed the list
        // while one was being made left the view waiting for that row, and it warned as the sheet
        // closed ("DelegateModel::cancel: index out range").
        function test_searchesOverAScrolledListLeaveNoRowHalfMade() {
            failOnWarning(/DelegateModel/);
            for (let i = 0; i < 40; ++i)
                test.addRecipe("stew" + i, "Stew " + (100 + i), "4");
            test.addRecipe("soup", "Tomato soup", "4");
            const sheet = test.openAddMeal(-1);
            const list = test.part(sheet, "addMealRecipes");
            tryVerify(() => list.count === 41);
            mouseClick(test.part(sheet, "addMealSearch"));
            for (let round = 0; round < 6; ++round) {
                list.contentY = list.originY + round * 90;
                keyClick(Qt.Key_S);
                keyClick(Qt.Key_O);
                tryVerify(() => list.count === 1);
                keyClick(Qt.Key_Backspace);
                keyClick(Qt.Key_Backspace);
                tryVerify(() => list.count === 41);
            }
            keyClick(Qt.Key_S);
            keyClick(Qt.Key_O);
            tryVerify(() => list.count === 1);
            keyClick(Qt.Key_Escape);
            tryVerify(() => test.screen.openSheet === null, 5000);
            // The closed sheet's list goes with the screen here, inside the test, where a warning
            // fails it.
            test.screen.destroy();
            tryVerify(() => test.screen === null);
        }

        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function test_anEmptyLibrarySaysSo() {
            const sheet = test.openAddMeal(-1);
            tryCompare(test.part(sheet, "addMealEmpty"), "visible", true);
            compare(test.part(sheet, "addMealEmpty").text, "No recipes yet");
        }

        function test_dinnerSuggestionsShowForADinnerWithAnEmptySearch() {
            test.addRecipe("soup", "Tomato soup", "4");
            test.addRecipe("pie", "Apple pie", "8");
            suggestions.suggest(["soup", "pie"]);
            App.planner.dinnerSuggestions = suggestions;
            const sheet = test.openAddMeal(-1);
            const stripShown = () => {
                const shown = findChild(sheet.contentItem, "dinnerSuggestions");
                return shown !== null && shown.visible && shown.height > 0;
            };
            tryVerify(stripShown, 5000);
            let strip = test.part(sheet, "dinnerSuggestions");
            strip.Window.window.update();
            waitForRendering(strip);
            const shuffles = suggestions.shuffles;
            const showOthers = findChild(strip, "showOtherSuggestions");
            compare(showOthers.text, "Show others");
            showOthers.clicked();
            compare(suggestions.shuffles, shuffles + 1);
            mouseClick(test.part(sheet, "mealTypeChip_Lunch"));
            tryVerify(() => !stripShown(), 2000, "not for a lunch");
            // Apart enough that the second press is no double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50);
            mouseClick(test.part(sheet, "mealTypeChip_Dinner"));
            tryVerify(stripShown, 5000);
            strip = test.part(sheet, "dinnerSuggestions");
            const card = findChild(strip, "dinnerSuggestion_pie");
            verify(card);
            card.clicked();
            tryCompare(test, "bannerText", "Apple pie added to Dinner");
            compare(TestData.query("SELECT recipe_id FROM meal_plans")[0].recipe_id, "pie");
        }

        function test_theStripShowsTheDaysRealSuggestions() {
            test.addRecipe("soup", "Tomato soup", "4", 10, 15);
            test.addRecipe("pie", "Apple pie", "8");
            App.planner.dinnerSuggestions = App.dinner.suggestions;
            const sheet = test.openAddMeal(-1);
            tryVerify(() => {
                const strip = findChild(sheet.contentItem, "dinnerSuggestions");
                return strip !== null && strip.visible && strip.count === 2;
            }, 5000);
            const strip = test.part(sheet, "dinnerSuggestions");
            const soup = findChild(strip, "dinnerSuggestion_soup");
            verify(soup);
            compare(findChild(soup, "dinnerReasonLabel").text, "Quick: 25 min");
            compare(findChild(findChild(strip, "dinnerSuggestion_pie"), "dinnerReasonLabel").text, "Not tried yet");
            // Show others marks both as shown; with no others they come back.
            findChild(strip, "showOtherSuggestions").clicked();
            tryCompare(strip, "count", 2);
            mouseClick(soup);
            tryCompare(test, "bannerText", "Tomato soup added to Dinner");
            compare(TestData.query("SELECT recipe_id FROM meal_plans")[0].recipe_id, "soup");
        }

        function openEdit(id) {
            test.open(1280, 840);
            test.screen.state.openDay(test.day);
            test.screen.state.tapMeal(id);
            return test.shownSheet("editMealTitle");
        }

        function test_theEditSheetShowsTheDefaultTimeAndMovesTheMeal() {
            test.addRecipe("soup", "Tomato soup", "4");
            test.plan("m1", null, "soup", 6, null);
            const sheet = test.openEdit("m1");
            compare(test.part(sheet, "editMealTitle").text, "Tomato soup");
            verify(test.part(sheet, "editMealMeta").text.startsWith("Dinner \u00B7 6:00"), test.part(sheet, "editMealMeta").text);
            verify(test.part(sheet, "editMealMeta").text.endsWith("For 6"));
            const timeRow = test.part(sheet, "changeTimeRow");
            verify(findChild(timeRow, "trailing").text.startsWith("6:00"));
            mouseClick(timeRow);
            const picker = test.part(sheet, "editMealTimePicker");
            tryVerify(() => picker.opened);
            compare(picker.shownHour, 18);
            picker.close();
            tryVerify(() => !picker.visible);
            compare(test.meal("m1").time, null, "nothing stored until a time is picked");

            mouseClick(test.part(sheet, "moveDateRow"));
            const dates = test.part(sheet, "editMealDatePicker");
            tryVerify(() => dates.opened);
            verify(!dates.isAllowed(2024, 11, 31), "nothing before 1 January of last year");
            dates.choose(2026, 2, 27);
            tryVerify(() => test.screen.openSheet === null, 5000);
            tryCompare(test, "bannerText", "Moved to Mar 27");
            compare(test.meal("m1").date, test.seconds(2026, 3, 27));
            compare(test.meal("m1").time, null);
        }

        function test_theEditSheetsColourDotsAndServings() {
            test.addRecipe("soup", "Tomato soup", "4");
            test.plan("m1", 19, "soup", null, "rot:40");
            const sheet = test.openEdit("m1");
            verify(test.part(sheet, "colorDot_rot:40").modelData.selected);
            mouseClick(test.part(sheet, "colorDot_auto"));
            tryVerify(() => test.meal("m1").card_color === null, 5000, "the automatic colour is stored as null");
            verify(test.part(sheet, "colorDot_auto").modelData.selected);

            mouseClick(test.part(sheet, "colorDot_custom"));
            const picker = test.part(sheet, "editMealColorPicker");
            tryVerify(() => picker.opened);
            mouseClick(findChild(picker.contentItem, "colorCancelButton"));
            tryVerify(() => !picker.visible);
            compare(test.meal("m1").card_color, null, "cancelling changes nothing");
            mouseClick(test.part(sheet, "colorDot_custom"));
            tryVerify(() => picker.opened);
            picker.selected(Qt.rgba(0x12 / 255, 0xab / 255, 0x34 / 255, 1));
            picker.close();
            tryVerify(() => !picker.visible);
            verify(test.part(sheet, "colorDot_custom").modelData.selected, "selected at once");
            tryVerify(() => test.meal("m1").card_color === "custom:FF12AB34", 5000, test.meal("m1").card_color);

            // The stepper at the recipe's own count stores none.
            const scroll = test.part(sheet, "editMealScroll");
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height);
            wait(50);
            const stepper = test.part(sheet, "editMealServings");
            mouseClick(findChild(stepper, "plannedServingsMore"));
            tryVerify(() => test.meal("m1").servings === 5, 5000);
            mouseClick(findChild(stepper, "plannedServingsFewer"));
            tryVerify(() => test.meal("m1").servings === null, 5000);
            verify(test.part(sheet, "editMealMeta").text.endsWith("4 servings"), test.part(sheet, "editMealMeta").text);
        }

        function test_theHeaderOpensTheRecipeAndRemovalBanners() {
            test.addRecipe("soup", "Tomato soup", "4");
            test.plan("m1", 19, "soup", 6, null);
            test.plan("m2", 12, null, null, null);
            let sheet = test.openEdit("m2");
            verify(!test.part(sheet, "editMealHeader").enabled, "a meal without a recipe has no tappable header");
            verify(!test.part(sheet, "servingsRow").visible);
            const scroll = test.part(sheet, "editMealScroll");
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height);
            wait(50);
            mouseClick(test.part(sheet, "removeRow"));
            tryVerify(() => test.screen.openSheet === null, 5000);
            tryCompare(test, "bannerText", "Meal removed");
            compare(test.meal("m2"), null);

            test.screen.state.tapMeal("m1");
            sheet = test.shownSheet("editMealTitle");
            mouseClick(test.part(sheet, "editMealHeader"));
            tryVerify(() => test.screen.openSheet === null, 5000);
            tryCompare(App.router, "location", "/recipe/soup?servings=6");
            App.router.go("/planner");
        }

        function test_changingTheTypeWritesEvenTheSameType() {
            test.addRecipe("soup", "Tomato soup", "4");
            test.plan("m1", null, "soup", null, null);
            const sheet = test.openEdit("m1");
            mouseClick(test.part(sheet, "changeTypeRow"));
            let typeSheet = null;
            tryVerify(() => {
                typeSheet = findChild(Overlay.overlay, "editMealTypeSheet") ?? findChild(root.Window.window.contentItem, "editMealTypeSheet");
                return typeSheet !== null && typeSheet.visible;
            }, 5000);
            const dinner = findChild(typeSheet, "editMealType_Dinner");
            mouseClick(dinner);
            tryVerify(() => test.screen.openSheet === null, 5000);
            verify(test.meal("m1").updated_at > 0, "written although the type is the same");
        }
    }
}
