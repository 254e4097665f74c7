import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The enhance screen over a recipe of the test root's library and a clipboard in memory: the copy,
// the paste with its error, the preview's summary, result and comparison, and accepting.
TestCase {
    id: testCase

    name: "RecipeEnhance"
    when: windowShown

    readonly property string answer: JSON.stringify({
        "title": "Leek Soup",
        "ingredients": [{ "name": "Soup", "notes": "header" }, { "amount": "1", "name": "leek" }, { "amount": "2", "unit": "cups", "name": "water" }],
        "steps": [{ "instruction": "Base", "notes": "__header__" }, { "instruction": "Chop" }, { "instruction": "Boil" }, { "instruction": "Finish", "notes": "header" }, { "instruction": "Blend" }]
    })

    Component {
        id: windowComponent

        Window {
            property alias screen: screen
            property var closedWith: undefined

            visible: true
            width: 1280
            height: 840

            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
            RecipeEnhanceScreen {
                id: screen

                anchors.fill: parent
                services: AiImportFixture.services
                routeArguments: ({
                        "id": "enh1"
                    })
            }
        }
    }

    function init() {
        TestData.execute("DELETE FROM recipes WHERE id = 'enh1'");
        TestData.execute("DELETE FROM ingredients WHERE recipe_id = 'enh1'");
        TestData.execute("DELETE FROM steps WHERE recipe_id = 'enh1'");
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES ('enh1', 'starter', 'Soup')");
        TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, amount, name) VALUES ('enh1_a', 'enh1', 0, '1', 'leek'), ('enh1_b', 'enh1', 1, '2', 'water')");
        TestData.execute("UPDATE ingredients SET unit = 'cups' WHERE id = 'enh1_b'");
        TestData.execute("INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('enh1_s0', 'enh1', 0, 'Chop'), ('enh1_s1', 'enh1', 1, 'Boil'), ('enh1_s2', 'enh1', 2, 'Blend')");
        AiImportFixture.clearClipboard();
    }

    function open() {
        App.snackbar.dismissCurrent();
        const window = createTemporaryObject(windowComponent, testCase);
        tryVerify(() => !window.screen.model.loading);
        return window;
    }

    function test_copyPasteAndPreview() {
        const window = open();
        const model = window.screen.model;
        verify(model.found);
        verify(findChild(window.screen, "enhanceInput").visible);
        mouseClick(findChild(window.screen, "copyRequestButton"));
        verify(AiImportFixture.clipboard().indexOf("Soup") >= 0);
        compare(App.snackbar.current.message, "Copied! Paste it into ChatGPT, Claude, or any AI.");

        const field = findChild(window.screen, "pasteField");
        field.text = "   ";
        mouseClick(findChild(window.screen, "previewButton"));
        verify(!model.previewing);
        verify(!findChild(window.screen, "pasteError").visible);
        field.text = "[]";
        mouseClick(findChild(window.screen, "previewButton"));
        compare(findChild(window.screen, "pasteErrorText").text, "That didn't look like valid recipe JSON.");
        verify(findChild(window.screen, "pasteError").visible);
        field.text = "[] ";
        verify(!findChild(window.screen, "pasteError").visible);

        field.text = testCase.answer;
        mouseClick(findChild(window.screen, "previewButton"));
        verify(model.previewing);
        verify(findChild(window.screen, "enhancePreview").visible);
        compare(model.summaryChips.length, 1);
        compare(model.summaryChips[0].text, "+3 sections");
        compare(findChild(window.screen, "resultTitle").text, "Leek Soup");
        const numbers = model.resultSteps.map(step => step.number);
        compare(numbers, [0, 1, 2, 0, 1]);

        mouseClick(findChild(window.screen, "compareSegment"));
        verify(findChild(window.screen, "compareView").visible);
        compare(model.compareIngredients.map(row => row.kind), ["add", "same", "same"]);
        const added = findChild(findChild(window.screen, "compareView"), "compareRow_add");
        compare(findChild(added, "compareMarker").text, "+");

        // Back to the input stage with the paste kept, and the view chosen stays.
        mouseClick(findChild(window.screen, "backToEditButton"));
        verify(!model.previewing);
        compare(field.text, testCase.answer);
        mouseClick(findChild(window.screen, "previewButton"));
        verify(findChild(window.screen, "compareView").visible);
        mouseClick(findChild(window.screen, "discardButton"));
        verify(!model.previewing);
        compare(TestData.query("SELECT title FROM recipes WHERE id = 'enh1'")[0].title, "Soup");
    }

    function test_acceptRewritesTheRecipe() {
        const window = open();
        const model = window.screen.model;
        const closed = [];
        model.closeRequested.connect(result => closed.push(result));
        model.pasteText = testCase.answer;
        verify(model.preview());
        mouseClick(findChild(window.screen, "acceptButton"));
        tryCompare(closed, "length", 1);
        compare(closed[0], true);
        compare(App.snackbar.current.message, "Recipe updated.");
        compare(TestData.query("SELECT title FROM recipes WHERE id = 'enh1'")[0].title, "Leek Soup");
        compare(TestData.query("SELECT COUNT(*) AS n FROM steps WHERE recipe_id = 'enh1'")[0].n, 5);
    }

    function test_aRecipeGoneMeanwhileKeepsThePreview() {
        const window = open();
        const model = window.screen.model;
        model.pasteText = testCase.answer;
        verify(model.preview());
        TestData.execute("DELETE FROM recipes WHERE id = 'enh1'");
        mouseClick(findChild(window.screen, "acceptButton"));
        tryVerify(() => !model.saving);
        verify(model.previewing);
        compare(App.snackbar.current.message, "Couldn't update the recipe: Recipe not found");
    }

    function test_aMissingRecipeOffersToGoBack() {
        TestData.execute("DELETE FROM recipes WHERE id = 'enh1'");
        const window = open();
        verify(!window.screen.model.found);
        verify(findChild(window.screen, "enhanceNotFound").visible);
        compare(findChild(window.screen, "goBackButton").text, "Go back");
    }
}
