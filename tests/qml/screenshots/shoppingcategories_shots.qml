import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the shopping categories screen (the sections with one of the
// user's own, the ingredient mappings with a search and a choice, the section picker and the add
// dialogs) at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/shoppingcategories_shots.qml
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
        sourceComponent: ManageShoppingCategoriesScreen {
            services: fixture.services
        }
    }

    TestCase {
        name: "ShoppingCategoriesShots"
        when: windowShown

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function overlayChild(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(loader.item, name) || findChild(Overlay.overlay, name);
                return found !== null && found.visible;
            }, 3000, name);
            return found;
        }

        function test_shots() {
            fixture.reset();
            TestData.execute("DELETE FROM shopping_categories WHERE is_default = 0");
            TestData.execute("INSERT INTO shopping_categories (id, name, sort_order, is_default) VALUES ('shop_1', 'Bulk & Warehouse', 23, 0)");
            TestData.execute("INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id, updated_at) VALUES ('pepper', 'snacks', 0)");
            TestData.execute("INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id, updated_at) VALUES ('chicken stock', 'cookingAndBaking', 0)");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                loader.active = true;
                const screen = loader.item;
                tryVerify(() => !screen.categories.loading && !screen.mappings.loading, 5000);
                const list = findChild(screen, "categoryList");
                list.positionViewAtEnd();
                shoot("categories_sections_" + size);
                list.positionViewAtBeginning();
                shoot("categories_sections_top_" + size);

                mouseClick(findChild(screen, "addCategoryButton"));
                overlayChild("confirmAddCategory");
                shoot("categories_add_" + size);
                findChild(screen, "addCategoryDialog").close();
                wait(300);

                screen.showTab(1);
                wait(500);
                shoot("categories_mappings_" + size);
                const search = findChild(screen, "mappingSearch");
                search.field.forceActiveFocus();
                for (const ch of "pepp")
                    keyClick(ch);
                wait(300);
                shoot("categories_mappings_search_" + size);

                const mappingList = findChild(screen, "mappingList");
                mouseClick(findChild(mappingList.itemAtIndex(0), "sectionChip"));
                overlayChild("pickerTitle");
                shoot("categories_picker_" + size);
                findChild(screen, "ingredientMappingsTab").openSheet.close();
                wait(400);

                mouseClick(findChild(screen, "addIngredientButton"));
                overlayChild("confirmAddIngredient");
                shoot("categories_add_ingredient_" + size);
                findChild(screen, "addIngredientDialog").close();
                wait(300);
                loader.active = false;
                wait(100);
            }
        }
    }
}
