import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The shopping screen over the test root's library, with the collaboration and sharing neighbours as
// fakes and timers moved by the test: the header and its switcher, the list dialogs, the grace period
// of a check, the rows' sources, the permissions of a shared list and selecting items with the shell's
// selection bar.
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

    // The screen's state alone, given only its services, as the screen makes it.
    Component {
        id: loneStateComponent

        ShoppingScreenState {}
    }

    AppSnackbarHost {
        id: banners

        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "ShoppingScreen"
        when: windowShown

        property ShoppingScreen screen: null
        property ShoppingFixture fixture: null

        function item(id, name, sortOrder, checked, category, note, recipeId) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, shopping_category_id, note, recipe_id, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder, category || null, note || null, recipeId || null]);
        }

        function list(id, name) {
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES (?, ?, 0, 0, 0)", [id, name]);
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(50);
        }

        function open(width, height) {
            test.resize(width || 400, height || 800);
            test.screen = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            verify(test.screen);
            tryVerify(() => test.screen.state.rows.count > 0 || test.screen.state.header.empty, 5000);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen;
        }

        function part(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.screen, name);
                return found !== null && found.visible;
            }, 5000, name);
            return found;
        }

        // The ids of the item rows, in order; a checked one ends in "*".
        function rowIds() {
            const ids = [];
            const rows = test.screen.state.rows;
            for (let index = 0; index < rows.count; ++index) {
                const row = rows.at(index);
                if (row.kind === "item")
                    ids.push(row.id + (row.checked ? "*" : ""));
                else if (row.kind === "checked")
                    ids.push("|");
            }
            return ids;
        }

        function longPress(target) {
            mousePress(target);
            wait(900);
            mouseRelease(target);
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.reset();
            test.fixture.services.selection.clear();
        }

        function cleanup() {
            // A sheet still closing would take the next test's first tap.
            if (test.screen && test.screen.openSheet) {
                test.screen.openSheet.close();
                tryVerify(() => test.screen.openSheet === null, 5000);
            }
            wait(300);
            if (test.fixture)
                test.fixture.services.selection.clear();
            App.snackbar.dismissCurrent();
            App.shell.selectionBar = null;
            L10n.setLanguage("en");
        }

        // The texts follow the program's language the moment it changes, with nothing to wait for.
        function test_switchingTheLanguageChangesTheTextsAtOnce() {
            open();
            const count = test.part("itemCount");
            compare(count.text, "No items");
            L10n.setLanguage("de");
            compare(count.text, "Keine Artikel");
            compare(test.screen.state.header.selectionActions.map(action => action.label), ["Als gekauft markieren", "In Liste verschieben", "Kategorie wählen"]);
            compare(test.screen.state.header.selectionTrailing.label, "Löschen");
            L10n.setLanguage("en");
            compare(count.text, "No items");
        }

        // A shopping screen made while the program shows German reads German from the start: its
        // services bring the program's catalogue, so there is no English first.
        function test_aScreenOpenedInGermanNeverShowsEnglishFirst() {
            L10n.setLanguage("de");
            const state = createTemporaryObject(loneStateComponent, root, { services: test.fixture.services });
            verify(state);
            compare(state.header.itemCountText, "Keine Artikel");
            compare(state.header.selectionActions.map(action => action.label), ["Als gekauft markieren", "In Liste verschieben", "Kategorie wählen"]);
            open();
            compare(test.part("itemCount").text, "Keine Artikel");
        }

        function test_startsOnTheSeededListAndSyncs() {
            test.item("a", "milk", 0, false, "dairy");
            open();
            compare(test.part("listName").text, "Shopping List");
            compare(test.part("itemCount").text, "1 item");
            compare(test.fixture.syncs, 1);
            test.fixture.advance(6000);
            compare(test.fixture.syncs, 2, "every 6 seconds while shown");
            test.screen.destroy();
            wait(50);
            test.fixture.advance(12000);
            compare(test.fixture.syncs, 2, "and not after it closed");
        }

        // At 400 wide in German "Keine Artikel" ran past the window's edge beside the group toggle.
        function test_theItemCountStaysWholeBesideTheToggle_data() {
            return [
                { tag: "en 400", language: "en", width: 400 },
                { tag: "de 400", language: "de", width: 400 },
                { tag: "pl 400", language: "pl", width: 400 },
                { tag: "ja 400", language: "ja", width: 400 },
                { tag: "de 800", language: "de", width: 800 },
            ];
        }

        function test_theItemCountStaysWholeBesideTheToggle(data) {
            L10n.setLanguage(data.language);
            open(data.width, 800);
            const count = test.part("itemCount");
            const toggle = test.part("groupModeToggle");
            tryVerify(() => count.text.length > 0);
            waitForRendering(test.screen);
            const box = count.mapToItem(test.screen, 0, 0);
            const toggleBox = toggle.mapToItem(test.screen, 0, 0);
            L10n.setLanguage("en");
            verify(!count.truncated, count.text);
            // The text's own extent inside its box, aligned right.
            const textLeft = box.x + count.width - count.contentWidth;
            verify(box.x + count.width <= test.screen.width, "the count ends inside the screen");
            const sameLine = Math.abs(box.y - toggleBox.y) < toggle.height;
            verify(!sameLine || textLeft >= toggleBox.x + toggle.width, "the count stands clear of the toggle");
        }

        // At 400 wide in German "Einräumen" and "Abgehakte löschen" cut the checked section's caption to
        // "ABGEHAKTE …", its count lost; where both fit, they stay on the caption's line.
        function test_theCheckedCaptionStaysWhole_data() {
            return [
                { tag: "en 400", language: "en", width: 400, below: false },
                { tag: "de 400", language: "de", width: 400, below: true },
                { tag: "pl 400", language: "pl", width: 400, below: true },
                { tag: "ja 400", language: "ja", width: 400, below: false },
                { tag: "de 800", language: "de", width: 800, below: false },
            ];
        }

        function test_theCheckedCaptionStaysWhole(data) {
            test.item("open", "bread", 0, false, "bakery");
            test.item("milk", "milk", 1, true);
            L10n.setLanguage(data.language);
            open(data.width, 800);
            test.waitRows("open,|,milk*");
            const row = test.part("checkedRow");
            const caption = findChild(row, "groupLabel");
            const putAway = test.part("shopping-put-away");
            const remove = test.part("deleteChecked");
            waitForRendering(test.screen);
            const captionBox = caption.mapToItem(row, 0, 0);
            const putAwayBox = putAway.mapToItem(row, 0, 0);
            const removeBox = remove.mapToItem(row, 0, 0);
            verify(!caption.truncated, caption.text);
            compare(putAwayBox.y >= captionBox.y + caption.height, data.below, "the buttons under the caption");
            verify(data.below || captionBox.x + caption.contentWidth <= putAwayBox.x, "the caption clear of the buttons on its line");
            verify(putAwayBox.x + putAway.width <= removeBox.x, "Put away before Delete checked");
            fuzzyCompare(removeBox.x + remove.width, row.width - 8, 1, "the buttons at the row's end");
            const label = remove.contentItem;
            verify(label.mapToItem(row, 0, 0).y + label.height <= row.height, "the buttons' texts inside the row");
        }

        function test_anEmptyListSaysSo() {
            open();
            verify(test.part("emptyState").visible);
            compare(findChild(test.screen, "emptyState").title, "Your list is empty");
        }

        function test_aCheckedItemMovesAfterTwoSeconds() {
            test.item("a", "apples", 0, false, "produce");
            test.item("b", "pears", 1, false, "produce");
            open();
            test.waitRows("a,b");
            mouseClick(findChild(test.part("item_a"), "checkCircle"));
            test.waitRows("a*,b");
            test.fixture.advance(2000);
            test.waitRows("b,|,a*");
            mouseClick(test.part("deleteChecked"));
            test.waitRows("b");
        }

        function waitRows(expected) {
            tryVerify(() => test.rowIds().join(",") === expected, 5000, "rows " + expected + ", not " + test.rowIds().join(","));
        }

        function test_theSwitcherListsAndSwitches() {
            test.list("list_b", "Party");
            test.item("a", "milk", 0);
            test.item("b", "eggs", 1);
            test.item("c", "jam", 2);
            open();
            mouseClick(test.part("listSwitcherButton"));
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened);
            const sheet = test.screen.openSheet.contentItem;
            let defaultRow = null;
            tryVerify(() => (defaultRow = findChild(sheet, "listRow_list_default")) !== null);
            compare(findChild(defaultRow, "listRowSubtitle").text, "3 items  ·  Default");
            mouseClick(findChild(sheet, "listRow_list_b"));
            tryVerify(() => test.screen.openSheet === null);
            compare(test.part("listName").text, "Party");
            compare(test.part("otherListsBadge").visible, true);
            compare(test.fixture.homeRefreshes, 1);
        }

        function test_aBlankNewListNameKeepsTheDialogOpen() {
            open();
            verify(!test.screen.state.actions.createList("   "));
            verify(test.screen.state.actions.createList("  Groceries "));
            tryCompare(test.part("listName"), "text", "Groceries");
            verify(test.screen.state.header.currentListId.startsWith("list_"));
        }

        function test_aSharedListOffersToStopSharingOnly() {
            test.list("list_b", "Party");
            test.fixture.setShares("list_b", 3);
            open();
            tryVerify(() => test.screen.state.isShared("list_b"));
            mouseClick(test.part("listSwitcherButton"));
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened);
            const sheet = test.screen.openSheet.contentItem;
            let row = null;
            tryVerify(() => (row = findChild(sheet, "listRow_list_b")) !== null);
            const menu = findChild(row, "listMenu");
            menu.popup();
            tryVerify(() => menu.opened);
            mouseClick(findChild(row, "menu_delete"));
            const dialog = findChild(test.screen, "deleteListDialog");
            tryVerify(() => dialog.opened);
            compare(findChild(test.screen, "deleteQuestion").text, "This list is shared with 3 people. Deleting it stops syncing for everyone.");
            verify(findChild(test.screen, "stopSharingOnly").visible);
            mouseClick(findChild(test.screen, "stopSharingOnly"));
            tryVerify(() => App.snackbar.current && App.snackbar.current.message === "Sharing stopped", 5000);
            compare(test.fixture.revoked.length, 3);
        }

        function test_theDefaultListsMenuHasNeitherDefaultNorDelete() {
            test.list("list_b", "Party");
            open();
            mouseClick(test.part("listSwitcherButton"));
            tryVerify(() => test.screen.openSheet !== null && test.screen.openSheet.opened);
            const sheet = test.screen.openSheet.contentItem;
            let defaultRow = null;
            tryVerify(() => (defaultRow = findChild(sheet, "listRow_list_default")) !== null);
            const entries = row => {
                const menu = findChild(row, "listMenu");
                menu.popup();
                tryVerify(() => menu.opened);
                const shown = ["menu_default", "menu_rename", "menu_delete"].filter(name => findChild(row, name).visible);
                menu.close();
                tryVerify(() => !menu.visible);
                return shown;
            };
            compare(entries(defaultRow), ["menu_rename"]);
            compare(entries(findChild(sheet, "listRow_list_b")), ["menu_default", "menu_rename", "menu_delete"]);
        }

        function test_rowsShowTheirSources() {
            test.item("a", "pasta", 0, false, "grainsAndPasta", '[{"recipeId":"r1","recipeName":"Pasta","amount":"2","unit":"cup"},{"recipeName":"Aunt","amount":"1"}]');
            open();
            const tile = test.part("item_a");
            const row = test.screen.state.rows.at(test.screen.state.rows.indexOf("a"));
            compare(row.sources[0].text, "Pasta (2 cup)");
            compare(row.sources[0].route, "/recipe/r1");
            compare(row.sources[1].route, "");
            compare(findChild(tile, "sourceBadge").visible, true);
        }

        // The action of the banner on screen, once it is fully shown.
        function bannerAction() {
            tryCompare(App.snackbar.current, "phase", SnackbarBanner.Shown);
            for (let i = 0; i < banners.children.length; ++i) {
                const view = banners.children[i];
                if (view.banner === App.snackbar.current)
                    return findChild(view, "bannerAction");
            }
            return null;
        }

        function test_putAway_data() {
            return [
                { tag: "only household, personal care, pet and baby items", checked: ["paper towels", "shampoo", "dog food", "diapers"], permission: "",
                    banner: "Nothing ticked goes in a pantry", action: false, pantry: [] },
                { tag: "two amounts of one food", checked: ["2 lb chicken breasts", "chicken breast"], permission: "",
                    banner: "Put 1 item in your pantry", action: true, pantry: ["chicken breasts"] },
                { tag: "a list the user may only tick", checked: ["milk", "2 eggs"], permission: "check",
                    banner: "Put 2 items in your pantry", action: false, pantry: ["eggs", "milk"] },
            ];
        }

        function test_putAway(data) {
            test.item("open", "bread", 0, false, "bakery");
            data.checked.forEach((name, index) => test.item("c" + index, name, index + 1, true));
            if (data.permission.length > 0)
                test.fixture.setPermission("list_default", data.permission);
            open();
            const button = test.part("shopping-put-away");
            compare(button.text, "Put away");
            compare(findChild(test.screen, "deleteChecked").visible, data.permission.length === 0);

            mouseClick(button);

            tryVerify(() => App.snackbar.current && App.snackbar.current.message === data.banner, 5000, data.banner);
            compare(App.snackbar.current.hasAction, data.action);
            compare(test.fixture.pantryNames(), data.pantry);
            compare(TestData.query("SELECT COUNT(*) AS n FROM shopping_list_items")[0].n, data.checked.length + 1, "the put-away itself changes no item");
        }

        function test_removeFromListDeletesWhatWasPutAway() {
            test.item("bread", "bread", 0, false, "bakery");
            test.item("milk", "milk", 1, true);
            test.item("eggs", "2 eggs", 2, true);
            open();
            test.waitRows("bread,|,milk*,eggs*");
            mouseClick(test.part("shopping-put-away"));
            tryVerify(() => App.snackbar.current && App.snackbar.current.message === "Put 2 items in your pantry", 5000);
            mouseClick(findChild(test.part("item_bread"), "checkCircle"));
            test.fixture.advance(2000);
            test.waitRows("|,bread*,milk*,eggs*");

            const action = test.bannerAction();
            compare(action.contentItem.text, "Remove from list");
            mouseClick(action);

            test.waitRows("|,bread*");
            compare(test.fixture.pantryNames(), ["eggs", "milk"], "the pantry keeps the foods");
        }

        function test_aReadOnlyListCannotBeChanged() {
            test.item("a", "milk", 0, false, "dairy");
            test.item("b", "tea", 1, true, "beverages");
            test.fixture.setPermission("list_default", "read");
            open();
            test.waitRows("a,|,b*");
            test.longPress(test.part("item_a"));
            verify(!test.screen.state.header.selecting);
            mouseClick(findChild(test.part("item_a"), "checkCircle"));
            wait(100);
            compare(test.rowIds().join(","), "a,|,b*");
            verify(!findChild(test.screen, "deleteChecked").visible);
            verify(!findChild(test.part("item_a"), "swipe").enabled);
        }

        function test_aLongPressSelectsAndPublishesTheBar() {
            test.item("a", "milk", 0, false, "dairy");
            test.item("b", "eggs", 1, false, "dairy");
            open();
            test.longPress(test.part("item_a"));
            tryCompare(test.part("selectionTitle"), "text", "1 selected");
            tryVerify(() => App.shell.selectionBar !== null);
            const first = App.shell.selectionBar;
            mouseClick(test.part("item_b"));
            tryCompare(test.part("selectionTitle"), "text", "2 selected");
            mouseClick(test.part("endSelection"));
            tryVerify(() => !test.screen.state.header.selecting);
            tryVerify(() => App.shell.selectionBar === null);
            verify(first !== undefined);
        }

        function test_aSwipeRemovesWithUndo() {
            test.item("a", "2 cups milk", 0, false, "dairy");
            open();
            const tile = test.part("item_a");
            const y = tile.height / 2;
            mousePress(tile, tile.width - 10, y);
            for (let step = 1; step <= 10; ++step) {
                mouseMove(tile, tile.width - 10 - step * tile.width * 0.08, y);
                wait(10);
            }
            mouseRelease(tile, tile.width * 0.1, y);
            tryCompare(test.part("swipeMessage"), "text", "milk removed");
            mouseClick(test.part("undoSwipe"));
            test.waitRows("a");
            compare(TestData.query("SELECT COUNT(*) AS n FROM sync_tombstones WHERE entity_id = 'a'")[0].n, 0);
        }

        // Anything shown in the window, the sheets included.
        function shown(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(root.Window.window.contentItem, name);
                return found !== null && found.visible;
            }, 5000, name);
            return found;
        }

        // The editor shows the item's aisle with its emoji, or the aisle's name as the hint for one the
        // list does not know, and its move offers the other lists by name.
        function test_theEditorShowsTheAisleAndMovesToAnotherList() {
            test.item("a", "milk", 0, false, "dairy");
            test.item("b", "eggs", 1, false, "oddShelf");
            test.list("list_b", "Party");
            open();
            tryVerify(() => test.screen.state.moveTargets().length === 1);

            mouseClick(test.part("item_b"));
            let box = test.shown("categoryBox");
            compare(test.shown("itemNameField").text, "eggs");
            compare(box.currentIndex, -1, "an aisle the list does not know is not chosen");
            compare(box.displayText, "Odd Shelf");
            test.screen.openSheet.close();
            tryVerify(() => test.screen.openSheet === null, 5000);

            mouseClick(test.part("item_a"));
            box = test.shown("categoryBox");
            verify(box.currentIndex >= 0);
            const chosen = test.screen.state.editorOf("a").choices[box.currentIndex];
            compare(chosen.id, "dairy");
            compare(box.displayText, chosen.emoji + "  " + chosen.label);
            verify(chosen.emoji.length > 0 && chosen.label.length > 0);

            mouseClick(test.shown("moveToList"));
            const target = test.shown("choice_list_b");
            compare(target.modelData.label, "Party");
            mouseClick(target);
            tryVerify(() => TestData.query("SELECT COUNT(*) AS n FROM shopping_list_items WHERE list_id = 'list_b' AND name = 'milk'")[0].n === 1, 5000);
            tryVerify(() => test.screen.openSheet === null, 5000, "the editor closes after the move");
        }

        function test_theRecipeModeGroupsByRecipe() {
            test.item("a", "salt", 0);
            test.item("b", "penne", 1, false, null, null, "missing_recipe");
            open();
            test.screen.state.setGroupMode("recipe");
            tryCompare(test.screen.state.header, "groupMode", "recipe");
            const labels = [];
            const rows = test.screen.state.rows;
            for (let index = 0; index < rows.count; ++index)
                if (rows.at(index).kind === "group")
                    labels.push(rows.at(index).plainLabel);
            compare(labels, ["Added manually", "Added manually"]);
        }
    }
}
