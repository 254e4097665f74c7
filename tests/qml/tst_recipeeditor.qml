import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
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

    // Neighbours that offer no nutrition calculation.
    Component {
        id: standInWindowComponent

        Window {
            property alias screen: screen

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: withoutNutrition

                nutritionAvailable: false
            }
            RecipeEditScreen {
                id: screen

                anchors.fill: parent
                neighbours: withoutNutrition
                routeArguments: ({
                        "cookbookId": "starter"
                    })
            }
        }
    }

    // Without a nutrition calculation nothing offers one: no card that starts it, no heading over
    // an empty section.
    function test_nutritionCalculationNotOfferedWithoutOne() {
        const window = createTemporaryObject(standInWindowComponent, testCase);
        tryVerify(() => window.screen.ready);
        verify(!window.screen.editor.canCalculateNutrition);
        tryVerify(() => findChild(window.screen, "calculateNutritionCard") !== null);
        verify(!findChild(window.screen, "calculateNutritionCard").visible);
        verify(!findChild(window.screen, "nutritionHeading").visible);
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

    function test_linkPageOfAStoredRecipe() {
        TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('lbook', 'Link book')", []);
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES ('lpizza', 'lbook', 'Pizza')", []);
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title, cook_time_minutes) VALUES ('ldough', 'lbook', 'Pizza Dough', 45)", []);
        TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('lpizza_i', 'lpizza', 0, 'pizza dough')", []);
        const window = open({
            "id": "lpizza"
        }, 999);
        const editor = window.screen.editor;
        verify(editor.stored);
        findChild(window.screen, "editorTabs").currentIndex = 1;
        tryVerify(() => findChild(window.screen, "lineMenuButton") !== null);
        mouseClick(findChild(window.screen, "lineMenuButton"));
        tryVerify(() => findChild(window.contentItem, "linkRecipeItem") !== null);
        verify(findChild(window.contentItem, "linkRecipeItem").visible);
        keyClick(Qt.Key_Escape);
        editor.showLinkPicker(0);
        const picker = editor.linkPicker;
        tryVerify(() => picker.shown);
        const page = findChild(window.screen, "linkPage");
        tryVerify(() => page.opened);
        compare(findChild(page, "linkPageTitle").text, "Link to \"pizza dough\"");
        compare(findChild(page, "availableCount").text, "1 available");
        compare(picker.available[0].time, "45 min");
        picker.link("ldough");
        tryCompare(findChild(page, "linkedCount"), "text", "1 currently linked");
        compare(findChild(page, "availableCount").text, "0 available");
        verify(findChild(page, "linkEmpty").visible);
        // The line shows the link while the page is still open, and linking is no edit.
        compare(editor.lines.data(editor.lines.index(0, 0), EditorLinesModel.LinksRole).length, 1);
        verify(!editor.hasUnsavedChanges);
        mouseClick(findChild(page, "linkPageBack"));
        tryVerify(() => !page.visible);
        verify(!picker.shown);
        compare(TestData.query("SELECT linked_recipe_id FROM recipe_links WHERE source_recipe_id = 'lpizza'", []).length, 1);
    }

    function test_aNewRecipeOffersNoLink() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        window.screen.editor.addIngredient();
        findChild(window.screen, "editorTabs").currentIndex = 1;
        tryVerify(() => findChild(window.screen, "lineMenuButton") !== null);
        mouseClick(findChild(window.screen, "lineMenuButton"));
        tryVerify(() => findChild(window.contentItem, "linkRecipeItem") !== null);
        verify(!findChild(window.contentItem, "linkRecipeItem").visible);
        keyClick(Qt.Key_Escape);
    }

    function test_dragReordersLinesAndSteps() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        const editor = window.screen.editor;
        const tabs = findChild(window.screen, "editorTabs");
        tabs.currentIndex = 1;
        for (const text of ["a", "b", "c"]) {
            editor.addIngredient();
            editor.lines.setRowText(editor.lines.count - 1, text);
        }
        editor.sortMode = true;
        const list = findChild(window.screen, "sortList");
        tryVerify(() => list.visible && list.count === 3);
        wait(20);
        const handle = findChild(list.itemAtIndex(0), "lineDragHandle");
        // Two and a half rows down: past "b" and "c".
        mouseMove(handle, 18, 22);
        mouseDrag(handle, 18, 22, 0, 110);
        tryVerify(() => editor.lines.data(editor.lines.index(2, 0), EditorLinesModel.TextRole) === "a");
        compare(editor.lines.data(editor.lines.index(0, 0), EditorLinesModel.TextRole), "b");
        verify(editor.hasUnsavedChanges);
        editor.sortMode = false;

        tabs.currentIndex = 2;
        const steps = editor.steps;
        steps.setRowText(0, "Mix");
        steps.addStep();
        steps.setRowText(1, "Bake");
        tryVerify(() => findChild(window.screen, "stepDragHandle") !== null);
        wait(50);
        const stepHandle = findChild(window.screen, "stepDragHandle");
        mouseDrag(stepHandle, stepHandle.width / 2, stepHandle.height / 2, 0, 120);
        tryCompare(steps, "count", 2);
        tryVerify(() => steps.idAt(1) !== "" && steps.data(steps.index(1, 0), InstructionStepsModel.TextRole) === "Mix");
    }

    function test_wheelPastTheEndSwitchesTabs() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        const tabs = findChild(window.screen, "editorTabs");
        tabs.currentIndex = 1;
        wait(200);
        const x = window.width / 2;
        const y = window.height - 100;
        // Short content stands at both ends: 60 pixels a notch, a switch once past 130.
        mouseWheel(window.screen, x, y, 0, -120);
        mouseWheel(window.screen, x, y, 0, -120);
        compare(tabs.currentIndex, 1);
        mouseWheel(window.screen, x, y, 0, -120);
        compare(tabs.currentIndex, 2);
        // The last tab stays; turning back up past its top returns.
        for (let i = 0; i < 4; ++i)
            mouseWheel(window.screen, x, y, 0, -120);
        compare(tabs.currentIndex, 2);
        mouseWheel(window.screen, x, y, 0, 120);
        mouseWheel(window.screen, x, y, 0, 120);
        compare(tabs.currentIndex, 2);
        mouseWheel(window.screen, x, y, 0, 120);
        compare(tabs.currentIndex, 1);
    }

    // A click on an add box adds one line and leaves the keys where they were: a space typed next
    // neither goes to the box (which would add another line) nor is lost in a field that had none.
    function test_aClickedAddBoxKeepsNoFocus() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        const editor = window.screen.editor;
        findChild(window.screen, "editorTabs").currentIndex = 1;
        tryVerify(() => findChild(window.screen, "addIngredientButton") !== null);
        const add = findChild(window.screen, "addIngredientButton");
        mouseClick(add);
        compare(editor.lines.count, 1);
        verify(!add.activeFocus, "the add box took the focus");
        keyClick(Qt.Key_Space);
        compare(editor.lines.count, 1, "a space added another line");

        const field = findChild(window.screen, "lineField");
        mouseClick(field);
        verify(field.activeFocus);
        mouseClick(add);
        compare(editor.lines.count, 2);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_A);
        compare(editor.lines.count, 2, "a space added another line");
        verify(field.activeFocus, "the field lost the keys");
        compare(field.text, " a");

        mouseClick(findChild(window.screen, "addHeaderButton"));
        compare(editor.lines.count, 3);
        verify(field.activeFocus, "the field lost the keys");
    }

    function test_addingALineScrollsTheAddRowIntoView() {
        const window = open({
            "cookbookId": "starter"
        }, 999);
        const editor = window.screen.editor;
        findChild(window.screen, "editorTabs").currentIndex = 1;
        tryVerify(() => findChild(window.screen, "ingredientsScroll") !== null);
        const flick = findChild(window.screen, "ingredientsScroll").contentItem;
        for (let i = 0; i < 25; ++i)
            editor.addHeader();
        // A heading scrolls nothing.
        wait(500);
        compare(flick.contentY, 0);
        editor.addIngredient();
        wait(50);
        compare(flick.contentY, 0);
        // After 100 ms the add row comes to the bottom edge, within 300 ms.
        tryVerify(() => flick.contentY > 0, 1000);
        wait(400);
        const row = findChild(window.screen, "addRow");
        const bottom = row.mapToItem(flick, 0, row.height).y;
        fuzzyCompare(bottom, flick.height, 1);
    }

    function test_detailsTabWritesTheRecord() {
        TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, rating) VALUES ('default_lomo_saltado', 'starter', 'Lomo', 3)", []);
        const window = open({
            "id": "default_lomo_saltado"
        }, 999);
        const editor = window.screen.editor;
        tryVerify(() => findChild(window.screen, "star3") !== null);
        verify(findChild(window.screen, "defaultBadge").visible);
        verify(findChild(window.screen, "photoRemoveButton").visible);
        verify(!findChild(window.screen, "addPhotoInvitation").visible);
        mouseClick(findChild(window.screen, "star3"));
        compare(editor.rating, 0);
        mouseClick(findChild(window.screen, "star5"));
        mouseClick(findChild(window.screen, "star3"));
        compare(editor.rating, 3);
        // Closing the default picture changes nothing visible.
        mouseClick(findChild(window.screen, "photoRemoveButton"));
        verify(findChild(window.screen, "defaultBadge").visible);
        // The field may lie below the window's edge, under the tag section.
        const servings = findChild(window.screen, "servingsField");
        servings.forceActiveFocus();
        keyClick(Qt.Key_4);
        compare(editor.servings, "4");
        verify(editor.canCalculateNutrition);
        verify(findChild(window.screen, "calculateNutritionCard").visible);
        verify(!findChild(window.screen, "nutritionCard").visible);
        mouseClick(findChild(window.screen, "photoBox"), 20, 180);
        const sheet = findChild(window.screen, "mainPhotoSheet");
        tryVerify(() => sheet.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !sheet.visible);
    }
}
