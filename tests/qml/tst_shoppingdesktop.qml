import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The shopping screen from 900 pixels: the lists pane, the header, the inline add field, the rows'
// actions and menus by permission, and the items list's keys.
Item {
    id: root

    width: 1280
    height: 840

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
        id: banners

        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "ShoppingDesktop"
        when: windowShown

        property ShoppingScreen screen: null
        property ShoppingFixture fixture: null
        property int shortcutHits: 0
        property bool watchShortcuts: false

        function item(id, name, sortOrder, category, checked) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, shopping_category_id, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder, category || null]);
        }

        function list(id, name) {
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES (?, ?, 0, 0, 0)", [id, name]);
        }

        function names() {
            return TestData.query("SELECT name FROM shopping_list_items ORDER BY name").map(row => row.name);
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
                found = findChild(test.screen, name);
                return found !== null && found.visible;
            }, 5000, name);
            return found;
        }

        function open(rows) {
            test.resize(1280, 840);
            test.screen = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            tryVerify(() => test.screen.desktopView !== null, 5000);
            tryVerify(() => test.screen.desktopView.model.visibleOrder.length === rows, 5000);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen.desktopView;
        }

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.reset();
            test.fixture.services.selection.clear();
            test.shortcutHits = 0;
            test.watchShortcuts = false;
        }

        function cleanup() {
            if (test.screen && test.screen.openSheet) {
                test.screen.openSheet.close();
                tryVerify(() => test.screen.openSheet === null, 5000);
            }
            wait(200);
            test.fixture.services.selection.clear();
            App.snackbar.dismissCurrent();
            App.shell.selectionBar = null;
        }

        Shortcut {
            sequences: ["Down", "Up", "Space", "Delete", "Escape", "Return"]
            context: Qt.ApplicationShortcut
            enabled: test.watchShortcuts
            onActivated: test.shortcutHits += 1
        }

        function test_theAddActionAt900FocusesTheInlineField() {
            const view = open(0);
            compare(test.part("listsPane").width, 236);
            test.screen.openQuickAdd();
            tryVerify(() => view.quickAdd.field.activeFocus, 2000);
            compare(test.screen.addPage, null);
            compare(test.screen.quickAddOpen, false);
        }

        function test_theShareButtonOpensTheListsShareSheet() {
            open(0);
            const sharing = findChild(test.screen, "shoppingSharing");
            mouseClick(test.part("desktopShare"));
            tryVerify(() => sharing.openSheet !== null, 5000);
            sharing.openSheet.close();
            tryVerify(() => sharing.openSheet === null, 5000);
        }

        function test_theInlineFieldOffersTheTypedTextFirst() {
            const view = open(0);
            view.quickAdd.field.forceActiveFocus();
            for (const ch of "Milk")
                keyClick(ch);
            const options = view.quickAdd.model.options;
            compare(options[0].label, "Add “Milk”");
            verify(options.slice(1).every(option => option.text.toLowerCase() !== "milk"));
            verify(view.quickAdd.popup.visible);
            keyClick(Qt.Key_Return);
            tryVerify(() => JSON.stringify(test.names()) === JSON.stringify(["Milk"]), 5000);
            tryCompare(view.quickAdd.field, "text", "", 2000);
        }

        function test_theHeaderCountsAndTheDefaultListHasAStar() {
            test.item("a", "apples", 0, "produce");
            test.item("b", "bread", 1, "bakery", true);
            test.list("list_b", "Party");
            const view = open(2);
            compare(test.part("desktopHeader").subtitle, "1 item to buy");
            TestData.execute("UPDATE shopping_lists SET is_default = 1 WHERE id = 'list_default'");
            const defaultRow = test.part("listRow_list_default");
            tryCompare(defaultRow, "icon", "star_outline", 5000);
            compare(defaultRow.count, 1);
            compare(test.part("listRow_list_b").count, -1, "no count without unchecked items");
        }

        function test_aReadOnlyListHidesEveryChange() {
            test.item("a", "apples", 0, "produce");
            test.item("b", "bread", 1, "bakery", true);
            const view = open(2);
            verify(test.part("desktopQuickAdd").visible);
            verify(test.part("desktopDeleteChecked").visible);
            compare(view.model.itemMenu("a").length, 4);
            test.fixture.setPermission("list_default", "read");
            tryVerify(() => !findChild(test.screen, "desktopQuickAdd").visible, 2000);
            verify(!findChild(test.screen, "desktopDeleteChecked").visible);
            verify(!findChild(findChild(test.screen, "desktopRow_a"), "hoverActions").visible);
            compare(view.model.itemMenu("a").length, 0);
        }

        // The desktop list's "Put away" (the narrow list's is not shown).
        function putAwayButton() {
            let found = null;
            tryVerify(() => (found = findChild(test.screen.desktopView, "shopping-put-away")) !== null && found.visible, 5000);
            return found;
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
            test.item("open", "bread", 0, "bakery");
            data.checked.forEach((name, index) => test.item("c" + index, name, index + 1, null, true));
            if (data.permission.length > 0)
                test.fixture.setPermission("list_default", data.permission);
            open(data.checked.length + 1);
            const button = test.putAwayButton();
            compare(button.text, "Put away");
            compare(findChild(test.screen, "desktopDeleteChecked").visible, data.permission.length === 0);

            mouseClick(button);

            tryVerify(() => App.snackbar.current && App.snackbar.current.message === data.banner, 5000, data.banner);
            compare(App.snackbar.current.hasAction, data.action);
            compare(test.fixture.pantryNames(), data.pantry);
            compare(test.names().length, data.checked.length + 1, "the put-away itself changes no item");
        }

        function test_removeFromListDeletesWhatWasPutAway() {
            test.item("bread", "bread", 0, "bakery");
            test.item("milk", "milk", 1, null, true);
            test.item("eggs", "2 eggs", 2, null, true);
            const view = open(3);
            mouseClick(test.putAwayButton());
            tryVerify(() => App.snackbar.current && App.snackbar.current.message === "Put 2 items in your pantry", 5000);
            mouseClick(findChild(test.part("desktopRow_bread"), "checkCircle"));
            test.fixture.advance(2000);
            tryVerify(() => TestData.query("SELECT is_checked FROM shopping_list_items WHERE id = 'bread'")[0].is_checked === 1, 5000);

            const action = test.bannerAction();
            compare(action.contentItem.text, "Remove from list");
            mouseClick(action);

            tryVerify(() => JSON.stringify(test.names()) === JSON.stringify(["bread"]), 5000, "left: " + test.names());
            compare(test.fixture.pantryNames(), ["eggs", "milk"], "the pantry keeps the foods");
        }

        function test_keysWalkTheRowsAndStayInTheList() {
            test.item("a", "apples", 0, "produce");
            test.item("b", "bananas", 1, "produce");
            const view = open(2);
            test.watchShortcuts = true;
            const row = test.part("desktopRow_a");
            mouseClick(row, row.width / 2, row.height / 2);
            compare(view.model.focusedId, "a");
            verify(view.itemsArea.activeFocus);
            keyClick(Qt.Key_Down);
            compare(view.model.focusedId, "b");
            keyClick(Qt.Key_Up);
            compare(view.model.focusedId, "a");
            keyClick(Qt.Key_Escape);
            compare(view.model.focusedId, "");
            keyClick(Qt.Key_Up);
            compare(view.model.focusedId, "a");
            compare(test.shortcutHits, 0, "the window's shortcuts never saw the keys");
        }

        function test_spaceChecksInPlaceThenMoves() {
            test.item("a", "apples", 0, "produce");
            test.item("b", "bananas", 1, "produce");
            const view = open(2);
            const row = test.part("desktopRow_a");
            mouseClick(row, row.width / 2, row.height / 2);
            keyClick(Qt.Key_Space);
            tryVerify(() => view.model.rows.at(view.model.rows.indexOf("a")).checked === true, 5000);
            compare(view.model.visibleOrder, ["a", "b"]);
            test.fixture.advance(2000);
            tryVerify(() => JSON.stringify(view.model.visibleOrder) === JSON.stringify(["b", "a"]), 5000);
        }

        function test_deleteFocusesTheNeighbour() {
            test.item("a", "apples", 0, "produce");
            test.item("b", "bananas", 1, "produce");
            const view = open(2);
            const row = test.part("desktopRow_b");
            mouseClick(row, row.width / 2, row.height / 2);
            keyClick(Qt.Key_Delete);
            compare(view.model.focusedId, "a");
            tryVerify(() => JSON.stringify(test.names()) === JSON.stringify(["apples"]), 5000);
            keyClick(Qt.Key_Delete);
            compare(view.model.focusedId, "");
            tryVerify(() => test.names().length === 0, 5000);
        }

        function test_enterOpensTheEditor() {
            test.item("a", "apples", 0, "produce");
            const view = open(1);
            const row = test.part("desktopRow_a");
            mouseClick(row, row.width / 2, row.height / 2);
            compare(view.model.focusedId, "a");
            verify(view.itemsArea.activeFocus);
            keyClick(Qt.Key_Return);
            tryVerify(() => test.screen.openSheet !== null, 5000, "Enter");
        }

        function test_aDoubleClickOpensTheEditor() {
            test.item("a", "apples", 0, "produce");
            open(1);
            const row = test.part("desktopRow_a");
            mouseDoubleClickSequence(row, row.width / 2, row.height / 2);
            tryVerify(() => test.screen.openSheet !== null, 5000, "double click");
        }

        function test_controlClickSelectsOnlyWhereItMayEdit() {
            test.item("a", "apples", 0, "produce");
            const view = open(1);
            mouseClick(test.part("desktopRow_a"), 300, 20, Qt.LeftButton, Qt.ControlModifier);
            verify(test.fixture.services.selection.contains("a"));
            tryVerify(() => App.shell.selectionBar !== null, 2000);
            test.fixture.services.selection.clear();
            test.fixture.setPermission("list_default", "read");
            wait(50);
            mouseClick(test.part("desktopRow_a"), 300, 20, Qt.LeftButton, Qt.ControlModifier);
            verify(!test.fixture.services.selection.contains("a"));
            compare(view.model.focusedId, "a");
        }
    }
}
