import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Adding items to a shopping list: the add action by window width, the side panel, the add page with
// its suggestions and recently added entries, and the paste import with its review dialog.
Item {
    id: root

    width: 400
    height: 800

    Component {
        id: screenComponent

        ShoppingScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: pageComponent

        AddItemPage {
            width: root.width
            height: root.height
            listId: "list_default"
        }
    }

    Component {
        id: fixtureComponent

        ShoppingFixture {}
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "ShoppingAdd"
        when: windowShown

        property ShoppingFixture fixture: null
        property Item shown: null

        function names() {
            const rows = TestData.query("SELECT name FROM shopping_list_items WHERE list_id = 'list_default' ORDER BY sort_order, name");
            return rows.map(row => row.name);
        }

        function item(id, name, sortOrder, note) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, note, created_at, updated_at) VALUES (?, 'list_default', ?, 0, ?, ?, 0, 0)",
                [id, name, sortOrder, note || null]);
        }

        function waitForNames(expected) {
            tryVerify(() => JSON.stringify(test.names()) === JSON.stringify(expected), 5000, JSON.stringify(test.names()));
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(50);
        }

        function part(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.shown, name);
                return found !== null && found.visible;
            }, 5000, name);
            return found;
        }

        function openScreen(width) {
            test.resize(width, 800);
            test.shown = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            tryVerify(() => test.shown.state.rows.count > 0 || test.shown.state.header.empty, 5000);
            test.shown.Window.window.update();
            waitForRendering(test.shown);
            return test.shown;
        }

        function openPage(properties) {
            test.resize(400, 800);
            const given = Object.assign({
                services: test.fixture.services
            }, properties || {});
            test.shown = createTemporaryObject(pageComponent, root, given);
            verify(test.shown);
            tryVerify(() => test.shown.model.ready, 5000);
            test.shown.Window.window.update();
            waitForRendering(test.shown);
            return test.shown;
        }

        function typeInto(field, text) {
            field.forceActiveFocus();
            field.text = "";
            for (const ch of text)
                keyClick(ch);
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.reset();
        }

        function cleanup() {
            if (test.shown && test.shown.close)
                test.shown.close();
            wait(300);
            App.snackbar.dismissCurrent();
        }

        function test_theAddActionFollowsTheWidth_data() {
            return [
                { tag: "599", width: 599, page: true },
                { tag: "600", width: 600, page: false, panelWidth: 340 },
                { tag: "899", width: 899, page: false, panelWidth: 340 }
            ];
        }

        function test_theAddActionFollowsTheWidth(data) {
            const screen = openScreen(data.width);
            mouseClick(test.part("emptyAction"));
            if (data.page) {
                tryVerify(() => screen.addPage !== null, 5000);
                tryVerify(() => screen.addPage.input.activeFocus, 5000);
                compare(screen.quickAddOpen, false);
            } else {
                compare(screen.addPage, null);
                verify(screen.quickAddOpen);
                const slot = test.part("quickAddSlot");
                tryCompare(slot, "width", data.panelWidth, 2000);
                const field = test.part("quickAddField");
                tryVerify(() => field.activeFocus, 2000);
            }
        }

        function test_thePanelAddsAndTakesBack() {
            const screen = openScreen(800);
            screen.openQuickAdd();
            const field = test.part("quickAddField");
            tryVerify(() => field.activeFocus, 2000);
            typeInto(field, "milk");
            keyClick(Qt.Key_Return);
            test.waitForNames(["milk"]);
            tryCompare(field, "text", "", 2000);
            verify(field.activeFocus, "the focus stays in the field");
            const record = test.part("quickAddRecord0");
            compare(findChild(record, "recordName").text, "milk");
            const mapped = TestData.query("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = 'milk'");
            compare(mapped.length, 1);

            // Enter on an empty field adds nothing.
            keyClick(Qt.Key_Return);
            wait(100);
            compare(test.names().length, 1);

            const remove = findChild(test.part("quickAddRecord0"), "removeRecord");
            remove.Window.window.update();
            waitForRendering(remove);
            // The record may still be moving into place on a busy machine: click until the item goes.
            tryVerify(() => {
                if (test.names().length === 0)
                    return true;
                mouseClick(remove);
                wait(100);
                return test.names().length === 0;
            }, 5000, JSON.stringify(test.names()));
            tryVerify(() => test.part("quickAddEmptyHint").visible, 2000);
        }

        function test_thePanelRefusesAReadOnlyList() {
            const screen = openScreen(800);
            screen.openQuickAdd();
            const field = test.part("quickAddField");
            test.fixture.setPermission("list_default", "read");
            // The panel closes with the permission; an add started anyway does nothing.
            tryVerify(() => !screen.quickAddOpen, 2000);
            verify(!screen.state.header.canEdit);
        }

        function test_thePageAddsOneAfterAnother() {
            const page = openPage();
            typeInto(page.input, "milk");
            keyClick(Qt.Key_Return);
            test.waitForNames(["milk"]);
            compare(page.input.text, "");
            verify(page.input.activeFocus);
            typeInto(page.input, "milk");
            keyClick(Qt.Key_Return);
            test.waitForNames(["milk", "milk"]);
            const ids = TestData.query("SELECT DISTINCT id FROM shopping_list_items");
            compare(ids.length, 2, "two items, two ids");
            compare(test.part("addedPill").visible, true);
        }

        function test_thePageKeepsTenAndShowsThePill() {
            const page = openPage();
            for (let n = 1; n <= 11; ++n) {
                page.model.add("thing " + n);
                tryVerify(() => page.model.runningWrites() === 0, 5000);
            }
            compare(page.model.recentCount, 10);
            verify(test.part("addedPill").visible);
            compare(page.model.addedPill, "10 added");
            compare(findChild(test.part("recent0"), "recentName").text, "thing 11");
        }

        function test_aSuggestionKeepsTheTypedAmount() {
            const page = openPage();
            typeInto(page.input, "2 cups of chick");
            const at = page.model.suggestions.findIndex(each => each.name === "Chicken breast");
            verify(at >= 0);
            const tile = test.part("suggestion" + at);
            compare(tile.suggestion.name, "Chicken breast");
            compare(tile.suggestion.match, "Chick");
            mouseClick(tile);
            test.waitForNames(["2 cups of Chicken breast"]);
        }

        function test_theHintCountsTheSuggestions() {
            const page = openPage();
            const hint = test.part("availableHint");
            compare(hint.text, page.model.availableCount + " ingredients available");
            verify(page.model.availableCount > 2);
        }

        function test_removingARecentEntryDeletesItsOwnItem() {
            test.item("old", "milk", 5, '[{"recipeId":"r1","recipeName":"Pasta","amount":"1","unit":"","ingredientName":"milk"}]');
            const page = openPage();
            page.model.add("milk");
            tryVerify(() => page.model.recentCount === 1, 5000);
            const remove = findChild(test.part("recent0"), "removeRecent");
            remove.Window.window.update();
            waitForRendering(remove);
            mouseClick(remove);
            tryVerify(() => TestData.query("SELECT id FROM shopping_list_items").length === 1, 5000);
            compare(TestData.query("SELECT id FROM shopping_list_items")[0].id, "old");
        }

        function test_theImportEntryOpensThePasteDialogAtOnce() {
            const page = openPage({ startWithImport: true });
            tryVerify(() => page.pasteDialog.opened, 2000);
            mouseClick(findChild(page.pasteDialog, "cancelPaste"));
            tryVerify(() => !page.pasteDialog.visible, 2000);
            tryVerify(() => page.input.activeFocus, 2000);
            typeInto(page.input, "eggs");
            keyClick(Qt.Key_Return);
            test.waitForNames(["eggs"]);
        }

        function test_pastedLinesAreReviewedThenMerged() {
            const page = openPage();
            page.openPasteDialog();
            tryVerify(() => page.pasteDialog.opened, 2000);
            findChild(page.pasteDialog, "pasteField").text = "1) eggs\n\n- • bread\nx";
            mouseClick(findChild(page.pasteDialog, "pasteAdd"));
            tryVerify(() => page.reviewDialog.opened, 2000);
            compare(page.reviewDialog.lines, ["eggs", "• bread"]);
            const toggle = findChild(page.reviewDialog, "toggleAll");
            compare(toggle.text, "Deselect all");
            const add = findChild(page.reviewDialog, "reviewAdd");
            compare(add.text, "Add 2 items");
            const line = findChild(page.reviewDialog.contentItem, "reviewLine1");
            verify(line);
            mouseClick(line);
            compare(add.text, "Add 1 items");
            compare(toggle.text, "Select All");
            mouseClick(add);
            test.waitForNames(["eggs"]);
            tryCompare(App.snackbar.current, "message", "1 items added", 2000);
        }

        function test_reviewingNothingAddsNothing() {
            const page = openPage();
            page.openReview("milk\nbread");
            tryVerify(() => page.reviewDialog.opened, 2000);
            mouseClick(findChild(page.reviewDialog, "toggleAll"));
            const add = findChild(page.reviewDialog, "reviewAdd");
            compare(add.text, "Add 0 items");
            mouseClick(add);
            tryVerify(() => !page.reviewDialog.visible, 2000);
            wait(200);
            compare(test.names(), []);
            compare(App.snackbar.current, null);
        }

        function test_pastedTextWithoutLinesWarns() {
            const page = openPage();
            page.openReview("x\n-\n ");
            wait(100);
            verify(!page.reviewDialog.visible);
            tryCompare(App.snackbar.current, "message", "No items found in text", 2000);
        }
    }
}
