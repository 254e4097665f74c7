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
        id: gridComponent

        PlannerWeekGrid {}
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

        function test_aDayHeadingOpensItsDay() {
            open(1280, 840);
            test.screen.state.setViewMode(1);
            compare(test.screen.layoutName, "grid");
            waitForRendering(test.screen);
            const column = test.part("dayColumn_2026-03-27");
            tryVerify(() => column.mapToItem(test.screen, 0, 0).x > 400);
            mouseClick(findChild(column, "dayHeading"));
            compare(test.screen.layoutName, "day");
            compare(test.screen.state.dayHeading, "Friday, March 27");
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
            compare(test.screen.state.monthWeekdays[0], "MON");
        }

        function test_aSwipeRemovesAMealWithUndo() {
            open(800, 700);
            test.plan("dinner", 2026, 3, 25, 18, "Dinner", null);
            const block = test.blockOf("dinner");
            mouseDrag(block, block.width - 10, 30, -block.width * 0.7, 0);
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Meal removed", 5000);
            compare(App.snackbar.current.actionLabel, "Undo");
            tryVerify(() => findChild(test.part("railLayout"), "mealBlock_dinner") === null, 5000);
            App.snackbar.activateAction(App.snackbar.current);
            test.blockOf("dinner");
        }

        function test_selectingShowsTheShellsBar() {
            open(400, 800);
            test.plan("breakfast", 2026, 3, 25, 8, "Breakfast", null);
            test.plan("lunch", 2026, 3, 25, 12, "Lunch", null);
            // What a block's long press calls.
            test.blockOf("breakfast").state.pressMeal("breakfast");
            test.blockOf("lunch").state.pressMeal("lunch");
            test.blockOf("lunch").state.pressMeal("lunch");
            compare(App.planner.selection.count, 2);
            compare(test.part("selectionTitle").text, "2 selected");
            verify(!test.part("addMeal").visible, "no add button while selecting");
            tryVerify(() => App.shell.selectionBar !== null);
            verify(findChild(test.blockOf("breakfast"), "selectionMark").visible);

            mouseClick(test.blockOf("lunch"), 20, 20);
            compare(App.planner.selection.count, 1, "a tap toggles while selecting");
            App.shell.endSelection();
            compare(App.planner.selection.count, 0, "a back action ends the selection");
            tryVerify(() => App.shell.selectionBar === null);
        }
    }
}
