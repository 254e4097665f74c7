import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The planner screen over the test root's library: the layout each width shows, the day column's
// heading, the week grid's scrolling, the month's cells, the timeline's swipe with undo, and selecting
// meals with the shell's selection bar. CTest runs it in UTC and again in Berlin.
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

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: gridComponent

        PlannerWeekGrid {}
    }

    // The planner's state alone, given only its services, as a screen makes it.
    Component {
        id: loneStateComponent

        PlannerState {
            services: App.planner
            windowWidth: 400
        }
    }

    TestCase {
        id: test

        name: "Planner"
        when: windowShown

        property PlannerScreen screen: null

        // The stored form of a local calendar day and of a time on it: whole seconds.
        function seconds(year, month, day, hour, minute) {
            return Math.floor(new Date(year, month - 1, day, hour || 0, minute || 0).getTime() / 1000);
        }

        function plan(id, year, month, day, hour, mealType, recipeId) {
            const time = hour === null ? null : test.seconds(year, month, day, hour, 0);
            TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, custom_meal, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                [id, test.seconds(year, month, day), time, mealType, recipeId, recipeId ? null : "Leftovers", 0, 0]);
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(50);
        }

        function open(width, height) {
            test.resize(width, height);
            test.screen = createTemporaryObject(screenComponent, root);
            verify(test.screen);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen;
        }

        function part(name) {
            const found = findChild(test.screen, name);
            verify(found, name);
            return found;
        }

        // The block in the timeline of the layout shown.
        function blockOf(id) {
            let found = null;
            tryVerify(() => {
                const layout = test.screen.layoutName === "rail" ? "railLayout" : test.screen.layoutName === "strip" ? "stripLayout" : "wideCard";
                found = findChild(findChild(test.screen, layout), "mealBlock_" + id);
                return found !== null && found.visible && found.width > 0;
            }, 5000, "block " + id);
            return found;
        }

        function init() {
            TestData.execute("DELETE FROM meal_plans");
            TestData.execute("DELETE FROM sync_tombstones");
            App.planner.selection.clear();
            App.planner.selectedDate.day = new Date(2026, 2, 25);
        }

        function cleanup() {
            App.planner.selection.clear();
            App.snackbar.dismissCurrent();
            L10n.setLanguage("en");
        }

        // The texts follow the program's language the moment it changes, with nothing to wait for.
        // Below 600 the layout is the strip whatever mode is stored.
        function test_switchingTheLanguageChangesTheTextsAtOnce() {
            open(400, 800);
            const title = test.part("narrowTitle");
            compare(title.text, "March");
            L10n.setLanguage("de");
            compare(title.text, "März");
            compare(test.screen.state.actions.selectionActions.map(action => action.label), ["Auf ein anderes Datum verschieben", "Art der Mahlzeit ändern"]);
            compare(test.screen.state.actions.selectionTrailing.label, "Löschen");
            L10n.setLanguage("en");
            compare(title.text, "March");
            compare(test.screen.state.actions.selectionTrailing.label, "Delete");
        }

        // A planner made while the program shows German reads German from the start: its services
        // bring the program's catalogue, so there is no English first.
        function test_aPlannerOpenedInGermanNeverShowsEnglishFirst() {
            L10n.setLanguage("de");
            const state = createTemporaryObject(loneStateComponent, root);
            verify(state);
            compare(state.header.narrowMonth, "März");
            compare(state.selectionTitle, "0 ausgewählt");
            compare(state.actions.selectionActions.map(action => action.label), ["Auf ein anderes Datum verschieben", "Art der Mahlzeit ändern"]);
            open(400, 800);
            compare(test.part("narrowTitle").text, "März");
        }

        function test_widthChoosesTheLayout() {
            open(1280, 840);
            test.screen.state.setViewMode(0);
            compare(test.screen.layoutName, "month");
            test.resize(599, 800);
            compare(test.screen.layoutName, "strip", "below 600 whatever is stored");
            verify(test.part("addMeal").visible);
            test.resize(900, 800);
            compare(test.screen.layoutName, "month");
            verify(!test.part("addMeal").visible);
            test.screen.state.setViewMode(1);
            test.resize(700, 700);
            compare(test.screen.layoutName, "rail");
        }

        // The full calendar sheet that the header's title opened, once it has settled.
        function openCalendar(titleName) {
            mouseClick(test.part(titleName));
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened);
            const sheet = test.screen.openSheet;
            tryVerify(() => findChild(sheet.contentItem, "calendar") !== null);
            sheet.contentItem.Window.window.update();
            waitForRendering(sheet.contentItem);
            return sheet;
        }

        function calendarDay(sheet, year, month, day) {
            const cell = findChild(sheet.contentItem, "day_" + year + "_" + month + "_" + day);
            verify(cell, "a cell for " + year + "-" + (month + 1) + "-" + day);
            return cell;
        }

        function test_theTitleOpensTheCalendarSheet_data() {
            return [
                { "tag": "a dialog from 900", "width": 1280, "height": 840, "title": "plannerTitle", "bottomSheet": false, "sheetHeight": 500 },
                { "tag": "a bottom sheet below", "width": 400, "height": 800, "title": "narrowTitle", "bottomSheet": true, "sheetHeight": 520 }
            ];
        }

        function test_theTitleOpensTheCalendarSheet(data) {
            open(data.width, data.height);
            const sheet = test.openCalendar(data.title);
            compare(sheet.bottomSheet, data.bottomSheet);
            tryCompare(sheet, "height", data.sheetHeight);
            verify(sheet.width <= 400 || data.bottomSheet);
            compare(findChild(sheet.contentItem, "calendarTitle").text, "Calendar");
            compare(findChild(sheet.contentItem, "calendarToday").text, "Today");
            compare(findChild(sheet.contentItem, "shownMonth").text, "March 2026");
            verify(test.calendarDay(sheet, 2026, 2, 25).chosen, "it starts on the selected day");

            mouseClick(test.calendarDay(sheet, 2026, 2, 12));
            tryVerify(() => test.screen.openSheet === null);
            compare(test.screen.state.header.dayHeading, "Thursday, March 12");
        }

        function test_theCalendarsTodayClosesItAndGoesToToday() {
            App.planner.selectedDate.day = new Date(2024, 5, 3);
            open(800, 700);
            const sheet = test.openCalendar("plannerTitle");
            verify(test.calendarDay(sheet, 2024, 5, 3).chosen);
            mouseClick(findChild(sheet.contentItem, "calendarToday"));
            tryVerify(() => test.screen.openSheet === null);
            compare(test.screen.state.header.todayLabel, "TODAY");
        }

        function test_theCalendarOffers2020To2030() {
            // A selected day past the range starts the calendar on the range's last day.
            App.planner.selectedDate.day = new Date(2031, 4, 20);
            open(1280, 840);
            let sheet = test.openCalendar("plannerTitle");
            compare(findChild(sheet.contentItem, "shownMonth").text, "January 2030");
            verify(test.calendarDay(sheet, 2030, 0, 1).chosen);
            verify(test.calendarDay(sheet, 2030, 0, 1).allowed);
            verify(!test.calendarDay(sheet, 2030, 0, 2).allowed);
            verify(!findChild(sheet.contentItem, "nextMonth").enabled);
            mouseClick(test.calendarDay(sheet, 2030, 0, 2));
            wait(50);
            verify(test.screen.openSheet !== null, "a day past the range is not picked");
            keyClick(Qt.Key_Escape);
            tryVerify(() => test.screen.openSheet === null);
            compare(test.screen.state.header.dayHeading, "Tuesday, May 20", "dismissing changes nothing");

            App.planner.selectedDate.day = new Date(2020, 0, 9);
            sheet = test.openCalendar("plannerTitle");
            verify(!findChild(sheet.contentItem, "previousMonth").enabled);
            verify(test.calendarDay(sheet, 2020, 0, 1).allowed);
            keyClick(Qt.Key_Escape);
            tryVerify(() => test.screen.openSheet === null);
        }

        function test_anOpenSheetClosesWithTheScreen() {
            failOnWarning(/TypeError/);
            open(400, 800);
            const sheet = test.openCalendar("narrowTitle");
            const finished = createTemporaryObject(spyComponent, root, { "target": sheet, "signalName": "finished" });
            test.screen.destroy();
            test.screen = null;
            finished.wait(2000);
            wait(50);
        }

        function test_aDayHeadingOpensItsDay() {
            open(1280, 840);
            test.screen.state.setViewMode(1);
            compare(test.screen.layoutName, "grid");
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            const column = test.part("dayColumn_2026-03-27");
            tryVerify(() => column.mapToItem(test.screen, 0, 0).x > 400);
            mouseClick(findChild(column, "dayHeading"));
            compare(test.screen.layoutName, "day");
            compare(test.screen.state.header.dayHeading, "Friday, March 27");
        }

        function test_theWeekGridScrollsBelow840() {
            open(1280, 840);
            test.screen.state.setViewMode(1);
            const grid = createTemporaryObject(gridComponent, root, {
                state: test.screen.state,
                width: 839,
                height: 500
            });
            compare(grid.flickable.contentWidth, 846);
            verify(grid.flickable.interactive);
            grid.width = 840;
            verify(!grid.flickable.interactive);
            compare(grid.flickable.contentWidth, 840);
            // It borrows the screen's state, so it goes first.
            grid.destroy();
            wait(0);
        }

        function test_theMonthShowsSixWeeks() {
            open(1280, 840);
            test.screen.state.selectDay(new Date(2026, 9, 14));
            test.screen.state.setViewMode(0);
            test.plan("last", 2026, 11, 8, 12, "Dinner", null);
            tryVerify(() => test.screen.state.monthCells.count === 42);
            verify(findChild(test.screen, "monthCell_2026-09-28"));
            verify(findChild(test.screen, "monthCell_2026-11-08"));
            tryVerify(() => test.screen.state.monthCells.at(41).count === 1, 5000);
            compare(test.screen.state.header.monthWeekdays[0], "MON");
        }

        function test_aFastSwipeOnTheStripChangesTheWeek() {
            open(400, 800);
            const strip = test.part("weekStrip");
            const drag = (from, to, delay) => {
                mousePress(strip, from, 30);
                for (let step = 1; step <= 10; ++step)
                    mouseMove(strip, from + (to - from) * step / 10, 30, delay);
                mouseRelease(strip, to, 30, Qt.LeftButton, Qt.NoModifier, delay);
            };
            drag(300, 100, 10);
            tryCompare(test.screen.state.header, "dayHeading", "Wednesday, April 1");
            drag(100, 300, 10);
            tryCompare(test.screen.state.header, "dayHeading", "Wednesday, March 25");
            // 20 pixels every 200 milliseconds: 100 pixels a second.
            drag(300, 100, 200);
            wait(50);
            compare(test.screen.state.header.dayHeading, "Wednesday, March 25", "a slow drag does nothing");
        }

        // The rail's timeline scrolls once to the day's first meal, late in the day, when its rows arrive.
        function test_theTimelineRevealsTheDaysFirstMeal() {
            open(800, 700);
            test.plan("late", 2026, 3, 25, 21, "Dessert", null);
            const hours = findChild(test.part("railLayout"), "timeline");
            verify(hours);
            tryVerify(() => hours.contentY > hours.originY + 100, 5000, "scrolled to the meal at 21:00");
        }

        // A planner opened on a day whose meals another screen has read already gets its rows at once,
        // with no change to follow: it still reveals the first meal, in the rail and in the strip.
        function test_aDayReadBeforeTheScreenRevealsItsFirstMeal_data() {
            return [
                { tag: "rail", width: 800, height: 700, layout: "railLayout" },
                { tag: "strip", width: 400, height: 800, layout: "stripLayout" }
            ];
        }
        function test_aDayReadBeforeTheScreenRevealsItsFirstMeal(data) {
            test.plan("late", 2026, 3, 25, 21, "Dessert", null);
            open(data.width, data.height);
            test.blockOf("late");
            test.screen.destroy();
            tryVerify(() => test.screen === null, 5000, "the first planner to go");
            open(data.width, data.height);
            const hours = findChild(test.part(data.layout), "timeline");
            verify(hours);
            tryVerify(() => hours.contentY > hours.originY + 50, 5000, "scrolled towards the meal at 21:00");
        }

        function test_aSwipeRemovesAMealWithUndo() {
            open(800, 700);
            test.plan("dinner", 2026, 3, 25, 18, "Dinner", null);
            const block = test.blockOf("dinner");
            test.swipeLeft(block);
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Meal removed", 5000);
            compare(App.snackbar.current.actionLabel, "Undo");
            tryVerify(() => findChild(test.part("railLayout"), "mealBlock_dinner") === null, 5000);
            App.snackbar.activateAction(App.snackbar.current);
            test.blockOf("dinner");
        }

        // Drags a block leftwards over most of its width in small steps, once its list has settled.
        function swipeLeft(block) {
            block.Window.window.update();
            waitForRendering(block);
            const start = block.width - 10;
            mousePress(block, start, 30);
            for (let step = 1; step <= 10; ++step)
                mouseMove(block, start - step * block.width * 0.07, 30, 10);
            mouseRelease(block, start - block.width * 0.7, 30, Qt.LeftButton, Qt.NoModifier, 10);
        }

        // Holds the pointer down past the long-press time, then lets go.
        function longPress(item, x, y) {
            mousePress(item, x, y);
            wait(Qt.styleHints.mousePressAndHoldInterval + 300);
            mouseRelease(item, x, y);
        }

        function test_longPressesSelectAndTheShellShowsTheBar() {
            open(400, 800);
            test.plan("breakfast", 2026, 3, 25, 8, "Breakfast", null);
            test.plan("lunch", 2026, 3, 25, 12, "Lunch", null);
            test.longPress(test.blockOf("breakfast"), 20, 30);
            compare(App.planner.selection.count, 1, "the release after a long press is no tap");
            test.longPress(test.blockOf("lunch"), 20, 30);
            test.longPress(test.blockOf("lunch"), 20, 30);
            compare(App.planner.selection.ids, ["breakfast", "lunch"], "a long press on a selected meal keeps it");
            compare(test.part("selectionTitle").text, "2 selected");
            verify(!test.part("addMeal").visible, "no add button while selecting");
            tryVerify(() => App.shell.selectionBar !== null);
            compare(test.screen.state.actions.selectionActions.map(action => action.label), ["Move to date", "Change meal type"]);
            compare(test.screen.state.actions.selectionTrailing.label, "Delete");
            verify(findChild(test.blockOf("breakfast"), "selectionMark").visible);

            mouseClick(test.blockOf("lunch"), 20, 30);
            compare(App.planner.selection.ids, ["breakfast"], "a tap toggles while selecting");
            App.shell.endSelection();
            compare(App.planner.selection.count, 0, "a back action ends the selection");
            tryVerify(() => App.shell.selectionBar === null);
        }

        function test_dismissingTheTypeSheetOrThePickerKeepsTheSelection() {
            open(800, 700);
            test.plan("breakfast", 2026, 3, 25, 8, "Breakfast", null);
            test.blockOf("breakfast");
            App.planner.selection.add("breakfast");

            test.screen.state.actions.runSelectionAction(PlannerActions.ChangeMealType);
            tryVerify(() => test.screen.openSheet !== null);
            keyClick(Qt.Key_Escape);
            tryVerify(() => test.screen.openSheet === null);
            compare(App.planner.selection.count, 1);

            test.screen.state.actions.runSelectionAction(PlannerActions.MoveToDate);
            const picker = test.part("movePicker");
            tryVerify(() => picker.opened);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !picker.visible);
            compare(App.planner.selection.count, 1);
            wait(100);
            compare(TestData.query("SELECT meal_type FROM meal_plans WHERE id = 'breakfast'")[0].meal_type, "Breakfast");
        }

        function test_aLongPressOnACompactCardAsksAndRemoves() {
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('soup', 'starter', 'Tomato soup', '4', 0, 0)");
            open(1280, 840);
            test.screen.state.setViewMode(1);
            test.plan("soup_dinner", 2026, 3, 25, 18, "Dinner", "soup");
            let card = null;
            tryVerify(() => {
                card = findChild(test.screen, "compactCard_soup_dinner");
                return card !== null && card.width > 0;
            }, 5000);
            const location = App.router.location;
            test.longPress(card, 30, 10);
            const dialog = test.part("removeMealDialog");
            tryVerify(() => dialog.opened);
            compare(dialog.question, "Remove Tomato soup from this day?");
            compare(App.router.location, location, "the long press opened no recipe");
            mouseClick(test.part("confirmRemove"));
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Meal removed", 5000);
            tryVerify(() => findChild(test.screen, "compactCard_soup_dinner") === null, 5000);
        }
    }
}
