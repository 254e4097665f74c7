import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of adding items to a shopping list (the side panel with what it
// added, the add page with suggestions, the paste review dialog) and of the desktop view at the three
// window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/shoppingadd_shots.qml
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
        name: "ShoppingAddShots"
        when: windowShown

        function item(id, name, sortOrder, checked, category, note, recipeId) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, shopping_category_id, note, recipe_id, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder, category || null, note || null, recipeId || null]);
        }

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function type(field, text) {
            field.forceActiveFocus();
            field.text = "";
            for (const ch of text)
                keyClick(ch);
        }

        function test_shots() {
            fixture.reset();
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('pasta', 'starter', 'Creamy tomato pasta', '4', 0, 0)");
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES ('list_party', 'Birthday party', 0, 0, 0)");
            TestData.execute("UPDATE shopping_lists SET is_default = 1 WHERE id = 'list_default'");
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, sort_order, created_at, updated_at) VALUES ('p1', 'list_party', 'Balloons', 0, 0, 0)");
            item("a", "2 cup tomatoes", 0, false, "produce", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"2","unit":"cup"}]', "pasta");
            item("c", "200 ml cream", 2, false, "dairy", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"200","unit":"ml"}]', "pasta");
            item("d", "Spaghetti", 3, false, "grainsAndPasta");
            item("f", "Basil", 5, true, "produce");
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
                wait(300);
                if (screen.desktop) {
                    const view = screen.desktopView;
                    shoot("shoppingdesktop_" + size);
                    view.model.focusedId = "c";
                    type(view.quickAdd.field, "Mil");
                    shoot("shoppingdesktop_inline_" + size);
                    view.quickAdd.popup.close();
                    view.quickAdd.field.text = "";
                } else if (screen.Responsive.useNavRail) {
                    screen.openQuickAdd();
                    wait(400);
                    const field = findChild(screen, "quickAddField");
                    type(field, "eggs");
                    keyClick(Qt.Key_Return);
                    wait(300);
                    type(field, "oat milk");
                    keyClick(Qt.Key_Return);
                    wait(300);
                    shoot("shoppingpanel_" + size);
                    type(field, "chick");
                    shoot("shoppingpanel_suggestions_" + size);
                    field.text = "";
                }
                screen.openPasteImport();
                tryVerify(() => screen.addPage !== null, 5000);
                const page = screen.addPage;
                tryVerify(() => page.pasteDialog.opened, 5000);
                findChild(page.pasteDialog, "pasteField").text = "- 2 cups flour\n1) eggs\n☐ milk\n• butter";
                shoot("shoppingadd_paste_" + size);
                mouseClick(findChild(page.pasteDialog, "pasteAdd"));
                tryVerify(() => page.reviewDialog.opened, 5000);
                shoot("shoppingadd_review_" + size);
                page.reviewDialog.close();
                tryVerify(() => !page.reviewDialog.visible, 5000);
                page.model.add("milk");
                page.model.add("bread");
                wait(300);
                type(page.input, "2 cups of chick");
                shoot("shoppingadd_suggestions_" + size);
                page.input.text = "";
                shoot("shoppingadd_recent_" + size);
                page.close();
                loader.active = false;
                fixture.reset();
                TestData.execute("UPDATE shopping_lists SET is_default = 1 WHERE id = 'list_default'");
                item("a", "2 cup tomatoes", 0, false, "produce", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"2","unit":"cup"}]', "pasta");
                item("c", "200 ml cream", 2, false, "dairy", '[{"recipeId":"pasta","recipeName":"Creamy tomato pasta","amount":"200","unit":"ml"}]', "pasta");
                item("d", "Spaghetti", 3, false, "grainsAndPasta");
                item("f", "Basil", 5, true, "produce");
                TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES ('list_party', 'Birthday party', 0, 0, 0)");
                wait(100);
            }
        }
    }
}
