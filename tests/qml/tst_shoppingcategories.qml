import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The shopping categories screen over the test root's fresh library: the store sections (listing,
// adding, renaming, deleting, dragging) and the ingredient aisle mappings (listing, moving, resetting,
// searching, adding).
Item {
    id: root

    width: 1280
    height: 840

    Component {
        id: screenComponent

        ManageShoppingCategoriesScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: fixtureComponent

        ShoppingFixture {}
    }

    TestCase {
        id: test

        name: "ShoppingCategories"
        when: windowShown

        property ShoppingFixture fixture: null
        property ManageShoppingCategoriesScreen shown: null
        // The seeded sections as the first test found them.
        property var seeded: []

        function sections() {
            return TestData.query("SELECT id, name, sort_order, is_default FROM shopping_categories ORDER BY sort_order, id");
        }

        function sectionIds() {
            return test.sections().map(row => row.id);
        }

        function initTestCase() {
            test.seeded = test.sections();
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.reset();
            TestData.execute("DELETE FROM shopping_categories WHERE is_default = 0");
            for (const row of test.seeded)
                TestData.execute("UPDATE shopping_categories SET name = ?, sort_order = ? WHERE id = ?", [row.name, row.sort_order, row.id]);
        }

        function cleanup() {
            const sheet = test.shown ? findChild(test.shown, "ingredientMappingsTab").openSheet : null;
            if (sheet)
                sheet.close(); // qmllint disable type
            wait(250);
        }

        function open(tab) {
            test.shown = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            verify(test.shown);
            tryVerify(() => !test.shown.categories.loading && !test.shown.mappings.loading, 5000);
            test.shown.showTab(tab || 0);
            tryVerify(() => findChild(test.shown, "categoryPages").currentIndex === (tab || 0), 2000);
            wait(400);
            test.shown.Window.window.update();
            waitForRendering(test.shown);
            return test.shown;
        }

        function settle(model) {
            tryVerify(() => model.running() === 0, 5000);
            wait(50);
        }

        function categoryList() {
            return findChild(test.shown, "categoryList");
        }

        function mappingList() {
            return findChild(test.shown, "mappingList");
        }

        // The delegate of the row, scrolled into view.
        function categoryRow(index) {
            const list = test.categoryList();
            list.positionViewAtIndex(index, ListView.Contain);
            let row = null;
            tryVerify(() => {
                row = list.itemAtIndex(index);
                return row !== null;
            }, 2000);
            list.Window.window.update();
            waitForRendering(list);
            return row;
        }

        function mappingRow(index) {
            const list = test.mappingList();
            list.positionViewAtIndex(index, ListView.Center);
            let row = null;
            tryVerify(() => {
                row = list.itemAtIndex(index);
                return row !== null;
            }, 2000);
            list.Window.window.update();
            waitForRendering(list);
            return row;
        }

        // The indexes of the model's rows of the ingredient.
        function mappingIndexes(ingredient) {
            const model = test.shown.mappings;
            // The ingredient's role, the first of the model's own.
            const ingredientRole = Qt.UserRole + 1;
            const found = [];
            for (let i = 0; i < model.rowCount(); ++i) {
                if (model.data(model.index(i, 0), ingredientRole) === ingredient)
                    found.push(i);
            }
            return found;
        }

        // A part of the screen's dialogs, or of a sheet on show, once it is visible.
        function overlayPart(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.shown, name) || findChild(Overlay.overlay, name);
                return found !== null && found.visible;
            }, 3000, name);
            // Past the opening transition, so that a click lands where the part is drawn.
            wait(350);
            return found;
        }

        // Taps the section in the section sheet on show.
        function pickSection(categoryId) {
            const choices = test.overlayPart("sectionChoices");
            const index = choices.model.findIndex(section => section.categoryId === categoryId);
            verify(index >= 0, categoryId);
            choices.positionViewAtIndex(index, ListView.Contain);
            choices.Window.window.update();
            waitForRendering(choices);
            test.closeSheetWith("section_" + categoryId);
        }

        // Taps the part of the sheet on show, which closes it, and waits until the sheet has answered.
        function closeSheetWith(name) {
            mouseClick(test.overlayPart(name));
            tryVerify(() => findChild(test.shown, "ingredientMappingsTab").openSheet === null, 3000);
        }

        function dialog(name) {
            return findChild(test.shown, name);
        }

        function typeInto(field, text) {
            field.forceActiveFocus();
            field.text = "";
            for (const ch of text)
                keyClick(ch);
        }

        function test_aFreshLibraryListsTheSeededSections() {
            const screen = test.open(0);
            const list = test.categoryList();
            compare(list.count, 23);
            const first = test.categoryRow(0);
            compare(findChild(first, "categoryName").text, "Produce");
            compare(findChild(first, "categoryPriority").text, "Priority: 1");
            for (let i = 0; i < list.count; ++i)
                verify(!findChild(test.categoryRow(i), "deleteCategory").visible, "row " + i);
            compare(findChild(test.categoryRow(22), "categoryName").text, "Other");
            compare(findChild(screen, "screenTitle").text, "Shopping Categories");
        }

        function test_addingASectionTrimsItsNameAndABlankNameAddsNothing() {
            test.open(0);
            mouseClick(findChild(test.shown, "addCategoryButton"));
            const confirm = test.overlayPart("confirmAddCategory");
            const field = findChild(test.shown, "addCategoryField");
            tryVerify(() => field.activeFocus, 2000);
            mouseClick(confirm);
            wait(200);
            verify(test.dialog("addCategoryDialog").opened, "a blank name keeps the dialog open");
            compare(test.sections().length, 23);

            test.typeInto(field, " Bulk ");
            mouseClick(confirm);
            tryVerify(() => !test.dialog("addCategoryDialog").visible, 3000);
            const rows = test.sections();
            compare(rows.length, 24);
            const bulk = rows[22];
            verify(/^shop_\d{13}$/.test(bulk.id), bulk.id);
            compare(bulk.name, "Bulk");
            compare(bulk.sort_order, 23);
            compare(bulk.is_default, 0);
            compare(rows[21].id, "pantry");
            compare(rows[23].id, "other");
            tryCompare(test.categoryList(), "count", 24);
            const shown = test.categoryRow(22);
            compare(findChild(shown, "categoryName").text, "Bulk");
            verify(findChild(shown, "deleteCategory").visible);
        }

        function test_draggingTheFirstRowToTheEndRenumbersTheSections() {
            test.open(0);
            const list = test.categoryList();
            const before = test.sectionIds();
            const handle = findChild(test.categoryRow(0), "dragHandle");
            mousePress(handle, handle.width / 2, handle.height / 2);
            mouseMove(handle, handle.width / 2, handle.height / 2 + 20);
            const inList = list.mapFromItem(handle, handle.width / 2, 0);
            mouseMove(list, inList.x, list.height - 10);
            // The list scrolls while the row is held at its bottom edge.
            tryVerify(() => list.atYEnd, 8000);
            mouseMove(list, inList.x, list.height - 8);
            mouseRelease(list, inList.x, list.height - 8);
            test.settle(test.shown.categories);

            const after = test.sections();
            const expected = before.slice(1).concat(["produce"]);
            compare(after.map(row => row.id), expected);
            for (let i = 0; i < after.length; ++i)
                compare(after[i].sort_order, i, after[i].id);
            compare(findChild(test.categoryRow(22), "categoryName").text, "Produce");
            compare(findChild(test.categoryRow(22), "categoryPriority").text, "Priority: 23");

            // A section added after the first reorder gets the next order and is listed last.
            verify(test.shown.categories.add("Bulk"));
            test.settle(test.shown.categories);
            const rows = test.sections();
            compare(rows[23].name, "Bulk");
            compare(rows[23].sort_order, 23);
            compare(findChild(test.categoryRow(23), "categoryName").text, "Bulk");
        }

        function test_deletingASectionAsksAndLeavesItsItemsWithoutIt() {
            TestData.execute("INSERT INTO shopping_categories (id, name, sort_order, is_default) VALUES ('shop_1', 'Bulk', 23, 0)");
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, shopping_category_id, is_checked, sort_order, created_at, updated_at) VALUES ('item_1', 'list_default', 'oats', 'shop_1', 0, 0, 0, 0)");
            TestData.execute("INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id, updated_at) VALUES ('oats', 'shop_1', 0)");
            test.open(0);
            const row = test.categoryRow(22);
            compare(findChild(row, "categoryName").text, "Bulk");
            mouseClick(findChild(row, "deleteCategory"));
            const confirm = test.overlayPart("confirmDeleteCategory");
            compare(findChild(test.shown, "deleteCategoryQuestion").text, "Delete \"Bulk\"? Items in this category will become uncategorized.");
            mouseClick(confirm);
            tryVerify(() => !test.dialog("deleteCategoryDialog").visible, 3000);

            compare(test.sectionIds().indexOf("shop_1"), -1);
            compare(TestData.query("SELECT shopping_category_id FROM shopping_list_items WHERE id = 'item_1'")[0].shopping_category_id, null);
            compare(TestData.query("SELECT * FROM user_ingredient_mappings WHERE shopping_category_id = 'shop_1'").length, 0);
            tryCompare(test.categoryList(), "count", 23);
        }

        function test_aTapRenamesTheSection() {
            test.open(0);
            mouseClick(findChild(test.categoryRow(1), "renameArea"));
            const save = test.overlayPart("confirmRenameCategory");
            const field = findChild(test.shown, "renameCategoryField");
            compare(field.text, "Bakery");
            test.typeInto(field, "  Bread & Cakes ");
            mouseClick(save);
            tryVerify(() => !test.dialog("renameCategoryDialog").visible, 3000);
            compare(TestData.query("SELECT name FROM shopping_categories WHERE id = 'bakery'")[0].name, "Bread & Cakes");
            tryCompare(findChild(test.categoryRow(1), "categoryName"), "text", "Bread & Cakes");
        }

        function test_theMappingsTabListsEveryTableWord() {
            test.open(1);
            const list = test.mappingList();
            compare(list.count, 1009);
            compare(findChild(test.shown, "mappingInfo").text, "Tap the category to change where an ingredient goes. (1009 mappings)");
            const first = test.mappingRow(0);
            compare(first.ingredient, "00 flour");
            verify(!findChild(first, "customMark").visible);
            compare(test.mappingIndexes("pepper").length, 2);
        }

        function test_movingAWordMovesBothOfItsRowsAndResetBringsThemBack() {
            test.open(1);
            const indexes = test.mappingIndexes("pepper");
            compare(indexes.length, 2);
            mouseClick(findChild(test.mappingRow(indexes[0]), "sectionChip"));
            compare(test.overlayPart("pickerTitle").text, "Category for \"pepper\"");
            verify(!findChild(Overlay.overlay, "resetMapping").visible);
            verify(findChild(Overlay.overlay, "section_pantry") === null);
            verify(findChild(Overlay.overlay, "section_other") === null);
            test.pickSection("snacks");
            test.settle(test.shown.mappings);
            for (const index of indexes) {
                const row = test.mappingRow(index);
                compare(row.categoryId, "snacks");
                verify(findChild(row, "customMark").visible);
                compare(findChild(row, "sectionName").text, "Snacks");
            }
            compare(TestData.query("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = 'pepper'")[0].shopping_category_id, "snacks");

            tryVerify(() => findChild(test.shown, "ingredientMappingsTab").openSheet === null, 3000);
            mouseClick(findChild(test.mappingRow(indexes[1]), "sectionChip"));
            test.closeSheetWith("resetMapping");
            test.settle(test.shown.mappings);
            compare(test.mappingRow(indexes[0]).categoryId, "produce");
            compare(test.mappingRow(indexes[1]).categoryId, "spices");
            verify(!findChild(test.mappingRow(indexes[1]), "customMark").visible);
            compare(TestData.query("SELECT * FROM user_ingredient_mappings").length, 0);
        }

        function test_theSearchFiltersAndAChangeShowsEveryRowAgain() {
            test.open(1);
            const search = findChild(test.shown, "mappingSearch");
            test.typeInto(search.field, "dairy");
            const list = test.mappingList();
            tryCompare(list, "count", 49);
            compare(findChild(test.shown, "mappingInfo").text, "Tap the category to change where an ingredient goes. (49 mappings)");
            mouseClick(findChild(test.mappingRow(0), "sectionChip"));
            test.pickSection("beverages");
            test.settle(test.shown.mappings);
            compare(list.count, 1009);
            compare(search.text, "dairy", "the field keeps its text");
            // Typing filters again: one of the dairy rows is a beverage now.
            search.field.forceActiveFocus();
            search.field.cursorPosition = search.field.length;
            keyClick(Qt.Key_Backspace);
            tryCompare(list, "count", 48);
        }

        function test_anAddedIngredientIsStoredLowerCasedAndItsResetRemovesIt() {
            test.open(1);
            mouseClick(findChild(test.shown, "addIngredientButton"));
            const confirm = test.overlayPart("confirmAddIngredient");
            compare(findChild(test.shown, "addIngredientSectionName").text, "Other");
            test.typeInto(findChild(test.shown, "addIngredientField"), "Chicken Stock ");
            mouseClick(findChild(test.shown, "addIngredientSection"));
            test.pickSection("cookingAndBaking");
            tryCompare(findChild(test.shown, "addIngredientSectionName"), "text", "Cooking & Baking");
            mouseClick(confirm);
            tryVerify(() => !test.dialog("addIngredientDialog").visible, 3000);
            compare(TestData.query("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = 'chicken stock'")[0].shopping_category_id, "cookingAndBaking");
            const list = test.mappingList();
            compare(list.count, 1010);
            const index = test.mappingIndexes("chicken stock")[0];
            verify(findChild(test.mappingRow(index), "customMark").visible);

            mouseClick(findChild(test.mappingRow(index), "sectionChip"));
            test.closeSheetWith("resetMapping");
            test.settle(test.shown.mappings);
            compare(list.count, 1009);
            compare(TestData.query("SELECT * FROM user_ingredient_mappings").length, 0);

            // Without a choice, the ingredient goes to "other".
            tryVerify(() => findChild(test.shown, "ingredientMappingsTab").openSheet === null, 3000);
            mouseClick(findChild(test.shown, "addIngredientButton"));
            test.typeInto(findChild(test.shown, "addIngredientField"), "Marmite");
            mouseClick(test.overlayPart("confirmAddIngredient"));
            tryVerify(() => !test.dialog("addIngredientDialog").visible, 3000);
            compare(TestData.query("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = 'marmite'")[0].shopping_category_id, "other");
        }
    }
}
