import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The shopping screen's list-wide sheets over the test root's library: the more-options sheet with
// the list's permission, the copy, the export sheet against a recording share facility and the import
// of a chosen file as a new list.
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

        name: "ShoppingListMenu"
        when: windowShown

        property ShoppingScreen screen: null
        property ShoppingFixture fixture: null
        property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        readonly property string weekendExport: JSON.stringify({
            "version": 1,
            "type": "shopping_list",
            "app": "brindlewick",
            "exportedAt": "2026-03-10T12:00:00.000",
            "list": {
                "name": "Weekend",
                "items": [
                    { "name": "eggs", "quantity": "12", "unit": null, "isChecked": true, "note": null, "shoppingCategoryId": "dairy", "recipeId": null },
                    { "name": "flour", "quantity": "2", "unit": "kg", "isChecked": false, "note": "[]", "shoppingCategoryId": null, "recipeId": "pasta" },
                    { "name": "milk", "quantity": null, "unit": null, "isChecked": false, "note": null, "shoppingCategoryId": "dairy", "recipeId": null }
                ]
            }
        })

        function item(id, listId, name, sortOrder, checked) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 0, 0)",
                [id, listId, name, checked ? 1 : 0, sortOrder]);
        }

        // The screen on "Weekend", with milk and eggs (checked).
        function openWeekend() {
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES ('list_weekend', 'Weekend', 0, 0, 0)", []);
            test.item("w1", "list_weekend", "milk", 0, false);
            test.item("w2", "list_weekend", "eggs", 1, true);
            test.open();
            test.screen.state.setCurrentList("list_weekend", "Weekend");
            tryVerify(() => test.screen.state.rows.count > 0, 5000);
        }

        function open() {
            test.screen = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            verify(test.screen);
            tryVerify(() => test.screen.state.rows.count > 0 || test.screen.state.header.empty, 5000);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen;
        }

        // Opens the more-options sheet from the header and answers its body.
        function openMore() {
            mouseClick(findChild(test.screen, "moreOptions"));
            return test.openedSheet();
        }

        function openedSheet() {
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened && findChild(test.screen.openSheet.contentItem, "optionsSheet") !== null, 5000);
            return findChild(test.screen.openSheet.contentItem, "optionsSheet");
        }

        function entry(sheet, action) {
            return findChild(sheet, "option_" + action);
        }

        // Chooses the entry and waits for its sheet to close.
        function choose(sheet, action) {
            const row = test.entry(sheet, action);
            verify(row, action);
            mouseClick(row);
            tryVerify(() => test.screen.openSheet === null || findChild(test.screen.openSheet.contentItem, "optionsSheet") !== sheet, 5000);
        }

        function entryActions(sheet) {
            const actions = [];
            for (const action of ["checkAll", "uncheckAll", "clearChecked", "copy", "export", "import", "categories", "json", "md", "txt", "text", "photo"]) {
                if (test.entry(sheet, action) !== null)
                    actions.push(action);
            }
            return actions;
        }

        function checkedStates(listId) {
            return TestData.query("SELECT name, is_checked FROM shopping_list_items WHERE list_id = ? ORDER BY name", [listId]).map(row => row.name + (row.is_checked ? "*" : ""));
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.reset();
            test.fixture.services.selection.clear();
        }

        function cleanup() {
            if (test.screen && test.screen.openSheet) {
                test.screen.openSheet.close();
                tryVerify(() => test.screen.openSheet === null, 5000);
            }
            wait(300);
            App.snackbar.dismissCurrent();
            // A banner on its way out would take the next test's first tap.
            wait(400);
            if (App.router.location !== "/")
                App.router.go("/");
        }

        function test_theSheetGathersTheListWideActions() {
            test.openWeekend();
            const sheet = test.openMore();
            compare(test.entryActions(sheet), ["checkAll", "uncheckAll", "clearChecked", "copy", "export", "import", "categories"]);
            compare(test.screen.state.actions.moreOptions().map(entry => entry.divider), [false, false, true, false, false, true, false]);
            compare(findChild(sheet, "optionsSheetTitle").visible, false);
            test.choose(sheet, "checkAll");
            tryCompare(test, "bannerText", "");
            tryVerify(() => test.checkedStates("list_weekend").join() === "eggs*,milk*", 5000);
            test.choose(test.openMore(), "uncheckAll");
            tryVerify(() => test.checkedStates("list_weekend").join() === "eggs,milk", 5000);
            test.item("w3", "list_weekend", "bread", 2, true);
            test.choose(test.openMore(), "clearChecked");
            tryVerify(() => test.checkedStates("list_weekend").join() === "eggs,milk", 5000);
        }

        function test_theListsPermissionDecidesWhatIsOffered() {
            test.fixture.setPermission("list_weekend", "read");
            test.openWeekend();
            let sheet = test.openMore();
            compare(test.entryActions(sheet), ["copy", "export", "import", "categories"]);
            compare(test.screen.state.actions.moreOptions().map(entry => entry.divider), [false, false, true, false], "no divider before the first group shown");
            test.choose(sheet, "import");
            sheet = test.openedSheet();
            compare(test.entryActions(sheet), ["json"]);
            test.screen.openSheet.close();
            tryVerify(() => test.screen.openSheet === null, 5000);

            test.fixture.setPermission("list_weekend", "check");
            test.screen.state.setCurrentList("list_weekend", "Weekend");
            sheet = test.openMore();
            compare(test.entryActions(sheet), ["checkAll", "uncheckAll", "copy", "export", "import", "categories"]);
            test.choose(sheet, "import");
            compare(test.entryActions(test.openedSheet()), ["json"]);
        }

        function test_copyPutsTheListOnTheClipboard() {
            test.openWeekend();
            test.choose(test.openMore(), "copy");
            tryCompare(test, "bannerText", "Copied to clipboard", 5000);
            compare(test.fixture.clipboardText, "Weekend\n☐ milk\n☑ eggs\n");
        }

        function test_shoppingCategoriesOpensItsScreen() {
            open();
            test.choose(test.openMore(), "categories");
            tryCompare(App.router, "location", "/settings/shopping-categories", 5000);
        }

        function test_theExportSheetHandsTheChosenFileOver() {
            test.openWeekend();
            test.choose(test.openMore(), "export");
            const sheet = test.openedSheet();
            compare(findChild(sheet, "optionsSheetTitle").text, "Export \"Weekend\"");
            compare(test.entryActions(sheet), ["json", "md", "txt"]);
            test.choose(sheet, "json");
            tryVerify(() => test.fixture.sharedFiles.length === 1, 5000);
            const file = test.fixture.sharedFiles[0];
            compare(file.fileName, "shopping_list.json");
            compare(file.subject, "Shopping List");
            const exported = JSON.parse(file.text);
            compare(exported.type, "shopping_list");
            compare(exported.list.name, "Weekend");
            compare(exported.list.items.map(entry => entry.name), ["eggs", "milk"]);
            wait(100);
            compare(test.bannerText, "", "a hand-over says nothing");
        }

        function test_aSavedFileSaysSoAndAFailureNamesItsReason() {
            test.openWeekend();
            test.fixture.answerShare("saved");
            test.choose(test.openMore(), "export");
            test.choose(test.openedSheet(), "txt");
            tryCompare(test, "bannerText", "Saved successfully", 5000);
            compare(test.fixture.sharedFiles[0].fileName, "shopping_list.txt");
            App.snackbar.dismissCurrent();

            test.fixture.answerShare("failed", "no file dialog on this system (no session bus)");
            test.choose(test.openMore(), "export");
            test.choose(test.openedSheet(), "md");
            tryCompare(test, "bannerText", "Export failed: no file dialog on this system (no session bus)", 5000);
        }

        function test_anExportFileImportsAsTheCurrentList() {
            open();
            test.fixture.chooseFileWith(test.weekendExport);
            test.choose(test.openMore(), "import");
            test.choose(test.openedSheet(), "json");
            tryCompare(test, "bannerText", "Imported 3 items", 5000);
            compare(test.screen.state.header.currentListName, "Weekend (imported)");
            verify(test.screen.state.header.currentListId.startsWith("imported_"));
            compare(test.checkedStates(test.screen.state.header.currentListId), ["eggs*", "flour", "milk"]);
            const flour = TestData.query("SELECT quantity, unit, note, recipe_id FROM shopping_list_items WHERE list_id = ? AND name = 'flour'", [test.screen.state.header.currentListId])[0];
            compare([flour.quantity, flour.unit, flour.note, flour.recipe_id], ["2", "kg", "[]", null]);
        }

        function test_aFileThatCannotBeImportedWritesNoList() {
            open();
            const lists = () => TestData.query("SELECT COUNT(*) AS n FROM shopping_lists", [])[0].n;
            const before = lists();
            const cases = [
                [JSON.stringify({ "type": "recipe", "list": { "name": "x", "items": [] } }), "This file is not a Brindlewick shopping list export."],
                ["Weekend\n☐ milk\n", "Import failed: the file is not JSON: line 1, column 1: "],
                [JSON.stringify({ "type": "shopping_list", "list": { "name": "x", "items": [{ "name": "a" }, { "name": "b" }, { "name": "c", "quantity": 2 }] } }),
                    "Import failed: item 3: \"quantity\" is neither a text nor null"]
            ];
            for (const [text, banner] of cases) {
                test.fixture.chooseFileWith(text);
                test.choose(test.openMore(), "import");
                test.choose(test.openedSheet(), "json");
                tryVerify(() => test.bannerText.startsWith(banner), 5000, banner);
                App.snackbar.dismissCurrent();
                compare(lists(), before);
                compare(test.screen.state.header.currentListName, "Shopping List");
            }
        }

        function test_aListWithoutANameIsNamedImportedList() {
            open();
            test.fixture.chooseFileWith(JSON.stringify({ "type": "shopping_list", "list": { "items": [{ "name": "milk" }] } }));
            test.choose(test.openMore(), "import");
            test.choose(test.openedSheet(), "json");
            tryCompare(test, "bannerText", "Imported 1 item", 5000);
            compare(test.screen.state.header.currentListName, "Imported List");
        }

        function test_cancellingTheFileDialogShowsNothing() {
            open();
            test.fixture.cancelFileChoice();
            test.choose(test.openMore(), "import");
            test.choose(test.openedSheet(), "json");
            tryCompare(test.fixture, "filesChosen", 1, 5000);
            wait(200);
            compare(test.bannerText, "");
            test.fixture.failFileChoice("no file dialog on this system (no session bus)");
            test.choose(test.openMore(), "import");
            test.choose(test.openedSheet(), "json");
            tryCompare(test, "bannerText", "Import failed: no file dialog on this system (no session bus)", 5000);
        }

        function test_fromTextOpensThePasteDialogOfTheAddPage() {
            open();
            test.choose(test.openMore(), "import");
            test.choose(test.openedSheet(), "text");
            tryVerify(() => test.screen.addPage !== null, 5000);
            compare(test.screen.addPage.startWithImport, true);
        }

        function test_theDesktopViewsMoreButtonOpensTheSameSheet() {
            root.Window.window.width = 1280;
            root.Window.window.height = 840;
            root.width = 1280;
            root.height = 840;
            open();
            tryVerify(() => test.screen.desktopView !== null, 5000);
            mouseClick(findChild(test.screen.desktopView, "desktopMore"));
            compare(test.entryActions(test.openedSheet()), ["checkAll", "uncheckAll", "clearChecked", "copy", "export", "import", "categories"]);
            root.width = 400;
            root.height = 800;
            root.Window.window.width = 400;
            root.Window.window.height = 800;
        }
    }
}
