import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the recipe screen's nutrition section over a seeded recipe that
// holds nutrition, at the three window sizes, as donut and as bars, and of a recipe without nutrition,
// into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/nutrition_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecordingRecipeNeighbours {
        id: recorder
    }

    Loader {
        id: loader

        property string recipeId: "shot_chili"

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeScreen {
            neighbours: recorder
            routeArguments: {
                "id": loader.recipeId,
                "servings": null
            }
        }
    }

    TestCase {
        name: "NutritionShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            const nutrition = "{\"calories\":2480.0,\"protein\":168.0,\"carbohydrates\":236.0,\"fat\":92.0,\"fiber\":64.0,\"sugar\":36.0,\"saturatedFat\":28.0,\"sodium\":3900.0,\"potassium\":5200.0,\"iron\":26.0,\"vitaminC\":140.0,\"cholesterol\":360.0,\"calculatedServings\":4}";
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, nutrition_json) VALUES ('shot_chili', 'starter', 'Three-bean chili', '4 servings', 20, 60, ?)", [nutrition]);
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings) VALUES ('shot_plain', 'starter', 'Plain rice', '2')");
            const lines = [["1", "lb", "ground beef"], ["2", "cans", "kidney beans"], ["1", "", "onion"], ["2", "tbsp", "chili powder"]];
            for (let i = 0; i < lines.length; ++i) {
                TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, 'shot_chili', ?, ?, ?, ?, NULL)", ["shot_chili_" + i, i, lines[i][0], lines[i][1], lines[i][2]]);
            }
            TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES ('shot_plain_0', 'shot_plain', 0, '1', 'cup', 'rice', NULL)");
        }

        function showSection(name) {
            const section = findChild(loader.item, "nutritionSection");
            verify(section);
            let flick = section.parent;
            while (flick && !(flick instanceof Flickable)) {
                flick = flick.parent;
            }
            verify(flick);
            const y = section.mapToItem(flick.contentItem, 0, 0).y;
            flick.contentY = Math.max(0, Math.min(y - 40, flick.contentHeight - flick.height));
            wait(400);
            shoot(name);
            grabImage(section).save("/tmp/brindlewick-shots/" + name + "_section.png");
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                loader.recipeId = "shot_chili";
                loader.active = true;
                tryVerify(() => loader.item && !loader.item.view.loading, 5000);
                wait(500);
                showSection("nutrition_donut_" + size);
                const widget = findChild(loader.item, "nutritionWidget");
                widget.chartStyle = "bars";
                widget.enabledNutrients = ["calories", "protein", "carbohydrates", "fat", "saturatedFat", "fiber", "sugar", "cholesterol", "sodium", "potassium", "iron", "vitaminC"];
                const more = findChild(widget, "barFacts");
                more.expanded = true;
                wait(400);
                showSection("nutrition_bars_" + size);
                loader.active = false;
                loader.recipeId = "shot_plain";
                loader.active = true;
                tryVerify(() => loader.item && !loader.item.view.loading, 5000);
                wait(500);
                showSection("nutrition_empty_" + size);
                loader.active = false;
            }
        }
    }
}
