import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the planner's add-meal and edit-meal sheets and of the
// add-to-meal-plan sheet, with their time pickers, at the three window sizes (a dialog at 1280, a
// bottom sheet below 900) into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/mealsheets_shots.qml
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

    AddToMealPlanHost {
        id: host

        anchors.fill: parent
        services: App.planner
    }

    FakeDinnerSuggestions {
        id: suggestions
    }

    TestCase {
        name: "MealSheetsShots"
        when: windowShown

        function seconds(year, month, day, hour, minute) {
            return Math.floor(new Date(year, month - 1, day, hour || 0, minute || 0).getTime() / 1000);
        }

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function closeSheets() {
            if (screen.openSheet)
                screen.openSheet.close();
            if (host.shownSheet)
                host.shownSheet.close();
            wait(400);
        }

        function test_shots() {
            TestData.execute("DELETE FROM meal_plans");
            TestData.execute("DELETE FROM recipes");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, created_at, updated_at) VALUES ('soup', 'starter', 'Tomato soup with basil and a long name that wraps', '4', 15, 30, 0, 0)");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, created_at, updated_at) VALUES ('curry', 'starter', 'Chickpea curry', '2', 20, 0, 0)");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, cook_time_minutes, created_at, updated_at) VALUES ('pie', 'starter', 'Apple pie', '8', 50, 0, 0)");
            TestData.execute("INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, servings, card_color, created_at, updated_at) VALUES ('d1', ?, ?, 'Dinner', 'soup', 6, 'rot:150', 0, 0)",
                [seconds(2026, 3, 25), seconds(2026, 3, 25, 19)]);
            suggestions.suggest(["curry", "pie"]);
            App.planner.dinnerSuggestions = suggestions;
            App.planner.selectedDate.day = new Date(2026, 2, 25);
            screen.state.setViewMode(2);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                wait(300);

                screen.state.addMealAt(new Date(2026, 2, 25), -1);
                shoot("addmeal_" + size);
                const addTime = findChild(screen.openSheet.contentItem, "timeChip");
                mouseClick(addTime);
                shoot("addmeal_timepicker_" + size);
                keyClick(Qt.Key_Escape);
                closeSheets();
                screen.state.addMealAt(new Date(2026, 2, 25), 16);
                shoot("addmeal_snack_" + size);
                closeSheets();

                screen.state.tapMeal("d1");
                shoot("editmeal_" + size);
                closeSheets();

                App.planner.addToMealPlanRequested({
                    "recipeId": "soup",
                    "title": "Tomato soup with basil and a long name that wraps",
                    "courseId": "brunch",
                    "servings": "4"
                });
                shoot("addtomealplan_" + size);
                closeSheets();
            }
            App.planner.dinnerSuggestions = null;
        }
    }
}
