import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the recipe screen's ingredient and step sections, cook bar and
// allergy warning over a seeded recipe (headings, a linked recipe, step photos, allergens, a folded
// and an all-done section), and of a long recipe scrolled a page at a time to its end with a section
// folded and lines ticked, at the three window sizes into /tmp/brindlewick-shots, which must exist:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/recipelists_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    readonly property string photo: "/tmp/brindlewick-shots/step_stand_in.png"
    property string shownId: "shot_lasagne"

    Rectangle {
        id: photoArt

        z: 1000
        width: 900
        height: 400
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#5b7f2a" }
            GradientStop { position: 1; color: "#e2b13d" }
        }
        Rectangle {
            x: 300
            y: 80
            width: 240
            height: 240
            radius: 120
            color: "#c0392b"
            opacity: 0.8
        }
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecordingRecipeNeighbours {
        id: recorder
    }

    Loader {
        id: loader

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeScreen {
            neighbours: recorder
            routeArguments: {
                "id": root.shownId,
                "servings": null
            }
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        name: "RecipeListsShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            waitForRendering(photoArt);
            grabImage(photoArt).save(root.photo);
            photoArt.visible = false;
            TestData.setAllergens(["milk", "eggs", "tree_nuts"]);
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, notes) VALUES ('shot_lasagne', 'starter', 'Spinach lasagne', '4 servings', 30, 50, 'Rest the lasagne for ten minutes before cutting. It keeps for three days in the fridge.')");
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('shot_sauce', 'starter', 'Tomato sauce')");
            const rows = [["Béchamel", null, null, "__header__"], ["butter", "50", "g", null], ["flour", "3", "tbsp", null], ["milk", "2", "cups", null],
                ["Filling", null, null, "__header__"], ["fresh spinach", "500", "g", null], ["ricotta", "250", "g", null], ["egg", "1", null, null],
                ["Topping", null, null, "__header__"], ["parmesan", "1/2", "cup", null], ["toasted almonds", "2", "tbsp", null],
                ["tomato sauce", "2", "cups", null], ["lasagne sheets", "12", null, null]];
            for (let i = 0; i < rows.length; ++i)
                TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, name, amount, unit, notes) VALUES (?, 'shot_lasagne', ?, ?, ?, ?, ?)", ["shot_l_i" + i, i, rows[i][0], rows[i][1], rows[i][2], rows[i][3]]);
            TestData.execute("INSERT OR REPLACE INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES ('shot_lasagne', 'shot_l_i11', 'shot_sauce', 1, 0)");
            const steps = [["Heat the oven to 190 °C and butter a deep dish.", null, null], ["Sauce", null, "__header__"],
                ["Melt 50 g butter, stir in 3 tbsp flour and cook for a minute.", null, null], ["Whisk in 2 cups milk and simmer until thick.", root.photo, null],
                ["Assembly", null, "__header__"], ["Layer sheets, spinach, ricotta and sauce, then top with parmesan.", null, null], ["Bake for 45 minutes until golden.", null, null]];
            for (let i = 0; i < steps.length; ++i)
                TestData.execute("INSERT OR REPLACE INTO steps (id, recipe_id, sort_order, instruction, image_path, notes) VALUES (?, 'shot_lasagne', ?, ?, ?, ?)", ["shot_l_s" + i, i, steps[i][0], steps[i][1], steps[i][2]]);
            // The long recipe: 100 lines under five headings, the first ten linked, 50 steps under five.
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, servings, notes) VALUES ('shot_feast', 'starter', 'Big feast', '8 servings', 'Keeps for three days.')");
            for (let i = 0; i < 100; ++i) {
                const heading = i % 20 === 0;
                TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, name, amount, unit, notes) VALUES (?, 'shot_feast', ?, ?, ?, ?, ?)",
                    ["shot_f_i" + i, i, heading ? "Part " + (i / 20 + 1) : "ingredient number " + i, heading ? null : (1 + i % 4) + " 1/2", heading ? null : ["cup", "tbsp", "g"][i % 3], heading ? "__header__" : null]);
            }
            for (let i = 0; i < 10; ++i) {
                TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES (?, 'starter', ?)", ["shot_sub" + i, "Sub-recipe " + i]);
                TestData.execute("INSERT OR REPLACE INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES ('shot_feast', ?, ?, 1, 0)", ["shot_f_i" + (i + 1), "shot_sub" + i]);
            }
            for (let i = 0; i < 50; ++i) {
                const heading = i % 10 === 0;
                TestData.execute("INSERT OR REPLACE INTO steps (id, recipe_id, sort_order, instruction, image_path, notes) VALUES (?, 'shot_feast', ?, ?, ?, ?)",
                    ["shot_f_s" + i, i, heading ? "Stage " + (i / 10 + 1) : "Add 2 cups of ingredient number " + i + " and stir for 3 minutes until it thickens.", i === 15 ? root.photo : null, heading ? "__header__" : null]);
            }
        }

        function prepareMarks(lists) {
            // The béchamel all done (and so folded), the topping folded, one step ticked.
            if (!lists.ingredientSections.data(lists.ingredientSections.index(1, 0), 259)) {
                lists.toggleIngredient("shot_l_i1");
                lists.toggleIngredient("shot_l_i2");
                lists.toggleIngredient("shot_l_i3");
                lists.toggleFold("shot_l_i8");
                lists.toggleIngredient("shot_l_i5");
                lists.toggleStep("shot_l_s0");
            }
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                loader.active = true;
                tryVerify(() => loader.item && !loader.item.view.loading && loader.item.view.lists !== null, 5000);
                prepareMarks(loader.item.view.lists);
                wait(600);
                shoot("lists_" + size);
                const tabs = findChild(loader.item, "tabBarSpace");
                loader.item.scroller.contentY = sizes[i][0] >= 900 ? 380 : tabs.y - 56;
                wait(400);
                shoot("lists_ingredients_" + size);
                if (sizes[i][0] < 900 || loader.item.twoColumns === false) {
                    loader.item.tabs.currentIndex = 1;
                    wait(400);
                    shoot("lists_instructions_" + size);
                    loader.item.tabs.currentIndex = 0;
                } else {
                    loader.item.scroller.contentY = 900;
                    wait(400);
                    shoot("lists_instructions_" + size);
                }
                loader.item.scroller.contentY = 0;
                loader.item.view.lists.closeAllergyWarning();
                wait(500);
                shoot("lists_question_" + size);
                loader.active = false;
                wait(200);
            }
        }

        // The long recipe at each size: its first view, then with the second part folded and three
        // lines ticked, a page at a time to the end.
        function test_longRecipeShots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            root.shownId = "shot_feast";
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                loader.active = true;
                tryVerify(() => loader.item && !loader.item.view.loading && loader.item.view.lists !== null, 5000);
                const lists = loader.item.view.lists;
                wait(600);
                shoot("long_" + size + "_0");
                // The marks stay with the recipe for the sizes after.
                if (i === 0) {
                    lists.toggleFold("shot_f_i20");
                    for (const row of ["shot_f_i2", "shot_f_i3", "shot_f_i45"])
                        lists.toggleIngredient(row);
                }
                const scroller = loader.item.scroller;
                const pageDown = prefix => {
                    for (let page = 1; page < 40; ++page) {
                        const end = Math.max(0, scroller.contentHeight - scroller.height);
                        const before = scroller.contentY;
                        scroller.contentY = Math.min(end, before + scroller.height * 0.8);
                        wait(300);
                        shoot(prefix + page);
                        if (scroller.contentY === before)
                            break;
                    }
                };
                pageDown("long_" + size + "_");
                // In tabs, the steps too: from the pinned tab bar to the end.
                if (sizes[i][0] < 900) {
                    loader.item.tabs.currentIndex = 1;
                    wait(300);
                    shoot("long_steps_" + size + "_0");
                    pageDown("long_steps_" + size + "_");
                    loader.item.tabs.currentIndex = 0;
                }
                scroller.contentY = 0;
                loader.active = false;
                wait(200);
            }
            root.shownId = "shot_lasagne";
        }
    }
}
