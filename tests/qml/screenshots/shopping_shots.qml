import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the shopping screen grouped by section and by recipe, with its
// checked section, the list switcher and the selection header, at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/shopping_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    ShoppingFixture {
        id: fixture
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        sourceComponent: ShoppingScreen {
            services: fixture.services
        }
    }

    TestCase {
        name: "ShoppingShots"
        when: windowShown

        function item(id, name, sortOrder, checked, category, note, recipeId) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, shopping_category_id, note, recipe_id, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder, category || null, note || null, recipeId || null]);
        }

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            fixture.reset();
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('pasta', 'starter', 'Creamy tomato pasta', '4', 0, 0)");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('curry', 'starter', 'Chickpea curry', '2', 0, 0)");
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES ('list_party', 'Birthday party', 0, 0, 0)");
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, sort_order, created_at, updated_at) VALUES ('p1', 'list_party', 'Balloons', 0, 0, 0)");
            item("a", "2 cup tomatoes", 0, false, "produce", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"1","unit":"cup"},{"recipeId":"curry","recipeName":"Chickpea curry","amount":"1","unit":"cup"}]', "pasta");
            item("b", "1 onion", 1, false, "produce", '[{"recipeId":"curry","recipeName":"Chickpea curry","amount":"1"}]', "curry");
            item("c", "200 ml cream", 2, false, "dairy", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"200","unit":"ml"}]', "pasta");
            item("d", "Spaghetti", 3, false, "grainsAndPasta");
            item("e", "Paper towels", 4, false, "household");
            item("f", "Basil", 5, true, "produce");
            item("g", "Olive oil", 6, true, "cookingAndBaking");
            item("h", "Rice", 7, false, "pantry");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                loader.active = true;
                const screen = loader.item;
                tryVerify(() => screen.state.rows.count > 0, 5000);
                screen.state.setGroupMode("section");
                screen.state.actions.checkItem("c");
                shoot("shopping_section_" + size);
                fixture.advance(2000);
                screen.state.actions.uncheckItem("c");
                screen.state.setGroupMode("recipe");
                shoot("shopping_recipe_" + size);
                screen.state.setGroupMode("section");
                findChild(screen, "itemList").positionViewAtEnd();
                shoot("shopping_checked_" + size);
                findChild(screen, "itemList").positionViewAtBeginning();
                mouseClick(findChild(screen, "listSwitcherButton"));
                tryVerify(() => screen.openSheet !== null && screen.openSheet.opened, 5000);
                shoot("shopping_switcher_" + size);
                screen.openSheet.close();
                tryVerify(() => screen.openSheet === null, 5000);
                fixture.services.selection.add("a");
                fixture.services.selection.add("d");
                shoot("shopping_selection_" + size);
                fixture.services.selection.clear();
                loader.active = false;
                wait(100);
            }
        }
    }
}
