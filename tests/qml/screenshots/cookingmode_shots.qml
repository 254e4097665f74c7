import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of cooking mode over a seeded recipe (a step page with its
// ingredients and timer chips under two timer bars, one of them urgent; the listening strip; the
// checklist; the nutrition strip) at the three window sizes into /tmp/brindlewick-shots, which must
// exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/cookingmode_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    readonly property string folder: "/tmp/brindlewick-shots"

    Loader {
        id: loader

        width: root.width
        height: root.height
        active: false
        sourceComponent: CookingModeScreen {
            services: CookingModeFixture.services
            recipeId: "shot_cook"
            scaleFactor: 2
        }
    }

    TestCase {
        name: "CookingModeShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save(root.folder + "/" + name + ".png");
        }

        function initTestCase() {
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings, nutrition_json) VALUES ('shot_cook', 'starter', 'Roasted tomato and red pepper soup with basil', '4 servings', '{\"calories\":1652.0,\"protein\":42.0,\"carbohydrates\":188.0,\"fat\":76.0,\"calculatedServings\":4}')");
            const ingredients = [
                [null, null, "For the soup", "__header__"],
                ["1", "kg", "ripe tomatoes, halved", null],
                ["2", "", "red peppers, seeded", null],
                ["1", "", "red onion, quartered", null],
                ["4", "cloves", "garlic", null],
                ["2", "tbsp", "olive oil", null],
                ["750", "ml", "vegetable stock", null],
                [null, null, "To serve", "__header__"],
                ["1", "handful", "fresh basil leaves", null],
                ["4", "tbsp", "cream", null]
            ];
            for (let i = 0; i < ingredients.length; ++i)
                TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, 'shot_cook', ?, ?, ?, ?, ?)",
                                 ["shot_cook_i" + i, i].concat(ingredients[i]));
            const steps = [
                ["Heat the oven to 200 °C. Spread the tomatoes, red peppers, onion and garlic on a tray and drizzle with the olive oil.", null],
                ["Roast the soup vegetables for 40 minutes, turning them once after 20 minutes, until soft and charred at the edges.", 40],
                ["Blend with the vegetable stock until smooth, then warm through and stir in the cream.", null],
                ["Serve scattered with the basil leaves.", null]
            ];
            for (let i = 0; i < steps.length; ++i)
                TestData.execute("INSERT OR REPLACE INTO steps (id, recipe_id, sort_order, instruction, duration_minutes) VALUES (?, 'shot_cook', ?, ?, ?)",
                                 ["shot_cook_s" + i, i, steps[i][0], steps[i][1]]);
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                CookingModeFixture.reset();
                loader.active = true;
                tryVerify(() => loader.item && !loader.item.model.loading, 5000);
                const model = loader.item.model;
                model.nextStep();
                wait(500);
                model.startStepTimer(1, 2400);
                model.startTimer(12);
                CookingModeFixture.advanceClock(3000);
                CookingModeFixture.tick();
                wait(300);
                shoot("cooking_step_" + size);
                model.toggleVoice();
                CookingModeFixture.advanceClock(1000);
                CookingModeFixture.tick();
                wait(300);
                shoot("cooking_listening_" + size);
                CookingModeFixture.hear("set timer for 5 minutes");
                wait(300);
                shoot("cooking_heard_" + size);
                model.toggleVoice();
                model.toggleIngredients();
                loader.item.model.checklist.toggle("shot_cook_i1");
                loader.item.model.checklist.toggle("shot_cook_i4");
                wait(300);
                shoot("cooking_checklist_" + size);
                model.toggleNutrition();
                wait(300);
                shoot("cooking_nutrition_" + size);
                loader.active = false;
                wait(100);
            }
        }
    }
}
