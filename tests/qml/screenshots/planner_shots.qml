import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the planner's month, week grid, week rail, week strip and day
// timeline and of the full calendar over seeded meals at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/planner_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    PlannerScreen {
        id: screen

        anchors.fill: parent
    }

    Component {
        id: calendarBody

        PlannerCalendarSheet {
            state: screen.state
        }
    }

    TestCase {
        name: "PlannerShots"
        when: windowShown

        function seconds(year, month, day, hour, minute) {
            return Math.floor(new Date(year, month - 1, day, hour || 0, minute || 0).getTime() / 1000);
        }

        function plan(id, day, hour, minute, mealType, recipeId, custom, servings, color) {
            const time = hour === null ? null : seconds(2026, 3, day, hour, minute);
            TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, custom_meal, servings, card_color, created_at, updated_at) "
                + "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", [id, seconds(2026, 3, day), time, mealType, recipeId, custom, servings, color, 0, 0]);
        }

        function shoot(name) {
            wait(400);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('soup', 'starter', 'Tomato soup with basil', '4', 0, 0)");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('curry', 'starter', 'Chickpea curry', '2', 0, 0)");
            plan("b1", 25, 8, 0, "Breakfast", null, "Porridge", null, null);
            plan("l1", 25, 12, 30, "Lunch", "soup", null, 6, null);
            plan("d1", 25, 18, 0, "Dinner", "curry", null, null, "rot:150");
            plan("s1", 25, null, 0, "Snack", null, "Apple", null, null);
            plan("x1", 23, 19, 30, "Dessert", null, "Pancakes", null, null);
            plan("x2", 24, 18, 0, "Dinner", "soup", null, null, null);
            plan("x3", 27, 13, 0, "Lunch", "curry", null, 3, null);
            plan("x4", 27, null, 0, "dinner", null, null, null, null);
            for (let i = 0; i < 5; ++i)
                plan("m" + i, 12, 8 + i * 3, 0, ["Breakfast", "Lunch", "Snack", "Dinner", "Dessert"][i], i % 2 ? "soup" : null, "Meal " + i, null, null);
            App.planner.selectedDate.day = new Date(2026, 2, 25);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                screen.state.setViewMode(0);
                shoot("planner_month_" + size);
                screen.state.setViewMode(1);
                shoot("planner_week_" + size);
                screen.state.setViewMode(2);
                shoot("planner_day_" + size);
                const calendar = screen.Responsive.showAdaptiveSheet(calendarBody, {
                    desktopMaxWidth: 400,
                    desktopMaxHeight: 500
                });
                shoot("planner_calendar_" + size);
                calendar.close();
                wait(300);
            }
            screen.state.setViewMode(1);
            App.planner.selection.add("l1");
            App.planner.selection.add("d1");
            shoot("planner_selecting_400x800");
        }
    }
}
