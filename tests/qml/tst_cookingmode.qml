import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// Cooking mode over the test root's library, with the fixture's clock, ticker, haptics, wake lock,
// system bars, recogniser and preferences.
TestCase {
    id: testCase

    name: "CookingMode"
    when: windowShown
    width: 1280
    height: 840

    property int serial: 0

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property int closed: 0
            property string recipeId
            property real scaleFactor: 1
            readonly property alias screen: screen

            visible: true
            width: 1280
            height: 840

            CookingModeScreen {
                id: screen

                anchors.fill: parent
                services: CookingModeFixture.services
                recipeId: window.recipeId
                scaleFactor: window.scaleFactor
                onClosed: window.closed += 1
            }
        }
    }

    Component {
        id: hostComponent

        ApplicationWindow {
            readonly property alias host: host

            visible: true
            width: 800
            height: 700

            CookingModeHost {
                id: host

                anchors.fill: parent
                services: CookingModeFixture.services
            }
        }
    }

    Component {
        id: shellComponent

        ApplicationWindow {
            id: shellWindow

            readonly property alias host: host
            readonly property alias shell: shell
            readonly property alias field: field
            property int shortcuts: 0

            visible: true
            width: 800
            height: 700

            // Stands for the shell's page area: the window's shortcuts are its keys.
            FocusScope {
                id: shell

                anchors.fill: parent
                focus: true
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_1 && (event.modifiers & Qt.ControlModifier)) {
                        shellWindow.shortcuts += 1;
                        event.accepted = true;
                    }
                }

                Item {
                    id: field

                    width: 100
                    height: 30
                    focus: true
                }
            }
            CookingModeHost {
                id: host

                anchors.fill: parent
                services: CookingModeFixture.services
                fallbackFocus: shell
            }
        }
    }

    Component {
        id: recipeWindowComponent

        ApplicationWindow {
            readonly property alias recipe: recipe

            visible: true
            width: 1280
            height: 840

            RecipeScreen {
                id: recipe

                anchors.fill: parent
            }
        }
    }

    // A recipe of its own for each test: ingredient rows [amount, unit, name] or {heading}, steps
    // [instruction, minutes] or {heading}.
    function addRecipe(options) {
        testCase.serial += 1;
        const id = "cm_" + testCase.serial;
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, nutrition_json, deleted_at) VALUES (?, 'starter', ?, ?, ?, ?)",
                         [id, options.title ?? "Tomato soup", options.servings ?? "4 servings", options.nutrition ?? null, options.deletedAt ?? null]);
        const ingredients = options.ingredients ?? [];
        for (let i = 0; i < ingredients.length; ++i) {
            const row = ingredients[i];
            const heading = row.heading !== undefined;
            TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)",
                             [id + "_i" + i, id, i, heading ? null : row[0], heading ? null : row[1], heading ? row.heading : row[2], heading ? "__header__" : null]);
        }
        const steps = options.steps ?? [];
        for (let i = 0; i < steps.length; ++i) {
            const step = steps[i];
            const heading = step.heading !== undefined;
            TestData.execute("INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, notes) VALUES (?, ?, ?, ?, ?, ?)",
                             [id + "_s" + i, id, i, heading ? step.heading : step[0], heading ? null : (step[1] ?? null), heading ? "__header__" : null]);
        }
        return id;
    }

    function threeSteps() {
        return addRecipe({
            ingredients: [["2", "cups", "tomatoes"], ["1", "", "onion"], ["1", "tbsp", "olive oil"]],
            steps: [["Chop the onion and 2 cups of tomatoes.", 0], ["Warm the olive oil and soften the onion for 10 minutes.", 10], ["Add the tomatoes and simmer 10 minutes, then rest 5 minutes."]]
        });
    }

    function open(recipeId, options) {
        const settings = options ?? {};
        const window = createTemporaryObject(windowComponent, testCase, {
            "width": settings.width ?? 1280,
            "height": settings.height ?? 840,
            "recipeId": recipeId,
            "scaleFactor": settings.scale ?? 1
        });
        if (settings.loaded ?? true)
            tryCompare(window.screen.model, "loading", false, 5000);
        return window;
    }

    function named(window, objectName) {
        return findChild(window.screen, objectName);
    }

    function init() {
        CookingModeFixture.reset();
    }

    function cleanup() {
        L10n.setLanguage("en");
    }

    function test_aLaunchOpensCookingModeOverTheWindowUntilItLeaves() {
        const id = threeSteps();
        const window = createTemporaryObject(hostComponent, testCase);
        const services = CookingModeFixture.services;
        verify(!window.host.visible);
        services.launch(id, 2);
        let screen = null;
        tryVerify(() => (screen = findChild(window.host, "cookingTitle")) !== null && screen.text === "Tomato soup", 5000);
        tryCompare(findChild(window.host, "stepHeader"), "text", "Step 1 / 3  ·  2.0x");
        verify(window.host.visible);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !services.open);
        verify(!window.host.visible);
        tryVerify(() => !CookingModeFixture.wakeLockHeld());
    }

    function test_leavingGivesTheKeyboardBackToTheWindow_data() {
        return [{ tag: "to the item that had it", gone: false }, { tag: "to the page area when that item is gone", gone: true }];
    }

    // After leaving, the window's shortcuts had reached nothing until something else took the focus.
    function test_leavingGivesTheKeyboardBackToTheWindow(data) {
        const id = threeSteps();
        const window = createTemporaryObject(shellComponent, testCase);
        tryVerify(() => window.field.activeFocus);
        CookingModeFixture.services.launch(id, 1);
        tryVerify(() => findChild(window.host, "stepHeader") !== null, 5000);
        verify(!window.shell.activeFocus);
        if (data.gone)
            window.field.visible = false;
        keyClick(Qt.Key_Escape);
        verify(!CookingModeFixture.services.open);
        tryVerify(() => (data.gone ? window.shell : window.field).activeFocus);
        keyClick(Qt.Key_1, Qt.ControlModifier);
        compare(window.shortcuts, 1);
    }

    // The program's own wiring: the recipe screen's cook entry launches the window's cooking mode.
    function test_theRecipeScreensCookEntryOpensCookingMode() {
        const id = threeSteps();
        const window = createTemporaryObject(recipeWindowComponent, testCase);
        window.recipe.routeArguments = { "id": id, "servings": null };
        tryCompare(window.recipe.view, "loading", false, 5000);
        window.recipe.view.triggerMenu("cook");
        tryVerify(() => App.cookingMode.open);
        compare(App.cookingMode.recipeId, id);
        compare(App.cookingMode.scale, 1);
        App.cookingMode.close();
        verify(!App.cookingMode.open);
    }

    function test_aMissingOrTrashedRecipeClosesRightAway_data() {
        return [{ tag: "missing", trashed: false }, { tag: "trashed", trashed: true }];
    }

    function test_aMissingOrTrashedRecipeClosesRightAway(data) {
        const id = data.trashed ? addRecipe({ deletedAt: "2025-01-01T00:00:00.000Z", steps: [["Stir."]] }) : "cm_nowhere";
        const window = open(id, { loaded: false });
        tryCompare(window, "closed", 1, 5000);
    }

    function test_aFailedReadSaysSoAndOffersToClose() {
        const id = threeSteps();
        TestData.execute("ALTER TABLE steps RENAME TO steps_away");
        const window = open(id, { loaded: false });
        tryCompare(window.screen.model, "failed", true, 5000);
        TestData.execute("ALTER TABLE steps_away RENAME TO steps");
        verify(named(window, "cookingFailed").visible);
        verify(!named(window, "cookingLoading").visible);
        mouseClick(named(window, "cookingFailedClose"));
        compare(window.closed, 1);
    }

    function test_aRecipeWithoutStepsSaysSo() {
        const window = open(addRecipe({ ingredients: [["1", "", "egg"]] }));
        const model = window.screen.model;
        verify(named(window, "instructionsEmpty").visible);
        compare(named(window, "instructionsEmpty").text, "No instructions added");
        verify(!named(window, "nextButton").enabled);
        verify(!named(window, "finishButton").visible);
        verify(!named(window, "previousButton").enabled);
        compare(model.stepCount, 0);
    }

    function test_oneStepIsTheLast() {
        const window = open(addRecipe({ steps: [{ heading: "Method" }, ["Serve."]] }));
        compare(window.screen.model.stepCount, 1);
        verify(!named(window, "previousButton").enabled);
        verify(named(window, "finishButton").visible);
        verify(!named(window, "nextButton").visible);
    }

    function test_theHeaderNamesTheStepAndTheScale_data() {
        return [
            { tag: "as written", scale: 1, header: "Step 1 / 3", text: "Chop the onion and 2 cups of tomatoes." },
            { tag: "doubled", scale: 2, header: "Step 1 / 3  ·  2.0x", text: "Chop the onion and 4 cups of tomatoes." },
            { tag: "two thirds", scale: 0.6667, header: "Step 1 / 3  ·  0.6667x" }
        ];
    }

    function test_theHeaderNamesTheStepAndTheScale(data) {
        const window = open(threeSteps(), { scale: data.scale });
        const page = window.screen.model.stepPages[0];
        compare(page.header, data.header);
        if (data.text)
            compare(page.text, data.text);
        compare(named(window, "stepHeader").text, data.header);
    }

    function test_keysMoveBetweenStepsAndEscapeLeaves() {
        const window = open(threeSteps());
        const model = window.screen.model;
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        keyClick(Qt.Key_Right);
        tryCompare(model, "currentStep", 1);
        keyClick(Qt.Key_Space);
        tryCompare(model, "currentStep", 2);
        verify(named(window, "finishButton").visible);
        keyClick(Qt.Key_Right);
        compare(model.currentStep, 2);
        keyClick(Qt.Key_Left);
        tryCompare(model, "currentStep", 1);
        compare(CookingModeFixture.haptics.lightImpacts, 3);
        // A held key repeats.
        keyPress(Qt.Key_Left);
        keyPress(Qt.Key_Left, Qt.NoModifier, -1);
        keyRelease(Qt.Key_Left);
        tryCompare(model, "currentStep", 0);
        keyPress(Qt.Key_Right);
        keyPress(Qt.Key_Right, Qt.NoModifier, -1);
        keyPress(Qt.Key_Right, Qt.NoModifier, -1);
        keyRelease(Qt.Key_Right);
        tryCompare(model, "currentStep", 2);
        keyClick(Qt.Key_Escape);
        compare(window.closed, 1);
        compare(CookingModeFixture.cookHistoryText(), "");
    }

    function test_buttonsAndSwipesTurnTheSteps() {
        const window = open(threeSteps());
        const model = window.screen.model;
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        mouseClick(named(window, "nextButton"));
        tryCompare(model, "currentStep", 1);
        compare(CookingModeFixture.haptics.lightImpacts, 1);
        const clicks = CookingModeFixture.haptics.selectionClicks;
        const pager = named(window, "cookingPager");
        tryVerify(() => !pager.moving);
        // Where a swipe ends: the pager shows another page.
        pager.currentIndex = 2;
        tryCompare(model, "currentStep", 2);
        verify(CookingModeFixture.haptics.selectionClicks > clicks);
        compare(CookingModeFixture.haptics.lightImpacts, 1);
        mouseClick(named(window, "previousButton"));
        tryCompare(model, "currentStep", 1);
    }

    // Seven long steps with ingredients and timers, as the starter recipes have them.
    function sevenSteps() {
        return addRecipe({
            title: "Butter chicken",
            ingredients: [{ heading: "Marinade" }, ["1 ½", "lb", "chicken thighs"], ["½", "cup", "yogurt"], ["2", "tsp", "garam masala"], { heading: "Sauce" },
                          ["4", "tbsp", "butter"], ["1", "", "onion"], ["14", "oz", "crushed tomatoes"], ["¾", "cup", "heavy cream"]],
            steps: [["For the marinade, mix the yogurt and garam masala in a bowl. Add the chicken, coat it well, then cover and refrigerate for at least 1 hour or overnight.", 60],
                    ["For the sauce, heat 2 tbsp of the butter in a large, deep skillet over medium-high heat. Brown the chicken in batches for 3-4 minutes per side and set it aside.", 8],
                    ["Lower the heat to medium, add the remaining butter and the onion and cook for 8-10 minutes until soft and golden."],
                    ["Stir in the garam masala and cook for 1 minute until fragrant."],
                    ["Add the crushed tomatoes and simmer for 10 minutes, stirring now and then. For a smooth sauce, blend it with a stick blender."],
                    ["Stir in the cream, return the chicken with its juices and simmer for 8-10 minutes until the chicken is cooked through and the sauce has thickened. Season with salt to taste."],
                    ["Serve with basmati rice or naan."]]
        });
    }

    // Until the pager stands still on the current step's page.
    function settle(window) {
        const pager = named(window, "cookingPager");
        tryVerify(() => !pager.moving && pager.currentItem !== null && Math.abs(pager.contentX - pager.currentItem.x) < 0.5, 3000);
    }

    // The text items of the pager that can be seen: shown, and inside the pager's area, with the
    // rectangle their text is painted in, in the window's coordinates.
    function shownTexts(window) {
        const pager = named(window, "cookingPager");
        const area = pager.mapToItem(null, 0, 0, pager.width, pager.height);
        const found = [];
        const visit = node => {
            if (!node.visible || node.opacity === 0)
                return;
            if (node.text !== undefined && node.contentWidth !== undefined && node.font !== undefined && node.text.length > 0) {
                let offset = 0;
                if (node.horizontalAlignment === Text.AlignHCenter)
                    offset = (node.width - node.contentWidth) / 2;
                else if (node.horizontalAlignment === Text.AlignRight)
                    offset = node.width - node.contentWidth;
                const r = node.mapToItem(null, offset, 0, Math.min(node.width, node.contentWidth), node.contentHeight);
                if (r.x < area.x + area.width && r.x + r.width > area.x && r.y < area.y + area.height && r.y + r.height > area.y)
                    found.push({ "item": node, "x": r.x, "y": r.y, "width": r.width, "height": r.height });
            }
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i]);
        };
        visit(pager);
        return { "area": area, "texts": found };
    }

    // One step's page alone is seen, its texts apart from each other and its step text inside the
    // pager or in a scrolling area.
    function checkOneCleanStep(window, step, when) {
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        const model = window.screen.model;
        const seen = shownTexts(window);
        const stepTexts = seen.texts.filter(entry => entry.item.objectName === "stepText");
        compare(stepTexts.map(entry => entry.item.text), [model.stepPages[step].text], when + ": the step texts seen");
        const headers = seen.texts.filter(entry => entry.item.objectName === "stepHeader");
        compare(headers.map(entry => entry.item.text), [model.stepPages[step].header], when + ": the headers seen");
        const texts = seen.texts;
        for (let i = 0; i < texts.length; ++i) {
            for (let j = i + 1; j < texts.length; ++j) {
                const a = texts[i];
                const b = texts[j];
                const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                verify(apart, when + ": \"" + a.item.text + "\" meets \"" + b.item.text + "\"");
            }
            const t = texts[i];
            verify(t.x >= seen.area.x - 0.5 && t.x + t.width <= seen.area.x + seen.area.width + 0.5, when + ": \"" + t.item.text + "\" runs out at the side");
        }
        const stepText = stepTexts[0];
        const scroller = stepText.item.parent.parent;
        const box = scroller.mapToItem(null, 0, 0, scroller.width, scroller.height);
        verify(box.y + box.height <= seen.area.y + seen.area.height + 0.5, when + ": the step text's area runs off the bottom");
        verify(stepText.y + stepText.height <= box.y + box.height + 0.5 || scroller.contentHeight > scroller.height + 0.5,
               when + ": the step text runs off the bottom without scrolling");
    }

    function test_onlyOneStepIsSeenAndItsTextsStandApart_data() {
        return [{ tag: "1280x840", width: 1280, height: 840 }, { tag: "800x700", width: 800, height: 700 }, { tag: "400x800", width: 400, height: 800 }];
    }

    // Cooking mode had drawn every step's page on the first one, at every size.
    function test_onlyOneStepIsSeenAndItsTextsStandApart(data) {
        const window = open(sevenSteps(), { width: data.width, height: data.height });
        const model = window.screen.model;
        compare(model.stepCount, 7);
        checkOneCleanStep(window, 0, "opened");
        keyClick(Qt.Key_Right);
        tryCompare(model, "currentStep", 1);
        settle(window);
        checkOneCleanStep(window, 1, "one on");
        keyClick(Qt.Key_Left);
        tryCompare(model, "currentStep", 0);
        settle(window);
        checkOneCleanStep(window, 0, "back");
        for (let step = 1; step < 7; ++step) {
            model.nextStep();
            tryCompare(model, "currentStep", step);
            settle(window);
            checkOneCleanStep(window, step, "step " + (step + 1));
        }
    }

    function test_stepPagesShowTheirIngredientsAndTimers() {
        const window = open(threeSteps());
        const pages = window.screen.model.stepPages;
        compare(pages[0].pills, ["2 cups tomatoes", "1 onion"]);
        compare(pages[1].pills.length, 2);
        // The step's duration and the same length in its text give one chip.
        compare(pages[1].timers.map(t => t.seconds), [600]);
        compare(pages[2].timers.map(t => t.seconds), [600, 300]);
        compare(pages[1].timers[0].label, "10 min");
        compare(pages[1].timers[0].tooltip, "Start a 10 min timer");
    }

    function test_theToggleOfNutritionAndTheChecklistExcludeEachOther() {
        const window = open(addRecipe({
            nutrition: '{"calories":1600.0,"protein":80.0,"fat":40.0,"carbohydrates":200.0,"calculatedServings":2}',
            servings: "4 servings",
            ingredients: [{ heading: "Soup" }, ["2", "cups", "tomatoes"]],
            steps: [["Simmer the soup."]]
        }));
        const model = window.screen.model;
        verify(model.hasNutrition);
        verify(named(window, "nutritionToggle").visible);
        compare(model.nutritionPills.map(p => p.value), ["400", "20g", "50g", "10g"]);
        mouseClick(named(window, "ingredientsToggle"));
        verify(model.ingredientsShown);
        verify(named(window, "cookingChecklist").visible);
        verify(!named(window, "cookingPager").visible);
        mouseClick(named(window, "nutritionToggle"));
        verify(model.nutritionShown);
        verify(!model.ingredientsShown);
        verify(named(window, "cookingPager").visible);
        verify(named(window, "nutritionBanner").visible);
        compare(findChild(named(window, "nutritionBanner"), "pillValue").text, "400");
        mouseClick(named(window, "nutritionToggle"));
        verify(!model.nutritionShown);
        verify(!model.ingredientsShown);
    }

    function test_unreadableNutritionOpensWithoutTheToggle() {
        const window = open(addRecipe({ nutrition: "{not json", steps: [["Stir."]] }));
        verify(!window.screen.model.hasNutrition);
        verify(!named(window, "nutritionToggle").visible);
        compare(window.screen.model.stepCount, 1);
    }

    function test_checklistTicksAreForgottenWithTheScreen() {
        const id = addRecipe({ ingredients: [{ heading: "Sauce" }, ["2", "", "tomatoes"]], steps: [["Stir."]] });
        let window = open(id);
        mouseClick(named(window, "ingredientsToggle"));
        const checklist = window.screen.model.checklist;
        compare(checklist.rowCount(), 2);
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        const rows = findChild(window.screen, "checklistList");
        mouseClick(rows.itemAtIndex(0));
        mouseClick(rows.itemAtIndex(1));
        verify(checklist.isChecked(id + "_i0"));
        verify(checklist.isChecked(id + "_i1"));
        mouseClick(rows.itemAtIndex(1));
        verify(!checklist.isChecked(id + "_i1"));
        window.destroy();
        wait(0);
        window = open(id);
        verify(!window.screen.model.checklist.isChecked(id + "_i0"));
    }

    function test_theScreenIsKeptAwakeAndImmersiveWhileOpen() {
        let window = open(threeSteps());
        verify(CookingModeFixture.wakeLockHeld());
        compare(CookingModeFixture.systemUiModes(), ["immersiveSticky"]);
        window.destroy();
        tryVerify(() => !CookingModeFixture.wakeLockHeld());
        compare(CookingModeFixture.systemUiModes(), ["immersiveSticky", "edgeToEdge"]);
    }

    function test_finishingRecordsTheCookAndLeavingDoesNot() {
        const id = threeSteps();
        let window = open(id);
        mouseClick(named(window, "cookingClose"));
        compare(window.closed, 1);
        compare(CookingModeFixture.cookHistoryText(), "");
        window.destroy();
        window = open(id);
        const reads = CookingModeFixture.cookHistoryReads();
        window.screen.model.nextStep();
        window.screen.model.nextStep();
        tryCompare(window.screen.model, "onLastStep", true);
        mouseClick(named(window, "finishButton"));
        compare(window.closed, 1);
        verify(CookingModeFixture.cookHistoryText().indexOf('"' + id + '":') >= 0);
        compare(CookingModeFixture.cookHistoryReads(), reads + 1);
    }

    function test_aFailureToStoreTheCookIsIgnored() {
        const window = open(addRecipe({ steps: [["Serve."]] }));
        CookingModeFixture.setStoringFails(true);
        const reads = CookingModeFixture.cookHistoryReads();
        mouseClick(named(window, "finishButton"));
        compare(window.closed, 1);
        compare(CookingModeFixture.cookHistoryReads(), reads);
    }

    function test_timersShowAsBarsAndAnnounceTheirEnd() {
        const window = open(threeSteps());
        const model = window.screen.model;
        model.startStepTimer(1, 600);
        model.startTimer(5);
        model.startTimer(0);
        compare(model.timers.rowCount(), 2);
        verify(CookingModeFixture.tickerRunning());
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        const bars = findChild(window.screen, "cookingTopBar").parent;
        compare(model.timers.data(model.timers.index(0, 0), Qt.UserRole + 2), "Step 2 · 10 min");
        CookingModeFixture.advanceClock(1000);
        CookingModeFixture.tick();
        compare(CookingModeFixture.haptics.mediumImpacts, 1);
        compare(model.timers.data(model.timers.index(1, 0), Qt.UserRole + 5), true);
        CookingModeFixture.advanceClock(4000);
        CookingModeFixture.tick();
        compare(CookingModeFixture.haptics.heavyImpacts, 1);
        compare(model.timers.rowCount(), 1);
        tryVerify(() => window.screen.timerDoneDialog.opened);
        compare(window.screen.timerDoneDialog.title, "⏰ Timer Done!");
        compare(model.timerDoneText, "5 sec\nYour timer has finished.");
        mouseClick(findChild(window.screen.timerDoneDialog.footer, "timerDoneOk"));
        tryVerify(() => !window.screen.timerDoneDialog.visible);
        verify(bars !== null);
    }

    function test_theTimerDoneMessageFitsItsDialogInEveryLanguage_data() {
        const rows = [];
        for (const language of ["en", "de", "pl", "ja"]) {
            for (const size of [[1280, 840], [400, 800]])
                rows.push({ tag: language + " " + size[0], language: language, width: size[0], height: size[1] });
        }
        return rows;
    }

    function test_theTimerDoneMessageFitsItsDialogInEveryLanguage(data) {
        failOnWarning(/Binding loop/);
        L10n.setLanguage(data.language);
        const window = open(threeSteps(), { width: data.width, height: data.height });
        const model = window.screen.model;
        model.startStepTimer(1, 600);
        model.startStepTimer(2, 600);
        CookingModeFixture.advanceClock(600 * 1000);
        CookingModeFixture.tick();
        const dialog = window.screen.timerDoneDialog;
        tryVerify(() => dialog.opened);
        const message = findChild(dialog.contentItem, "timerDoneText");
        compare(message.text, model.timerDoneText);
        const box = dialog.contentItem.mapToItem(null, 0, 0, dialog.contentItem.width, dialog.contentItem.height);
        const text = message.mapToItem(null, 0, 0, message.width, message.height);
        verify(text.y >= box.y - 0.5 && text.y + text.height <= box.y + box.height + 0.5, "the message is cut");
        mouseClick(findChild(dialog.footer, "timerDoneOk"));
        tryVerify(() => !dialog.visible);
    }

    function test_aReturnFromTheBackgroundEndsTimersAtOnce() {
        const window = open(threeSteps());
        const model = window.screen.model;
        model.startTimer(300);
        CookingModeFixture.advanceClock(3600 * 1000);
        model.resumed();
        compare(model.timers.rowCount(), 0);
        verify(model.timerDoneShown);
        verify(!CookingModeFixture.tickerRunning());
    }

    function test_thePickerOffersSevenLengths() {
        const window = open(threeSteps());
        compare(window.screen.model.timerChoices.map(c => c.text), ["1 min", "5 min", "10 min", "15 min", "30 min", "45 min", "1 hr"]);
        mouseClick(named(window, "timerButton"));
        tryVerify(() => window.screen.timerPicker !== null && window.screen.timerPicker.opened, 3000);
        const chip = findChild(window.screen.timerPicker.contentItem, "timerChoice");
        compare(chip.text, "1 min");
        mouseClick(chip);
        tryVerify(() => window.screen.model.timers.rowCount() === 1);
    }

    function test_voiceCommandsDriveTheScreen() {
        const window = open(threeSteps());
        const model = window.screen.model;
        model.toggleVoice();
        tryCompare(model, "listening", true);
        compare(CookingModeFixture.recognizerInitializations(), 1);
        verify(named(window, "listeningStrip").visible);
        verify(named(window, "voiceFab").accented === false || !named(window, "voiceFab").visible);
        compare(named(window, "listeningText").text, "Listening… say next, back, pause, or set timer");
        CookingModeFixture.hear("Please go to the NEXT step");
        tryCompare(model, "currentStep", 1);
        compare(named(window, "listeningText").text, '"please go to the next step"');
        CookingModeFixture.hear("next step");
        tryCompare(model, "currentStep", 2);
        CookingModeFixture.hear("go back");
        tryCompare(model, "currentStep", 1);
        CookingModeFixture.hear("back");
        tryCompare(model, "currentStep", 0);
        CookingModeFixture.hear("nextstep");
        compare(model.currentStep, 0);
        CookingModeFixture.hear("stop timer");
        compare(model.timers.rowCount(), 0);
        CookingModeFixture.hear("set timer for 5 minutes");
        CookingModeFixture.hear("timer 10");
        CookingModeFixture.hear("set timer for 30 seconds");
        CookingModeFixture.hear("timer for 0 minutes");
        CookingModeFixture.hear("set timer for 99999999999999999999 minutes");
        compare(model.timers.rowCount(), 3);
        compare(model.timers.data(model.timers.index(0, 0), Qt.UserRole + 3), "05:00");
        compare(model.timers.data(model.timers.index(1, 0), Qt.UserRole + 3), "10:00");
        compare(model.timers.data(model.timers.index(2, 0), Qt.UserRole + 3), "00:30");
        CookingModeFixture.hear("stop timer");
        compare(model.timers.rowCount(), 2);
        compare(model.timers.data(model.timers.index(1, 0), Qt.UserRole + 3), "10:00");
        // The step command wins over a timer said with it.
        CookingModeFixture.hear("next and set timer for 5 minutes");
        tryCompare(model, "currentStep", 1);
        compare(model.timers.rowCount(), 2);
    }

    function test_aRecogniserThatCannotStartLeavesVoiceOff() {
        const window = open(threeSteps());
        const model = window.screen.model;
        CookingModeFixture.setRecognizerReady(false);
        model.toggleVoice();
        tryVerify(() => window.screen.voiceMessage.visible);
        compare(window.screen.voiceMessage.text, "Voice control unavailable on this device");
        compare(window.screen.voiceMessage.timeout, 4000);
        verify(!model.listening);
        CookingModeFixture.setRecognizerReady(true);
        model.toggleVoice();
        tryCompare(model, "listening", true);
        compare(CookingModeFixture.recognizerInitializations(), 2);
        // Once ready it is not initialised again.
        model.toggleVoice();
        verify(!model.listening);
        model.toggleVoice();
        tryCompare(model, "listening", true);
        compare(CookingModeFixture.recognizerInitializations(), 2);
    }

    function test_listeningGoesOnAfterEachTurnAndErrorsAreLogged() {
        const window = open(threeSteps());
        const model = window.screen.model;
        CookingModeFixture.setRecognizerEndsTurns(true);
        model.toggleVoice();
        tryCompare(model, "listening", true);
        const listens = CookingModeFixture.recognizerListens();
        CookingModeFixture.hear("next");
        tryCompare(model, "currentStep", 1);
        compare(CookingModeFixture.recognizerListens(), listens + 1);
        verify(CookingModeFixture.recognizerListening());
        CookingModeFixture.sendRecognizerError("network");
        verify(model.listening);
    }

    function test_closingTheScreenStopsTheRecogniser() {
        const window = open(threeSteps());
        window.screen.model.toggleVoice();
        tryCompare(window.screen.model, "listening", true);
        const stops = CookingModeFixture.recognizerStops();
        window.destroy();
        tryVerify(() => CookingModeFixture.recognizerStops() === stops + 1);
        verify(!CookingModeFixture.recognizerListening());
    }
}
