import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The shopping list generator's flows over the test root's library: from a recipe, from planned
// meals, through the conflict step, and the final step's add.
Item {
    id: root

    width: 800
    height: 700

    readonly property ShoppingListGeneratorLauncher launcher: App.shoppingGenerator

    Component {
        id: hostComponent

        ShoppingListGeneratorHost {
            width: root.width
            height: root.height
            launcher: root.launcher
        }
    }

    // A window of its own width, for the page width's rule.
    Component {
        id: windowComponent

        Window {
            id: window

            property alias host: sizedHost

            visible: true
            height: 700

            ShoppingListGeneratorHost {
                id: sizedHost

                anchors.fill: parent
                launcher: root.launcher
            }
        }
    }

    // A page behind the generator that has the keys, and counts the Escapes it gets.
    Component {
        id: focusedPageComponent

        Item {
            property int escapes: 0

            focus: true
            Keys.onEscapePressed: ++escapes
        }
    }

    // Stands for the screen that opens the generator.
    Component {
        id: callerComponent

        Item {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        id: test

        name: "ShoppingListGenerator"
        when: windowShown

        property Item host: null

        function init() {
            GeneratorFixtures.reset();
            test.host = createTemporaryObject(hostComponent, root);
        }

        function cleanup() {
            if (root.launcher.generator)
                root.launcher.generator.exit();
            tryVerify(() => root.launcher.generator === null && !root.launcher.loading);
        }

        function part(name) {
            const found = findChild(test.host, name);
            verify(found, name);
            return found;
        }

        // Opens the generator for a recipe and waits until it shows.
        function openFor(recipeId) {
            const caller = createTemporaryObject(callerComponent, root);
            root.launcher.launchShoppingListGenerator(recipeId, 1, caller);
            tryVerify(() => root.launcher.generator !== null);
            test.host.Window.window.update();
            waitForRendering(test.host);
            return root.launcher.generator;
        }

        // The option rows are made anew when a choice changes; the old ones go once the loop runs.
        function tapOption(recipeId) {
            wait(20);
            mouseClick(part("conflictOption_" + recipeId));
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function test_aRecipeWithoutLinksGoesFromItsCardsToANewList() {
            GeneratorFixtures.addSoup();
            const generator = openFor("soup");
            compare(generator.step, 1, "no conflicts: the recipe cards come first");
            compare(part("generatorProgress").value, 0.5);
            compare(part("cardsSummary").text, "1 recipe • 3 ingredients selected");
            const next = part("generatorNext");
            compare(next.text, "Review && Add (3 items)");

            mouseClick(part("selectNone"));
            verify(!next.enabled, "nothing chosen, nothing to review");
            compare(next.text, "Review && Add (0 items)");
            mouseClick(part("selectAll"));
            verify(next.enabled);

            mouseClick(next);
            compare(generator.step, 2);
            compare(part("generatorProgress").value, 1);
            compare(part("reviewSummary").text, "3 items from 1 recipe");
            // Without any list only a new one is offered, and it needs a name that is not blank.
            compare(generator.lists.length, 0);
            compare(part("newListChip").label, "+ Create new list");
            const name = part("newListName");
            tryVerify(() => name.visible && name.activeFocus);
            verify(!next.enabled);
            typeText("  ");
            verify(!next.enabled);
            typeText("Weekend ");
            verify(next.enabled);
            compare(next.text, "Add 3 items to list");
            verify(part("mealPlanSwitch").checked, "a recipe is planned for today too, unless switched off");

            const added = createTemporaryObject(spyComponent, root, { "target": root.launcher, "signalName": "added" });
            mouseClick(next);
            tryCompare(added, "count", 1);
            compare(added.signalArguments[0][0], "Added 3 items to your shopping list · Added 1 recipe to meal plan");
            compare(added.signalArguments[0][1], "View List");
            tryVerify(() => root.launcher.generator === null, 5000, "the add closes the generator");

            const lists = GeneratorFixtures.lists();
            compare(lists.length, 1);
            compare(lists[0].name, "Weekend");
            // A stored item's name carries its amount.
            compare(lists[0].items.map(item => item.name), ["2 onion", "1 tsp salt", "3 carrots"]);
            compare(GeneratorFixtures.mealPlanCount(), 1);
        }

        function test_thePantryStartsTheLinesItCoversDeselected_data() {
            return [
                { tag: "eggs on hand and the default basics", items: ["eggs"], basics: ["water", "salt", "black pepper"],
                    covered: { "salt": true, "eggs": true, "flour": false }, summary: "1 recipe • 1 ingredient selected" },
                { tag: "no items and no basics", items: [], basics: [],
                    covered: { "salt": false, "eggs": false, "flour": false }, summary: "1 recipe • 3 ingredients selected" },
            ];
        }

        function test_thePantryStartsTheLinesItCoversDeselected(data) {
            GeneratorFixtures.setPantry(data.items, data.basics);
            GeneratorFixtures.addPancakes();
            const generator = openFor("pancakes");
            tryCompare(part("cardsSummary"), "text", data.summary, 5000);
            const rows = generator.recipeCards[0].ingredients;
            compare(rows.map(row => row.name), ["salt", "eggs", "flour"]);
            for (const row of rows) {
                compare(row.pantry, data.covered[row.name], row.name + " tagged");
                compare(row.selected, !data.covered[row.name], row.name + " selected");
            }
        }

        function test_closingTheCardsOfARunWithoutConflictsAsksFirst() {
            GeneratorFixtures.addSoup();
            const generator = openFor("soup");
            const dialog = part("shoppingListGenerator").exitQuestion;
            mouseClick(part("closeGenerator"));
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Exit Shopping List Generator?");
            mouseClick(findChild(dialog.footer, "cancelExit"));
            tryCompare(dialog, "visible", false);
            verify(root.launcher.generator === generator, "cancel stays");

            mouseClick(part("generatorNext"));
            compare(generator.step, 2);
            mouseClick(part("closeGenerator"));
            compare(generator.step, 1, "the final step goes back a step");
            verify(!dialog.visible);

            mouseClick(part("closeGenerator"));
            tryCompare(dialog, "opened", true);
            mouseClick(findChild(dialog.footer, "confirmExit"));
            tryVerify(() => root.launcher.generator === null);
            compare(GeneratorFixtures.lists().length, 0, "leaving writes nothing");
        }

        function test_linesLinkedToSeveralRecipesAreSettledFirst() {
            GeneratorFixtures.addTacos();
            const generator = openFor("tacos");
            compare(generator.step, 0);
            fuzzyCompare(part("generatorProgress").value, 1 / 3, 0.001);
            const next = part("generatorNext");
            compare(next.text, "Select recipes for all ingredients");
            verify(!next.enabled);

            const rojaTag = findChild(part("conflictOption_roja"), "optionTag");
            verify(rojaTag.visible);
            compare(rojaTag.children[0].text, "2.0x");
            verify(!findChild(part("conflictOption_verde"), "optionTag").visible, "a factor of 1 has no tag");

            tapOption("roja");
            compare(next.text, "Continue");
            verify(next.enabled);
            tapOption("roja");
            verify(!next.enabled, "a second tap takes the choice back");
            tapOption("roja");

            mouseClick(next);
            tryCompare(generator, "step", 1);
            compare(part("cardsSummary").text, "2 recipes • 2 ingredients selected");
            compare(generator.recipeCards.map(card => card.title), ["Tacos", "Salsa Roja"]);
            compare(generator.recipeCards[1].scaleTag, "2x");
        }

        function test_aTickKeepsTheCardsWhereTheyWere() {
            GeneratorFixtures.addTacos();
            test.host.height = 360;
            const generator = openFor("tacos");
            generator.toggleConflictOption(0, "roja");
            generator.toggleConflictOption(0, "verde");
            generator.continueFromConflicts();
            tryCompare(generator, "step", 1);
            generator.toggleExpanded("roja");
            generator.toggleExpanded("verde");
            const list = part("recipeCardList");
            tryVerify(() => list.contentHeight > list.height + 40);
            list.contentY = list.contentHeight - list.height;
            const scrolled = list.contentY;
            verify(scrolled > 0);
            generator.toggleIngredient("verde", generator.recipeCards[2].ingredients[0].id);
            wait(50);
            compare(list.contentY, scrolled);
            compare(generator.recipeCards[2].selectedCount, 0);
        }

        function test_theMealsOfPlannedDaysOpenWithoutAMealPlanOfTheirOwn() {
            GeneratorFixtures.addSoup();
            GeneratorFixtures.planMeal("soup", 2026, 10, 26);
            GeneratorFixtures.planMeal("soup", 2026, 10, 28);
            const caller = createTemporaryObject(callerComponent, root);
            // A week from Monday 26 October, given as the planner's QML holds a day.
            root.launcher.launchShoppingListGeneratorForDays(new Date(2026, 9, 26), 7, caller);
            tryVerify(() => root.launcher.generator !== null);
            const generator = root.launcher.generator;
            verify(!generator.offersMealPlan);
            compare(generator.recipeCards.length, 1);
            compare(generator.recipeCards[0].scaleTag, "2x", "planned twice as written");
            compare(part("cardsSummary").text, "1 recipe • 3 ingredients selected");

            mouseClick(part("generatorNext"));
            verify(!part("mealPlanSwitch").visible, "no meal plan is offered for planned meals");
        }

        function test_daysWithoutAPlannedRecipeOpenNothing() {
            const nothing = createTemporaryObject(spyComponent, root, { "target": root.launcher, "signalName": "nothingPlanned" });
            const caller = createTemporaryObject(callerComponent, root);
            root.launcher.launchShoppingListGeneratorForDays(new Date(2026, 9, 26), 1, caller);
            tryCompare(nothing, "count", 1);
            verify(root.launcher.generator === null);
        }

        function test_aCallerGoneWhileTheOverlayShowsLeavesNothing() {
            GeneratorFixtures.addSoup();
            const caller = createTemporaryObject(callerComponent, root);
            root.launcher.launchShoppingListGenerator("soup", 1, caller);
            verify(part("generatorLoading").visible, "the overlay shows while the recipes are resolved");
            GeneratorFixtures.destroyNow(caller);
            tryVerify(() => !root.launcher.loading);
            verify(!part("generatorLoading").visible);
            wait(50);
            verify(root.launcher.generator === null);
        }

        function test_theMealPlanDayAndTypeArePicked() {
            GeneratorFixtures.addSoup();
            const generator = openFor("soup");
            mouseClick(part("generatorNext"));
            compare(part("mealPlanDate").label, "Today");

            const picker = part("mealPlanCard").dayPicker;
            mouseClick(part("mealPlanDate"));
            tryCompare(picker, "opened", true);
            // Yesterday may be picked as well, and is always in a month the picker can show.
            const yesterday = new Date();
            yesterday.setDate(yesterday.getDate() - 1);
            picker.step((yesterday.getFullYear() * 12 + yesterday.getMonth()) - picker.shownIndex);
            const cell = findChild(picker.contentItem, "day_" + yesterday.getFullYear() + "_" + yesterday.getMonth() + "_" + yesterday.getDate());
            verify(cell);
            mouseClick(cell);
            tryCompare(picker, "visible", false);
            compare(generator.mealPlanDay, yesterday.getDate());
            verify(part("mealPlanDate").label !== "Today");

            const card = part("mealPlanCard");
            compare(part("mealPlanType").label, "Dinner");
            mouseClick(part("mealPlanType"));
            tryVerify(() => card.mealTypeSheet !== null && card.mealTypeSheet.opened);
            let lunch = null;
            tryVerify(() => (lunch = findChild(card.mealTypeSheet.contentItem, "mealType_Lunch")) !== null);
            verify(findChild(card.mealTypeSheet.contentItem, "mealType_Dinner").Accessible.checked, "the current type is marked");
            mouseClick(lunch);
            tryVerify(() => card.mealTypeSheet === null);
            compare(generator.mealType, "Lunch");
            compare(part("mealPlanType").label, "Lunch");
        }

        function test_theIngredientRowsFollowTheLayoutSetting_data() {
            return [
                { "tag": "inline", "columnar": false },
                { "tag": "columnar", "columnar": true }
            ];
        }

        function test_theIngredientRowsFollowTheLayoutSetting(data) {
            GeneratorFixtures.addSoup();
            GeneratorFixtures.setColumnarIngredients(data.columnar);
            openFor("soup");
            const quantity = part("ingredientQuantity");
            compare(quantity.visible, data.columnar);
            compare(part("ingredientInline").visible, !data.columnar);
            if (data.columnar) {
                compare(quantity.width, 72);
                compare(quantity.text, "2");
                compare(part("ingredientName").text, "onion");
            } else {
                compare(part("ingredientInline").text, "<b>2</b> onion");
            }
        }

        // Each row's tick stands beside the first line of its own text, and no two ticks touch, also
        // where a name first wrapped in a narrower width.
        function test_theTicksStandBesideTheirRows_data() {
            return [
                { "tag": "inline", "columnar": false },
                { "tag": "columnar", "columnar": true }
            ];
        }

        function test_theTicksStandBesideTheirRows(data) {
            GeneratorFixtures.addCurry();
            GeneratorFixtures.setColumnarIngredients(data.columnar);
            openFor("curry");
            const rows = part("ingredientRows");
            tryCompare(rows, "count", 4);
            waitForRendering(test.host);
            let previousBottom = -1;
            for (let index = 0; index < rows.count; ++index) {
                const row = rows.itemAt(index);
                const tick = findChild(row, "ingredientTick");
                const text = findChild(row, data.columnar ? "ingredientName" : "ingredientInline");
                const tickBox = tick.mapToItem(test.host, 0, 0, tick.width, tick.height);
                const textBox = text.mapToItem(test.host, 0, 0, text.width, text.height);
                const firstLine = textBox.y + text.contentHeight / text.lineCount / 2;
                const middle = tickBox.y + tickBox.height / 2;
                verify(Math.abs(middle - firstLine) <= 2, "row " + index + ": the tick's middle " + middle + " is off its text's first line " + firstLine);
                verify(tickBox.y >= previousBottom, "row " + index + ": the tick overlaps the one above");
                previousBottom = tickBox.y + tickBox.height;
            }
        }

        // Escape is the close button, whatever had the keys before the generator opened (here a page
        // behind it): the question before leaving on the first step, back a step on the last. Once
        // the generator has gone the keys go back to that page.
        function test_escapeClosesAsTheCloseButtonDoes() {
            GeneratorFixtures.addSoup();
            const page = createTemporaryObject(focusedPageComponent, root);
            page.forceActiveFocus();
            verify(page.activeFocus);
            const generator = openFor("soup");
            compare(generator.step, 1);
            const dialog = part("shoppingListGenerator").exitQuestion;
            keyClick(Qt.Key_Escape);
            tryCompare(dialog, "opened", true);
            compare(page.escapes, 0, "Escape went to the page behind");
            mouseClick(findChild(dialog.footer, "cancelExit"));
            tryCompare(dialog, "visible", false);

            mouseClick(part("generatorNext"));
            compare(generator.step, 2);
            // The new list's name field has the keys; Escape goes past it.
            tryVerify(() => part("newListName").activeFocus);
            keyClick(Qt.Key_Escape);
            compare(generator.step, 1, "Escape did not go back a step");
            keyClick(Qt.Key_Escape);
            tryCompare(dialog, "opened", true);
            mouseClick(findChild(dialog.footer, "confirmExit"));
            tryVerify(() => root.launcher.generator === null);
            tryVerify(() => page.activeFocus, 1000, "the keys did not come back to the page");
            compare(page.escapes, 0);
        }

        // The shell's content box less 16 at each side: at most 800 beside the expanded sidebar,
        // 1200 from 600, no cap below; 880 is where a plain cap of 800 would differ.
        function test_thePagesFollowTheShellsContentWidth_data() {
            return [
                { "tag": "400", "width": 400, "pages": 368 },
                { "tag": "880", "width": 880, "pages": 848 },
                { "tag": "1280", "width": 1280, "pages": 768 }
            ];
        }

        function test_thePagesFollowTheShellsContentWidth(data) {
            GeneratorFixtures.addSoup();
            const window = createTemporaryObject(windowComponent, root, { "width": data.width });
            tryVerify(() => window.host.width === data.width);
            openFor("soup");
            const pages = findChild(window.host, "generatorPages");
            verify(pages);
            tryCompare(pages, "width", data.pages);
            compare(findChild(window.host, "generatorNext").width, data.pages);
        }
    }
}
