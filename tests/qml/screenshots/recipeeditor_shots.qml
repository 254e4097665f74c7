import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the recipe editor over a seeded recipe (each tab, the text mode
// and multi-selection) at the three window sizes into /tmp/brindlewick-shots, which must exist. Run
// under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/recipeeditor_shots.qml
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

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeEditScreen {
            neighbours: recorder
            routeArguments: {
                "id": "shot_stew"
            }
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        name: "RecipeEditorShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('shot_stew', 'starter', 'Hearty lentil stew with smoked paprika')");
            TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('shot_other', 'Weeknights')");
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, description, prep_time_minutes, cook_time_minutes) VALUES ('shot_stock', 'starter', 'Vegetable stock', 'A clear stock from roasted vegetables and herbs', 15, 80)");
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('shot_oil', 'starter', 'Garlic oil')");
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, cook_time_minutes) VALUES ('shot_far', 'shot_other', 'Quick onion jam', 45)");
            TestData.execute("DELETE FROM ingredients WHERE recipe_id = 'shot_stew'");
            TestData.execute("DELETE FROM steps WHERE recipe_id = 'shot_stew'");
            const lines = [["Base", null, null, "__header__"], ["olive oil", "2", "tbsp", null], ["onions", "2", "large", "diced"], ["garlic", "3", "cloves", null], ["Stew", null, null, "__header__"], ["red lentils", "300", "g", "rinsed"], ["vegetable stock", "1", "l", null], ["smoked paprika", "1", "tsp", null]];
            for (let i = 0; i < lines.length; ++i)
                TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, name, amount, unit, notes) VALUES (?, 'shot_stew', ?, ?, ?, ?, ?)", ["shot_stew_i" + i, i, lines[i][0], lines[i][1], lines[i][2], lines[i][3]]);
            const steps = [["Prepare", "__header__"], ["Dice the onions and mince the garlic.", null], ["Rinse the lentils until the water runs clear.", null], ["Cook", "__header__"], ["Soften the onions in the oil over medium heat for about eight minutes, then add the garlic and paprika.", null], ["Add the lentils and stock and simmer for 25 minutes.", null]];
            for (let j = 0; j < steps.length; ++j)
                TestData.execute("INSERT INTO steps (id, recipe_id, sort_order, instruction, notes) VALUES (?, 'shot_stew', ?, ?, ?)", ["shot_stew_step_" + j, j, steps[j][0], steps[j][1]]);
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
                tryVerify(() => loader.item.ready, 5000);
                wait(500);
                shoot("editor_details_" + size);
                const tabs = findChild(loader.item, "editorTabs");
                tabs.currentIndex = 1;
                wait(500);
                shoot("editor_ingredients_" + size);
                if (sizes[i][0] < 1000) {
                    tabs.currentIndex = 2;
                    wait(500);
                    shoot("editor_instructions_" + size);
                }
                const steps = loader.item.editor.steps;
                steps.longPress(steps.idAt(1));
                steps.toggleSelection(steps.idAt(2));
                wait(400);
                shoot("editor_selection_" + size);
                steps.clearSelection();
                steps.enterTextMode();
                wait(400);
                shoot("editor_textmode_" + size);
                steps.exitTextMode();
                loader.item.editor.sortMode = true;
                tabs.currentIndex = 1;
                wait(400);
                shoot("editor_sortmode_" + size);
                loader.item.editor.sortMode = false;
                const picker = loader.item.editor.linkPicker;
                loader.item.editor.showLinkPicker(1);
                tryVerify(() => picker.shown, 5000);
                picker.searchText = "";
                // The database answers the search.
                tryVerify(() => picker.linked.length > 0 || picker.available.length > 0, 5000);
                if (picker.linked.length === 0)
                    picker.link(picker.available[0].id);
                tryVerify(() => picker.linked.length > 0, 5000);
                picker.expanded = true;
                wait(500);
                shoot("editor_linkpage_" + size);
                picker.unlink(picker.linked[0].id);
                tryVerify(() => picker.linked.length === 0, 5000);
                picker.close();
                loader.active = false;
                wait(100);
            }
        }
    }
}
