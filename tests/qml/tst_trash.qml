import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The trash screen over the test root's library: the empty trash, the listed cards with their dates
// and badges, the actions sheet, the select mode with its bar, and the confirmations.
Item {
    id: root

    width: 1280
    height: 840

    Component {
        id: screenComponent

        TrashScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test

        name: "Trash"
        when: windowShown

        property TrashScreen shown: null

        function nowSeconds() {
            return Math.floor(Date.now() / 1000);
        }

        function trash(id, title, secondsAgo) {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, deleted_at) VALUES (?, 'starter', ?, ?)", [id, title, test.nowSeconds() - secondsAgo]);
        }

        function init() {
            TestData.execute("DELETE FROM recipes WHERE deleted_at IS NOT NULL");
        }

        function cleanup() {
            const dialog = test.shown ? findChild(test.shown, "trashConfirmDialog") : null;
            if (dialog && dialog.visible)
                dialog.close();
            wait(250);
        }

        function open() {
            test.shown = createTemporaryObject(screenComponent, root);
            verify(test.shown);
            tryVerify(() => !test.shown.trash.loading, 5000);
            waitForRendering(test.shown);
            return test.shown;
        }

        function card(id) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.shown, "trashCard_" + id);
                return found !== null && found.visible;
            }, 3000, id);
            return found;
        }

        function longPress(item) {
            mousePress(item, 40, item.height / 2);
            wait(Qt.styleHints.mousePressAndHoldInterval + 300);
            mouseRelease(item, 40, item.height / 2);
            wait(50);
        }

        function overlayPart(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.shown, name) || findChild(Overlay.overlay, name);
                return found !== null && found.visible;
            }, 3000, name);
            wait(350);
            return found;
        }

        function test_theEmptyTrashSaysSo() {
            test.open();
            compare(findChild(test.shown, "screenTitle").text, "Trash");
            verify(findChild(test.shown, "trashEmptyState").visible);
            verify(!findChild(test.shown, "trashEmptyTrash").visible, "nothing to empty");
        }

        function test_theCardsReadTheirDaysAndBadges() {
            test.trash("fresh", "Fresh Soup", 60);
            test.trash("late", "Old Stew", 23 * 86400);
            test.trash("over", "Forgotten Pie", 31 * 86400 + 2 * 3600);
            test.open();
            compare(findChild(test.shown, "screenTitle").text, "Trash (3)");
            verify(findChild(test.shown, "trashEmptyTrash").visible);

            const fresh = test.card("fresh");
            compare(findChild(fresh, "trashDeletedDate").text, "Deleted today");
            compare(findChild(fresh, "trashDaysLeft").children[0].text, "29 days left");
            verify(findChild(fresh, "trashTitle").font.strikeout);
            verify(findChild(fresh, "trashRestore").visible);
            verify(!findChild(fresh, "trashCheck").visible);
            verify(fresh.warning === false);
            verify(test.card("late").warning, "7 days left warn");
            compare(findChild(test.card("over"), "trashDaysLeft").children[0].text, "Expires today");
        }

        function test_aTapOpensTheActionsAndRestoreShowsTheMessage() {
            test.trash("soup", "Soup", 60);
            test.open();
            mouseClick(test.card("soup"));
            const restore = test.overlayPart("trashAction_restore");
            verify(test.overlayPart("trashAction_delete"));
            mouseClick(restore);
            tryCompare(test.shown.trash, "count", 0, 5000);
            const message = findChild(test.shown, "trashRestoredMessage");
            tryVerify(() => message.shown, 3000);
            compare(message.text, "\"Soup\" restored");
            compare(message.actionLabel, "View");
        }

        function test_selectModeAndItsBar() {
            test.trash("a", "Apple Cake", 180);
            test.trash("b", "Bean Chili", 120);
            test.trash("c", "Carrot Soup", 60);
            test.open();
            test.longPress(test.card("a"));
            verify(test.shown.trash.selectMode);
            compare(findChild(test.shown, "screenTitle").text, "1 selected");
            verify(findChild(test.card("a"), "trashCheck").visible);
            verify(!findChild(test.card("a"), "trashRestore").visible);
            verify(findChild(test.shown, "trashCloseSelection").visible);
            verify(!findChild(test.shown, "trashEmptyTrash").visible);

            mouseClick(test.card("b"));
            compare(findChild(test.shown, "screenTitle").text, "2 selected");
            const toggle = findChild(test.shown, "trashSelectAll");
            compare(toggle.tooltip, "Select All");
            mouseClick(toggle);
            compare(findChild(test.shown, "screenTitle").text, "3 selected");
            compare(toggle.tooltip, "Deselect all");

            mouseClick(findChild(test.shown, "trashBulkDelete"));
            const dialog = test.overlayPart("trashConfirmDialog");
            compare(findChild(dialog, "trashConfirmMessage").text, "Permanently delete 3 recipes? This cannot be undone.");
            mouseClick(findChild(dialog, "trashConfirmCancel"));
            tryVerify(() => !dialog.visible, 2000);
            verify(test.shown.trash.selectMode, "cancel keeps the selection");

            mouseClick(toggle);
            verify(!test.shown.trash.selectMode);
            compare(findChild(test.shown, "screenTitle").text, "Trash (3)");
        }

        function test_emptyingTheTrashAsksFirst() {
            test.trash("a", "Apple Cake", 120);
            test.trash("b", "Bean Chili", 60);
            test.open();
            mouseClick(findChild(test.shown, "trashEmptyTrash"));
            const dialog = test.overlayPart("trashConfirmDialog");
            compare(findChild(dialog, "trashConfirmTitle").text, "Empty trash");
            compare(findChild(dialog, "trashConfirmMessage").text, "This will permanently delete all recipes in the trash. This action cannot be undone.");
            const confirm = findChild(dialog, "trashConfirmDelete");
            compare(confirm.text, "Empty trash");
            mouseClick(confirm);
            tryCompare(test.shown.trash, "count", 0, 5000);
            verify(findChild(test.shown, "trashEmptyState").visible);
            compare(TestData.query("SELECT COUNT(*) AS n FROM recipes WHERE id IN ('a', 'b')")[0].n, 0);
        }
    }
}
