import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The recipe editor's screen over the test library: its tabs at 999 and 1000 pixels, the record that
// outlives building the tabs anew, the unsaved-changes question through the router's guard, the save
// shortcut, and the instructions editor with its counts, text mode and deletion.
TestCase {
    id: testCase

    name: "RecipeEditor"
    when: windowShown

    property int serial: 0

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property real screenWidth: width
            property var args: ({})

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: neighbours
            }
            RecipeEditScreen {
                id: screen

                width: window.screenWidth
                height: window.height
                neighbours: neighbours
                routeArguments: window.args
            }
        }
    }

    function open(args, width) {
        const window = createTemporaryObject(windowComponent, testCase, {
            "width": width ?? 1280,
            "args": args
        });
        tryVerify(() => window.screen.ready);
        wait(20);
        return window;
    }

    function tabLabels(window) {
        const tabs = findChild(window.screen, "editorTabs");
        const labels = [];
        for (let i = 0; i < tabs.count; ++i)
            labels.push(tabs.itemAt(i).contentItem.text);
        return labels;
    }

    function test_tabsFollowTheWidth() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        compare(tabLabels(window), ["Details", "Ingredients", "Instructions"]);
        const tabs = findChild(window.screen, "editorTabs");
        tabs.currentIndex = 1;
        window.screen.editor.addIngredient();
        window.screen.editor.lines.setRowText(0, "2 cups flour");
        window.screenWidth = 1000;
        tryCompare(tabs, "count", 2);
        compare(tabLabels(window), ["Details", "Ingredients & instructions"]);
        compare(tabs.currentIndex, 0);
        compare(window.screen.editor.lines.count, 1);
        tabs.currentIndex = 1;
        tryVerify(() => findChild(window.screen, "lineField") !== null);
        compare(findChild(window.screen, "lineField").text, "2 cups flour");
    }

    function test_undoneEditsAskNothing() {
        const window = open({
            "cookbookId": "starter"
        });
        const editor = window.screen.editor;
        compare(editor.steps.count, 1);
        verify(!editor.hasUnsavedChanges);
        editor.addIngredient();
        editor.lines.setRowText(0, "salt");
        editor.lines.removeRow(0);
        editor.sortMode = true;
        verify(!editor.hasUnsavedChanges);
        editor.rating = 4;
        verify(editor.hasUnsavedChanges);
    }

    function test_leavingWithChangesAsks() {
        const window = open({
            "cookbookId": "starter"
        });
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/");
        wait(50);
        window.screen.editor.rating = 2;
        const dialog = findChild(window.screen, "discardDialog");
        App.router.guardedGo("/shopping");
        tryVerify(() => dialog.opened);
        mouseClick(findChild(dialog, "keepEditingButton"));
        tryVerify(() => !dialog.visible);
        verify(App.router.location !== "/shopping");
        App.router.guardedGo("/shopping");
        tryVerify(() => dialog.opened);
        mouseClick(findChild(dialog, "discardButton"));
        tryCompare(App.router, "location", "/shopping");
        App.router.go("/");
        App.router.mounted = wasMounted;
    }

    function test_saveShortcut() {
        const window = open({
            "cookbookId": "starter"
        });
        window.screen.editor.title = "";
        window.requestActivate();
        tryVerify(() => window.active, 5000, "the editor's window takes the keyboard");
        keyClick(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier);
        verify(!window.screen.editor.saving);
        testCase.serial += 1;
        window.screen.editor.title = "Shortcut soup " + testCase.serial;
        keyClick(Qt.Key_S, Qt.ControlModifier);
        verify(window.screen.editor.saving);
        tryVerify(() => !window.screen.editor.saving);
        App.router.go("/");
    }

    function test_instructionsCountsAndTextMode() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        const tabs = findChild(window.screen, "editorTabs");
        tabs.currentIndex = 2;
        const steps = window.screen.editor.steps;
        steps.setRowText(0, "Mix");
        steps.addSection();
        steps.setRowText(1, "Sauce");
        steps.addStep();
        steps.setRowText(2, "Stir");
        tryVerify(() => findChild(window.screen, "stepCountLabel") !== null);
        const count = findChild(window.screen, "stepCountLabel");
        tryCompare(count, "text", "2 steps · 1 section");
        steps.enterTextMode();
        compare(steps.text, "Mix\n\n# Sauce\n\nStir");
        steps.text = "Mix\n\n# Sauce\n\nStir\n\nServe";
        tryCompare(count, "text", "3 steps · 1 section");
        steps.exitTextMode();
        compare(steps.count, 4);
    }

    function test_deletingSelectedSteps() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        findChild(window.screen, "editorTabs").currentIndex = 2;
        const steps = window.screen.editor.steps;
        steps.setRowText(0, "a");
        steps.addStep();
        steps.setRowText(1, "b");
        steps.longPress(steps.idAt(0));
        steps.toggleSelection(steps.idAt(1));
        tryVerify(() => findChild(window.screen, "deleteSelectedButton") !== null && findChild(window.screen, "deleteSelectedButton").visible);
        const button = findChild(window.screen, "deleteSelectedButton");
        compare(button.text, "Delete 2");
        mouseClick(button);
        const dialog = findChild(window.screen, "deleteStepsDialog");
        tryVerify(() => dialog.opened);
        compare(dialog.title, "Delete Steps");
        mouseClick(findChild(dialog, "deleteCancelButton"));
        tryVerify(() => !dialog.visible);
        compare(steps.selectedCount, 2);
        mouseClick(button);
        tryVerify(() => dialog.opened);
        mouseClick(findChild(dialog, "deleteConfirmButton"));
        tryCompare(steps, "count", 0);
        verify(!steps.selectionMode);
    }
}
