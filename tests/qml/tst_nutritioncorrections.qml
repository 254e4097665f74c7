import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The corrections of one ingredient row: the edit dialog's food search and typed values, and the
// linked-recipe picker with its custom scale, each shown as the adaptive sheet the nutrition sheet shows.
Item {
    id: root

    width: 1280
    height: 840

    CorrectionsFixture {
        id: fixture
    }

    QtObject {
        id: shown

        property IngredientEditDialogModel dialog: null
        property LinkedRecipePickerModel picker: null
    }

    Component {
        id: dialogBody

        IngredientEditDialog {
            model: shown.dialog
        }
    }

    Component {
        id: pickerBody

        LinkedRecipePickerSheet {
            model: shown.picker
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        id: testCase

        name: "NutritionCorrections"
        when: windowShown

        function showDialog(term, nutrition) {
            shown.dialog = fixture.openDialog(term, "2 cups cheddar, grated", nutrition || {});
            const sheet = root.Responsive.showAdaptiveSheet(dialogBody);
            verify(sheet !== null);
            tryCompare(sheet, "opened", true);
            return sheet;
        }

        function showPicker(links, selected, scale) {
            shown.picker = fixture.openPicker("tomato sauce", links, selected || "", scale === undefined ? 1 : scale);
            const sheet = root.Responsive.showAdaptiveSheet(pickerBody);
            verify(sheet !== null);
            tryCompare(sheet, "opened", true);
            return sheet;
        }

        function visibleTexts(item, name) {
            const found = [];
            const visit = node => {
                if (node.objectName === name && node.visible)
                    found.push(node.text);
                for (let i = 0; i < node.children.length; ++i)
                    visit(node.children[i]);
            };
            visit(item);
            return found;
        }

        // Scrolls the flickable that holds the item so that the item shows.
        function reveal(item) {
            let flick = item.parent;
            while (flick && !(flick instanceof Flickable))
                flick = flick.parent;
            if (!flick)
                return;
            const y = item.mapToItem(flick.contentItem, 0, 0).y;
            flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height));
        }

        // Shows the sheet's control of that name and clicks it.
        function tap(sheet, name) {
            const control = findChild(sheet.contentItem, name);
            verify(control, name);
            reveal(control);
            mouseClick(control);
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function test_theSearchRunsAtOnceAndShowsWhatItFound() {
            const sheet = showDialog("cheddar");
            compare(fixture.queries[fixture.queries.length - 1], "cheddar");
            compare(findChild(sheet.contentItem, "editDialogRowText").text, "2 cups cheddar, grated");
            tryVerify(() => findChild(sheet.contentItem, "foodSearchSpinner").visible);
            verify(!findChild(sheet.contentItem, "foodSearchClear").visible);

            fixture.answerSearch(fixture.queries.length - 1, [
                { "fdcId": 1, "description": "Cheese, cheddar", "category": "Dairy and Egg Products", "calories": 364.4 },
                { "fdcId": 2, "description": "Cheese, cheddar, sharp, sliced" }
            ]);
            tryVerify(() => !findChild(sheet.contentItem, "foodSearchSpinner").visible);
            verify(findChild(sheet.contentItem, "foodSearchClear").visible);
            compare(findChild(sheet.contentItem, "foodResultsCount").text, "2 results found");
            verify(!findChild(sheet.contentItem, "foodResultsEmpty").visible);
            const list = findChild(sheet.contentItem, "foodResults");
            tryCompare(list, "count", 2);
            // The rows are laid out after the count changes.
            tryVerify(() => visibleTexts(list, "foodCalorieLine").length > 0);
            compare(visibleTexts(list, "foodCalorieLine"), ["364 cal per 100 g"]);

            // A tap on a food answers it and closes the dialog.
            mouseClick(findChild(list, "foodResult_1"));
            const answer = fixture.dialogAnswer(shown.dialog);
            verify(answer.chosen);
            verify(!answer.isManual);
            compare(answer.fdcId, 2);
            tryVerify(() => sheet.visible !== true);
        }

        function test_typingSearchesTheTextThatStood() {
            const sheet = showDialog("cheese");
            const searches = fixture.queries.length;
            const field = findChild(sheet.contentItem, "foodSearchField");
            field.forceActiveFocus();
            field.selectAll();
            typeText("che");
            fixture.advance(100);
            typeText("d");
            fixture.advance(100);
            typeText("dar");
            fixture.advance(299);
            compare(fixture.queries.length, searches);
            fixture.advance(1);
            compare(fixture.queries.length, searches + 1);
            compare(fixture.queries[searches], "cheddar");

            // Clearing empties the field and the list at once and searches nothing.
            fixture.answerSearch(searches, [{ "fdcId": 1, "description": "Cheese, cheddar" }]);
            tryCompare(findChild(sheet.contentItem, "foodResults"), "count", 1);
            tap(sheet, "foodSearchClear");
            compare(field.text, "");
            compare(findChild(sheet.contentItem, "foodResultsEmpty").text, "No results found");
            verify(findChild(sheet.contentItem, "foodResultsEmpty").visible);
            fixture.advance(1000);
            compare(fixture.queries.length, searches + 1);
            tap(sheet, "editDialogClose");
            tryVerify(() => sheet.visible !== true);
            const answer = fixture.dialogAnswer(shown.dialog);
            verify(answer.answered);
            verify(!answer.chosen);
        }

        function test_theTypedValuesStartFromTheRowAndNeedCaloriesOrAMacro() {
            const sheet = showDialog("cheddar", { "calories": 99.5, "protein": 3.2, "sodium": 410 });
            tap(sheet, "editDialogTab_1");
            const field = key => findChild(sheet.contentItem, "manualField_" + key);
            tryVerify(() => field("calories").visible);
            compare(field("calories").text, "100");
            compare(field("protein").text, "3");
            compare(field("fat").text, "");
            compare(field("sodium").text, "410");

            const warnings = createTemporaryObject(spyComponent, root, { "target": shown.dialog, "signalName": "warning" });
            for (const key of ["calories", "protein", "sodium"]) {
                field(key).forceActiveFocus();
                field(key).selectAll();
                keyClick(Qt.Key_Backspace);
            }
            field("fiber").forceActiveFocus();
            typeText("3g");
            compare(field("fiber").text, "3");
            tap(sheet, "applyManualButton");
            compare(warnings.count, 1);
            compare(warnings.signalArguments[0][0], "Enter at least calories or one macro nutrient");
            verify(sheet.visible);
            verify(!fixture.dialogAnswer(shown.dialog).answered);

            field("calories").forceActiveFocus();
            typeText("120");
            field("protein").forceActiveFocus();
            typeText("4");
            tap(sheet, "applyManualButton");
            const answer = fixture.dialogAnswer(shown.dialog);
            verify(answer.isManual);
            compare(answer.nutrition, { "calories": 120, "protein": 4, "fiber": 3 });
            tryVerify(() => sheet.visible !== true);
        }

        function test_aDismissedDialogAnswersNothing() {
            const sheet = showDialog("cheddar");
            keyClick(Qt.Key_Escape);
            tryVerify(() => sheet.visible !== true);
            tryVerify(() => fixture.dialogAnswer(shown.dialog).answered);
            verify(!fixture.dialogAnswer(shown.dialog).chosen);
        }

        function test_thePickerShowsTheLinkedRecipesAndTheChosenOnesPreview() {
            const sheet = showPicker([
                { "id": "sauce", "title": "Tomato sauce", "servings": "4 servings", "nutritionJson": "{\"calories\": 100.0, \"protein\": 3.0}" },
                { "id": "pesto", "title": "Pesto" }
            ]);
            compare(findChild(sheet.contentItem, "pickerCount").text, "2 recipes linked");
            compare(visibleTexts(sheet.contentItem, "pickerOptionCalories"), ["400 cal total", "No nutrition data"]);
            compare(findChild(sheet.contentItem, "pickerPreviewTitle").title, "Nutrition from Tomato sauce");
            verify(!findChild(sheet.contentItem, "pickerScaleBadge").visible);
            verify(!findChild(sheet.contentItem, "pickerOpenRecipe").visible);

            tap(sheet, "scaleChip_1");
            tryVerify(() => findChild(sheet.contentItem, "pickerScaleBadge").visible);
            compare(visibleTexts(sheet.contentItem, "pickerPreviewValue")[0], "200 kcal");

            // A recipe without nutrition offers to open it; the picker stays open.
            tap(sheet, "pickerOption_1");
            tryVerify(() => findChild(sheet.contentItem, "pickerOpenRecipe").visible);
            verify(findChild(sheet.contentItem, "pickerNoData").visible);
            compare(findChild(sheet.contentItem, "pickerOpenRecipe").text, "Open Pesto");
            tap(sheet, "pickerOpenRecipe");
            compare(fixture.openedRecipes, ["pesto"]);
            verify(sheet.visible);

            tap(sheet, "pickerApply");
            tryVerify(() => sheet.visible !== true);
            const answer = fixture.pickerAnswer(shown.picker);
            compare(answer.recipeId, "pesto");
            compare(answer.scale, 0.5);
        }

        function test_theCustomScaleTakesOnlyAFiniteNumberAbove0() {
            const sheet = showPicker([{ "id": "sauce", "title": "Tomato sauce" }], "", 0.75);
            verify(!findChild(sheet.contentItem, "pickerCount").visible);
            const custom = findChild(sheet.contentItem, "scaleChip_4");
            compare(custom.label, "0.75x");
            verify(custom.selected);
            verify(!findChild(sheet.contentItem, "scaleChip_2").selected);

            reveal(custom);
            mouseClick(custom);
            const dialog = findChild(sheet.contentItem, "linkedRecipePicker").customScaleDialog;
            tryCompare(dialog, "opened", true);
            const field = findChild(dialog.contentItem, "customScaleField");
            compare(field.text, "0.75");
            for (const typed of ["0", "", "9".repeat(400)]) {
                field.forceActiveFocus();
                field.selectAll();
                keyClick(Qt.Key_Backspace);
                typeText(typed);
                mouseClick(findChild(dialog.footer, "customScaleSet"));
                verify(dialog.visible, typed);
                compare(custom.label, "0.75x");
            }
            field.forceActiveFocus();
            field.selectAll();
            typeText("1.5x");
            compare(field.text, "1.5");
            mouseClick(findChild(dialog.footer, "customScaleSet"));
            tryVerify(() => dialog.visible !== true);
            compare(findChild(sheet.contentItem, "scaleChip_4").label, "1.5x");

            tap(sheet, "pickerCancel");
            tryVerify(() => sheet.visible !== true);
            verify(!fixture.pickerAnswer(shown.picker).chosen);
        }

        function test_withoutLinksApplyHandsOverOnlyTheScale() {
            const sheet = showPicker([], "", 2);
            compare(findChild(sheet.contentItem, "pickerPreviewTitle").title, "Nutrition from linked recipe");
            verify(findChild(sheet.contentItem, "pickerNoData").visible);
            verify(!findChild(sheet.contentItem, "pickerOpenRecipe").visible);
            tap(sheet, "pickerApply");
            const answer = fixture.pickerAnswer(shown.picker);
            verify(answer.chosen);
            compare(answer.recipeId, undefined);
            compare(answer.scale, 2);
        }
    }
}
