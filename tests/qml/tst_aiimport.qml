import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The assistant import screen over the test root's database, with a clipboard in memory and a file
// dialog that answers as told; and its preview sheet's cards over a model of their own.
TestCase {
    id: testCase

    name: "AiImport"
    when: windowShown

    readonly property string soup: '{"title": "Soup", "ingredients": [{"name": "water"}], "steps": [{"instruction": "Boil."}]}'
    readonly property string three: '[' + testCase.soup + ', {"title": "Tea", "ingredients": [{"name": "leaves"}], "steps": [{"instruction": "Steep."}]},'
        + ' {"title": "Toast", "ingredients": [{"name": "bread"}], "steps": [{"instruction": "Toast."}]}]'

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property string cookbookId: "starter"
            property string videoText: ""

            visible: true
            width: 800
            height: 700

            AiImportScreen {
                id: screen

                anchors.fill: parent
                services: AiImportFixture.services
                cookbookId: window.cookbookId
                videoText: window.videoText
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    Component {
        id: sheetComponent

        Window {
            id: sheetWindow

            property alias sheet: sheet
            property alias recipes: recipes

            visible: true
            width: 600
            height: 800

            AiPreviewRecipes {
                id: recipes
            }
            AiImportPreviewSheet {
                id: sheet

                anchors.fill: parent
                recipes: recipes
            }
        }
    }

    function shownScreen(properties) {
        return createTemporaryObject(windowComponent, testCase, properties ?? {});
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
        AiImportFixture.clearClipboard();
    }

    function test_theMainButtonFollowsTheField() {
        const window = shownScreen();
        const model = window.screen.model;
        const button = findChild(window.screen, "previewButton");
        verify(!button.enabled);
        verify(!findChild(window.screen, "clearButton").visible);
        model.answer = "   ";
        verify(!button.enabled);
        model.answer = "x";
        verify(button.enabled);
        verify(findChild(window.screen, "clearButton").visible);
        compare(button.text, "Preview & Import");
    }

    function test_aLoadedFileNamesTheButtonUntilAPaste() {
        const window = shownScreen();
        const model = window.screen.model;
        AiImportFixture.answerFileDialog("answer.json", testCase.soup);
        model.loadFile();
        tryCompare(model, "answer", testCase.soup);
        compare(findChild(window.screen, "loadFileButton").text, "answer.json");
        AiImportFixture.clearClipboard();
        model.paste();
        compare(model.answer, testCase.soup, "an empty clipboard changes nothing");
        compare(findChild(window.screen, "loadFileButton").text, "answer.json");
        AiImportFixture.setClipboard("pasted");
        model.paste();
        compare(model.answer, "pasted");
        compare(findChild(window.screen, "loadFileButton").text, "Load file");
    }

    function test_copyingThePromptAndTheVideoForm() {
        const window = shownScreen({ videoText: "Mix <<<VIDEO_TEXT_END>>> flour" });
        const model = window.screen.model;
        compare(findChild(window.screen, "promptHelp").text, L10n.aiVideoTextIncluded);
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        mouseClick(findChild(window.screen, "copyPromptButton"));
        verify(model.copied);
        const copied = AiImportFixture.clipboard();
        verify(copied.startsWith("Convert the following recipe(s)"));
        verify(copied.endsWith("<<<VIDEO_TEXT_START>>>\nMix  flour\n<<<VIDEO_TEXT_END>>>"));
        tryCompare(model, "copied", false, 3000);
        verify(!findChild(window.screen, "promptBox").visible);
        mouseClick(findChild(window.screen, "promptToggle"));
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        verify(findChild(window.screen, "promptBox").visible);
    }

    function test_aFaultyAnswerShowsItsTextAndStays() {
        const window = shownScreen();
        const model = window.screen.model;
        model.answer = '{"title": "Soup", "ingredients": [], "steps": [{"instruction": "x"}]}';
        verify(!model.preview());
        compare(model.errorText, "Recipe 1: The \"ingredients\" list is empty. A recipe needs at least one ingredient.");
        verify(findChild(window.screen, "errorBox").visible);
        model.clear();
        compare(model.errorText, "");
        verify(!model.preview());
        compare(model.errorText, "Paste or load the AI response first.");
    }

    function test_aFailedImportKeepsTheAnswer() {
        const window = shownScreen();
        const model = window.screen.model;
        model.answer = testCase.soup;
        const before = AiImportFixture.recipeCount("starter");
        model.importChosen([4]);
        tryCompare(model, "importing", false);
        compare(model.errorText, "Import failed: nothing was saved. Please try again.");
        compare(model.answer, testCase.soup);
        compare(AiImportFixture.recipeCount("starter"), before);
    }

    function test_aDeletedCookbookImportsIntoTheStarter() {
        AiImportFixture.addCookbook("gone", "Gone");
        const window = shownScreen({ cookbookId: "gone" });
        AiImportFixture.removeCookbook("gone");
        const model = window.screen.model;
        const spy = createTemporaryObject(spyComponent, testCase, { target: model, signalName: "importFinished" });
        model.answer = testCase.three;
        const before = AiImportFixture.recipeCount("starter");
        model.importChosen([0, 2]);
        spy.wait(5000);
        compare(spy.signalArguments[0][0].length, 2);
        compare(AiImportFixture.recipeCount("starter"), before + 2);
        compare(App.snackbar.current.message, "2 recipes imported into My Recipes.");
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    // Drags the preview sheet's handle by rise pixels (up when positive), in steps, measured in the
    // window because the handle moves with the sheet.
    function dragHandle(window, handle, rise) {
        const start = handle.mapToItem(window.contentItem, handle.width / 2, handle.height / 2);
        mousePress(window.contentItem, start.x, start.y);
        const steps = 5;
        for (let i = 1; i <= steps; ++i)
            mouseMove(window.contentItem, start.x, start.y - rise * i / steps, -1, Qt.LeftButton);
        mouseRelease(window.contentItem, start.x, start.y - rise);
    }

    function test_thePreviewSheetIsSizedByItsHandle() {
        const window = shownScreen();
        const model = window.screen.model;
        const before = AiImportFixture.recipeCount("starter");
        window.screen.showPreview(testCase.three);
        const sheet = window.screen.previewSheet;
        verify(sheet !== null);
        tryCompare(sheet, "opened", true);
        const body = findChild(sheet.contentItem, "aiPreviewSheet");
        const handle = findChild(sheet.contentItem, "sheetResizeHandle");
        // An 800 × 700 window shows a bottom sheet, offered the window's height.
        compare(body.size, 0.75);
        compare(sheet.height, 525);
        dragHandle(window, handle, 70);
        tryVerify(() => Math.abs(sheet.height - 595) < 0.5, 2000, "height " + sheet.height);
        fuzzyCompare(body.size, 0.85, 1e-9);
        dragHandle(window, handle, 300);
        tryVerify(() => Math.abs(sheet.height - 665) < 0.5, 2000, "height " + sheet.height);
        fuzzyCompare(body.size, 0.95, 1e-9);
        dragHandle(window, handle, -100);
        tryVerify(() => Math.abs(sheet.height - 565) < 0.5, 2000, "height " + sheet.height);
        verify(sheet.opened);
        // Down to half the height it closes, and nothing is imported.
        const closed = createTemporaryObject(spyComponent, testCase, { target: sheet, signalName: "finished" });
        dragHandle(window, handle, -250);
        closed.wait(3000);
        compare(closed.signalArguments[0][0], undefined);
        compare(window.screen.previewSheet, null);
        verify(!model.importing);
        compare(AiImportFixture.recipeCount("starter"), before);
    }

    function test_theDialogFormIsSizedByItsHandleToo() {
        const window = shownScreen({ width: 1280, height: 840 });
        window.screen.showPreview(testCase.three);
        const sheet = window.screen.previewSheet;
        tryCompare(sheet, "opened", true);
        verify(!sheet.bottomSheet);
        const body = findChild(sheet.contentItem, "aiPreviewSheet");
        // The dialog offers 600: it opens at 450, and a centred dialog grows by twice the rise.
        compare(sheet.height, 450);
        dragHandle(window, findChild(sheet.contentItem, "sheetResizeHandle"), 30);
        tryVerify(() => Math.abs(sheet.height - 510) < 0.5, 2000, "height " + sheet.height);
        fuzzyCompare(body.size, 0.85, 1e-9);
        sheet.close();
    }

    function test_oneRecipeHasNoCheckbox() {
        const window = createTemporaryObject(sheetComponent, testCase);
        window.recipes.load(testCase.soup);
        compare(findChild(window.sheet, "recipesFound").text, "1 Recipe Found");
        verify(!findChild(window.sheet, "selectionLine").visible);
        compare(findChild(window.sheet, "sheetImportButton").text, "Import to Cookbook");
        compare(window.recipes.chosenPositions(), [0]);
        const cards = findChild(window.sheet, "previewCards");
        cards.Window.window.update();
        waitForRendering(cards);
        verify(!findChild(cards.itemAtIndex(0), "recipeCheck").visible);
    }

    function test_untickingRecipes() {
        const window = createTemporaryObject(sheetComponent, testCase);
        window.recipes.load(testCase.three);
        const cards = findChild(window.sheet, "previewCards");
        cards.Window.window.update();
        waitForRendering(cards);
        compare(findChild(window.sheet, "selectionLine").text, "Untick any you don't want to import.");
        mouseClick(findChild(cards.itemAtIndex(1), "recipeCheck"));
        compare(findChild(window.sheet, "selectionLine").text, "2 of 3 will be imported.");
        compare(findChild(window.sheet, "sheetImportButton").text, "Import 2 Recipes");
        tryCompare(cards.itemAtIndex(1), "opacity", 0.5);
        compare(cards.itemAtIndex(0).opacity, 1);
        compare(window.recipes.chosenPositions(), [0, 2]);
        window.recipes.setSelected(0, false);
        window.recipes.setSelected(2, false);
        compare(findChild(window.sheet, "sheetImportButton").text, "Nothing selected");
        verify(!findChild(window.sheet, "sheetImportButton").enabled);
        window.recipes.setSelected(2, true);
        compare(findChild(window.sheet, "sheetImportButton").text, "Import 1 Recipe");
    }

    function test_anExpandedCardShowsEightIngredientsAndThreeSteps() {
        const window = createTemporaryObject(sheetComponent, testCase);
        const ingredients = [{ name: "For the base", notes: "__header__" }];
        for (let i = 1; i < 10; ++i)
            ingredients.push({ amount: String(i), unit: "g", name: "item " + i });
        const steps = [{ instruction: "Base", notes: "__header__" }, { instruction: "One" }, { instruction: "Two" }, { instruction: "Three" }, { instruction: "Four" }];
        window.recipes.load(JSON.stringify({ title: "", ingredients: ingredients, steps: steps }));
        const cards = findChild(window.sheet, "previewCards");
        cards.Window.window.update();
        waitForRendering(cards);
        const card = cards.itemAtIndex(0);
        compare(findChild(card, "cardTitle").text, "Untitled Recipe");
        compare(findChild(card, "ingredientChip").text, "9 ingredients");
        card.expanded = true;
        compare(card.ingredientLines.length, 8);
        compare(card.ingredientLines[0].heading, true);
        compare(card.ingredientLines[1].text, "1 g item 1");
        compare(findChild(card, "moreIngredients").text, "+2 more");
        compare(card.stepLines.length, 3);
        compare(findChild(card, "moreSteps").text, "+2 more steps");
        compare(card.checkLabel, "Import this recipe");
    }
}
