import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The recipe screen's ingredient and step sections, the cook bar and the allergy warning over recipes
// written into the test library, with recording neighbours and haptics.
TestCase {
    id: testCase

    name: "RecipeLists"
    when: windowShown

    property int serial: 0
    readonly property string fixtures: Qt.resolvedUrl("../fixtures/images/").toString().replace("file://", "")

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property alias neighbours: neighbours
            readonly property RecordingHaptics haptics: testServices.haptics
            property real screenWidth: width

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: neighbours
            }
            RecipeScreenTestServices {
                id: testServices
            }
            RecipeScreen {
                id: screen

                width: window.screenWidth
                height: window.height
                services: testServices.services
                neighbours: neighbours
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    // A recipe with the given columns, ingredient rows ([name, amount, unit] or "#heading") and step
    // rows (a text, or "#heading").
    function addRecipe(columns, ingredients, steps) {
        testCase.serial += 1;
        const id = columns.id ?? "rl_" + testCase.serial;
        const names = ["id", "cookbook_id", "title"];
        const values = [id, "starter", columns.title ?? "Soup"];
        for (const key in columns) {
            if (key !== "id" && key !== "title") {
                names.push(key);
                values.push(columns[key]);
            }
        }
        TestData.execute("INSERT INTO recipes (" + names.join(", ") + ") VALUES (" + names.map(() => "?").join(", ") + ")", values);
        (ingredients ?? []).forEach((row, index) => {
            const heading = typeof row === "string";
            TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)",
                [id + "_i" + index, id, index, heading ? null : (row[1] ?? null), heading ? null : (row[2] ?? null), heading ? row.substring(1) : row[0], heading ? "__header__" : null]);
        });
        (steps ?? []).forEach((row, index) => {
            const step = typeof row === "string" ? { "text": row } : row;
            const heading = step.text.startsWith("#");
            TestData.execute("INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path, notes) VALUES (?, ?, ?, ?, ?, ?)",
                [id + "_s" + index, id, index, heading ? step.text.substring(1) : step.text, step.photo ?? null, heading ? "__header__" : null]);
        });
        return id;
    }

    function open(recipeId, options) {
        const settings = options ?? {};
        const window = createTemporaryObject(windowComponent, testCase, {
            "width": settings.width ?? 1280,
            "height": settings.height ?? 840
        });
        if (settings.screenWidth !== undefined)
            window.screenWidth = settings.screenWidth;
        window.screen.embedded = settings.embedded ?? false;
        window.screen.routeArguments = { "id": recipeId };
        tryCompare(window.screen.view, "loading", false, 5000);
        tryVerify(() => window.screen.view.lists !== null);
        return window;
    }

    function named(item, objectName) {
        return findChild(item, objectName);
    }

    function lists(window) {
        return window.screen.view.lists;
    }

    // The value of a role at a row of a section's rows, and of a section.
    function lineAt(window, sections, section, row, role) {
        return window.screen.view.lists[sections].linesAt(section).valueAt(row, role);
    }

    function sectionAt(window, sections, section, role) {
        return window.screen.view.lists[sections].valueAt(section, role);
    }

    function init() {
        TestData.setAllergens([]);
        TestData.setColumnarIngredients(false);
        TestData.setMetric(false);
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
        TestData.setAllergens([]);
        TestData.setColumnarIngredients(false);
        TestData.setMetric(false);
    }

    // Sections.

    function test_tickingASectionsLastLineFoldsIt_data() {
        return [
            { tag: "touch sections", width: 400, height: 800 },
            { tag: "cards", width: 1280, height: 840 },
        ];
    }

    function test_tickingASectionsLastLineFoldsIt(data) {
        const id = addRecipe({}, ["#A", ["x"], ["y"], "#B", ["z"]]);
        const window = open(id, { "width": data.width, "height": data.height });
        const rows = lists(window).ingredientSections;
        compare(rows.count, 2);
        const ticks = findChild(window.screen, "recipeIngredients");
        let tick = null;
        tryVerify(() => (tick = named(ticks, "ingredientTick")) !== null);
        // The tick exists before a frame has laid its row out; on a busy machine a click before that
        // lands where the row is not yet.
        window.update();
        waitForRendering(window.contentItem);
        mouseClick(tick);
        tryVerify(() => lineAt(window, "ingredientSections", 0, 0, "ticked"));
        verify(!sectionAt(window, "ingredientSections", 0, "folded"));
        lists(window).toggleIngredient(id + "_i2");
        verify(sectionAt(window, "ingredientSections", 0, "folded"));
        verify(sectionAt(window, "ingredientSections", 0, "done"));
        compare(sectionAt(window, "ingredientSections", 0, "count"), 2);
        lists(window).toggleIngredient(id + "_i2");
        verify(sectionAt(window, "ingredientSections", 0, "folded"));
        verify(!sectionAt(window, "ingredientSections", 0, "done"));
        const header = named(ticks, data.width < 900 ? "touchSectionHeader" : "sectionCardHeader");
        // Folding made the section's rows anew; until the next frame lays them out, every row and header
        // of the list sits at its top, and a click there may reach the other section's header.
        window.update();
        waitForRendering(window.contentItem);
        mouseClick(header);
        verify(!sectionAt(window, "ingredientSections", 0, "folded"));
    }

    // The rows named so below the item, in the order they are laid out.
    function rowsIn(item, objectName, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.objectName === objectName)
                found.push(child);
            else
                rowsIn(child, objectName, found);
        }
        return found;
    }

    function test_theFirstFrameMakesTheRowsItShows_data() {
        return [
            { tag: "1280x840", width: 1280, height: 840 },
            { tag: "800x700", width: 800, height: 700 },
            { tag: "400x800", width: 400, height: 800 },
        ];
    }

    // A long recipe's first frame makes every line and step the window reaches, and not the ones
    // below it; those follow in the frames after.
    function test_theFirstFrameMakesTheRowsItShows(data) {
        const ingredients = [];
        const steps = [];
        for (let i = 0; i < 60; ++i)
            ingredients.push(i % 15 === 0 ? "#Part " + i : ["item " + i, "2", "cups"]);
        for (let i = 0; i < 30; ++i)
            steps.push(i % 10 === 0 ? "#Stage " + i : "Stir the pot " + i + " times, until the sauce thickens and smells of toasted flour.");
        const id = addRecipe({}, ingredients, steps);
        const window = createTemporaryObject(windowComponent, testCase, { "width": data.width, "height": data.height });
        const lists = [["recipeIngredients", "ingredientRow"], ["recipeInstructions", "stepRow"]];
        let firstFrame = null;
        const look = () => {
            const shown = window.screen.view.lists;
            if (firstFrame !== null || !shown || shown.ingredientSections.count === 0)
                return;
            firstFrame = [];
            for (const [listName, rowName] of lists) {
                const list = named(window.screen, listName);
                if (!list)
                    continue;
                const rows = rowsIn(list, rowName, []);
                const made = rows.findIndex(row => row.status !== Loader.Ready);
                const last = made > 0 ? rows[made - 1] : null;
                firstFrame.push({
                    "list": listName,
                    "rows": rows.length,
                    "made": made,
                    "madeTo": last ? last.mapToItem(window.contentItem, 0, last.height).y : -1
                });
            }
        };
        window.frameSwapped.connect(look);
        window.screen.routeArguments = { "id": id };
        tryVerify(() => firstFrame !== null, 5000);
        window.frameSwapped.disconnect(look);
        verify(firstFrame.length > 0);
        // What the page shows ends above the cook bar.
        const scroller = window.screen.scroller;
        const shownTo = scroller.mapToItem(window.contentItem, 0, scroller.height).y;
        for (const list of firstFrame) {
            verify(list.made > 0 && list.made < list.rows, list.list + ": " + list.made + " of " + list.rows + " rows made");
            verify(list.madeTo >= shownTo, list.list + ": the rows made end at " + list.madeTo + ", above " + shownTo);
        }
        for (const [listName, rowName] of lists) {
            const list = named(window.screen, listName);
            if (list)
                tryVerify(() => rowsIn(list, rowName, []).every(row => row.status === Loader.Ready), 5000, listName + ": the other rows follow");
        }
    }

    function test_linesWithoutHeadingNeverFold() {
        const id = addRecipe({}, [["x"], ["y"], "#Empty"]);
        const window = open(id);
        lists(window).toggleIngredient(id + "_i0");
        lists(window).toggleIngredient(id + "_i1");
        verify(!sectionAt(window, "ingredientSections", 0, "folded"));
        verify(!sectionAt(window, "ingredientSections", 0, "done"));
        // A heading without items folds with a count of 0 and is never done.
        lists(window).toggleFold(id + "_i2");
        verify(sectionAt(window, "ingredientSections", 1, "folded"));
        compare(sectionAt(window, "ingredientSections", 1, "count"), 0);
        verify(!sectionAt(window, "ingredientSections", 1, "done"));
    }

    function test_aTickIsOneRowChange() {
        const id = addRecipe({}, ["#A", ["x"], ["y"], ["w"]]);
        const window = open(id);
        const rows = lists(window).ingredientSections.linesAt(0);
        const changes = createTemporaryObject(spyComponent, testCase, { "target": rows, "signalName": "dataChanged" });
        const resets = createTemporaryObject(spyComponent, testCase, { "target": rows, "signalName": "modelReset" });
        const sectionResets = createTemporaryObject(spyComponent, testCase, { "target": lists(window).ingredientSections, "signalName": "modelReset" });
        lists(window).toggleIngredient(id + "_i2");
        compare(changes.count, 1);
        compare(resets.count, 0);
        compare(sectionResets.count, 0);
    }

    function test_marksFollowTheRecipeToItsOtherScreens() {
        const id = addRecipe({}, [["x"], ["y"]], ["Stir"]);
        const full = open(id);
        const pane = open(id, { "width": 1000, "screenWidth": 600, "embedded": true });
        lists(full).toggleIngredient(id + "_i1");
        lists(full).toggleStep(id + "_s0");
        verify(lineAt(pane, "ingredientSections", 0, 1, "ticked"));
        verify(lineAt(pane, "stepSections", 0, 0, "ticked"));
        full.destroy();
        pane.destroy();
        const again = open(id);
        verify(lineAt(again, "ingredientSections", 0, 1, "ticked"));
    }

    // Lines.

    function test_aLineIsScaledThenConverted() {
        TestData.setMetric(true);
        const id = addRecipe({}, [["milk", "2", "cups"]]);
        const window = open(id);
        window.screen.view.scale = 1.5;
        compare(lineAt(window, "ingredientSections", 0, 0, "amount"), "710");
        compare(lineAt(window, "ingredientSections", 0, 0, "unit"), "ml");
    }

    function test_theLinesShowPictureAllergensAndLayout() {
        TestData.setAllergens(["milk", "tree_nuts"]);
        const id = addRecipe({}, [["almond milk", "1", "cup"], ["zqxv"]]);
        const window = open(id, { "width": 400, "height": 800 });
        compare(lineAt(window, "ingredientSections", 0, 0, "allergenTooltip"), "Contains: tree_nuts");
        compare(lineAt(window, "ingredientSections", 0, 1, "allergenTooltip"), "");
        compare(lineAt(window, "ingredientSections", 0, 1, "emoji"), "🥘");
        const list = named(window.screen, "recipeIngredients");
        let mark = null;
        tryVerify(() => (mark = named(list, "allergenMark")) !== null);
        verify(mark.visible);
        lists(window).toggleIngredient(id + "_i1");
        TestData.setColumnarIngredients(true);
        tryVerify(() => {
            const column = named(list, "amountColumn");
            return column !== null && column.visible && column.width === 72;
        });
    }

    function test_aLineListsItsLinkedRecipes() {
        const id = addRecipe({}, [["salt"], ["sauce"]]);
        const first = addRecipe({ "title": "Tomato sauce" });
        const second = addRecipe({ "title": "pesto" });
        TestData.execute("INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES (?, ?, ?, 1, 0), (?, ?, ?, 1, 1)",
            [id, id + "_i1", first, id, id + "_i1", second]);
        const window = open(id);
        // The linked line leads the list.
        compare(lineAt(window, "ingredientSections", 0, 0, "rowId"), id + "_i1");
        const links = lineAt(window, "ingredientSections", 0, 0, "links");
        compare(links.length, 2);
        compare(links[0].location, "/recipe/" + first);
        const list = named(window.screen, "recipeIngredients");
        let link = null;
        tryVerify(() => (link = named(list, "linkedRecipe")) !== null);
        mouseClick(link);
        tryVerify(() => App.router.pages.length > 0 && App.router.pages[App.router.pages.length - 1].location === "/recipe/" + first);
        App.router.go("/");
    }

    function test_aRecipeWithoutRowsSaysSo() {
        const id = addRecipe({});
        const window = open(id);
        verify(named(window.screen, "ingredientsEmpty").visible);
        verify(!named(window.screen, "addToShoppingButton").visible);
        verify(named(window.screen, "instructionsEmpty").visible);
    }

    // Steps.

    function test_stepsAreNumberedWithinTheirSections() {
        const id = addRecipe({}, [], ["x", "#H", "y", "z"]);
        const window = open(id);
        compare(lineAt(window, "stepSections", 0, 0, "number"), 1);
        compare(lineAt(window, "stepSections", 1, 0, "number"), 1);
        compare(lineAt(window, "stepSections", 1, 1, "number"), 2);
        // Steps never make a section done.
        lists(window).toggleStep(id + "_s2");
        lists(window).toggleStep(id + "_s3");
        verify(!sectionAt(window, "stepSections", 1, "done"));
        verify(!sectionAt(window, "stepSections", 1, "folded"));
    }

    function test_notesWithoutSteps() {
        const id = addRecipe({ "notes": "Keeps for a week." }, [], []);
        const window = open(id);
        const notes = named(window.screen, "notesSection");
        verify(notes.visible);
        compare(notes.topPadding, 0);
        verify(!named(window.screen, "instructionsEmpty").visible);
    }

    function test_stepTextsFollowTheScale() {
        const id = addRecipe({}, [["flour", "200", "g"]], ["Add 200 g flour"]);
        const window = open(id);
        compare(lineAt(window, "stepSections", 0, 0, "text"), "Add 200 g flour");
        window.screen.view.scale = 2;
        compare(lineAt(window, "stepSections", 0, 0, "text"), "Add 400 g flour");
    }

    function test_stepPhotosShowOnlyWhenThere() {
        const photo = testCase.fixtures + "photo_64x48.png";
        const id = addRecipe({}, [], [{ "text": "Missing", "photo": testCase.fixtures + "absent.jpg" }, { "text": "Server", "photo": "user42/step.jpg" },
            { "text": "Local", "photo": photo }]);
        const window = open(id, { "width": 1280 });
        compare(lineAt(window, "stepSections", 0, 0, "photo"), "");
        compare(lineAt(window, "stepSections", 0, 1, "photo"), "user42/step.jpg");
        verify(lineAt(window, "stepSections", 0, 1, "photoIsServer"));
        compare(lineAt(window, "stepSections", 0, 2, "photo"), photo);
        verify(!lineAt(window, "stepSections", 0, 2, "photoIsServer"));
    }

    function test_aTapOnALocalStepPhotoOpensTheViewer() {
        const photo = testCase.fixtures + "photo_64x48.png";
        const id = addRecipe({}, [], [{ "text": "Local", "photo": photo }]);
        const window = open(id, { "width": 1280 });
        const picture = named(window.screen, "stepFilePhoto");
        verify(picture);
        window.screen.scroller.contentY = Math.max(0, picture.mapToItem(window.screen.scroller.contentItem, 0, 0).y - 300);
        wait(50);
        mouseClick(picture);
        // The viewer is a popup: its item lies in the overlay, with the photo it opened.
        const overlay = window.screen.Overlay.overlay;
        let shown = null;
        tryVerify(() => (shown = findChild(overlay, "picture")) !== null);
        compare(shown.source, PhotoFiles.imageUrl(photo));
        mouseClick(findChild(overlay, "closeButton"));
        tryVerify(() => findChild(overlay, "picture") === null);
    }

    function test_theBadgeTicksAStep() {
        const id = addRecipe({}, [], ["Stir well"]);
        const window = open(id);
        const list = named(window.screen, "recipeInstructions");
        const badge = named(list, "stepBadge");
        mouseClick(badge);
        verify(lineAt(window, "stepSections", 0, 0, "ticked"));
        tryVerify(() => named(list, "stepText").font.strikeout);
    }

    // Cook bar.

    function test_theCookBarSteps_data() {
        return [
            { tag: "minus a serving", servings: "4 servings", scale: 1, delta: -1, next: 0.75, label: "3 servings" },
            { tag: "plus a serving", servings: "4 servings", scale: 1, delta: 1, next: 1.25, label: "5 servings" },
            { tag: "base three", servings: "3", scale: 1, delta: 1, next: 1.3333, label: "4" },
            { tag: "no servings, minus", servings: null, scale: 1, delta: -1, next: 0.5, label: "0.5×" },
            { tag: "no servings, up to eight", servings: null, scale: 7.5, delta: 1, next: 8, label: "8×" },
            { tag: "no servings, at eight", servings: null, scale: 8, delta: 1, next: 8, label: "8×" },
            { tag: "999 servings", servings: "4", scale: 249.75, delta: 1, next: 249.75, label: "999" },
            { tag: "beyond the bar", servings: null, scale: 12, delta: 1, next: 12, label: "12×" },
        ];
    }

    function test_theCookBarSteps(data) {
        const id = addRecipe({ "servings": data.servings });
        const window = open(id, { "width": 400, "height": 800 });
        window.screen.view.scale = data.scale;
        const bar = named(window.screen, "recipeCookBar");
        verify(bar && bar.visible);
        mouseClick(named(bar, data.delta > 0 ? "cookBarPlus" : "cookBarMinus"));
        fuzzyCompare(window.screen.view.scale, data.next, 1e-9);
        compare(named(bar, "cookBarLabelText").text, data.label);
        compare(window.haptics.selectionClicks, 1);
    }

    function test_theMinusButtonStopsAtTheBottom_data() {
        return [
            { tag: "one serving", servings: "4", scale: 0.25 },
            { tag: "half a factor", servings: null, scale: 0.5 },
        ];
    }

    function test_theMinusButtonStopsAtTheBottom(data) {
        const id = addRecipe({ "servings": data.servings });
        const window = open(id, { "width": 400, "height": 800 });
        window.screen.view.scale = data.scale;
        const bar = named(window.screen, "recipeCookBar");
        verify(!named(bar, "cookBarMinus").enabled);
        compare(named(bar, "cookBarLabelText").text, data.servings ? "1" : "0.5×");
    }

    function test_theCookBarLabelOpensTheScaleSheetAndStartCooks() {
        const id = addRecipe({ "servings": "4 servings" });
        const window = open(id, { "width": 400, "height": 800 });
        const bar = named(window.screen, "recipeCookBar");
        mouseClick(named(bar, "cookBarLabel"));
        tryVerify(() => window.screen.openSheet !== null);
        window.screen.openSheet.close();
        tryVerify(() => window.screen.openSheet === null);
        wait(400);
        window.screen.view.scale = 1.5;
        mouseClick(named(bar, "startCookingButton"));
        compare(window.neighbours.callsOf("cook"), [{ "call": "cook", "recipeId": id, "scale": 1.5 }]);
    }

    function test_theCookBarShowsOnlyOnANarrowFullWindow_data() {
        return [
            { tag: "899", width: 899, embedded: false, shown: true },
            { tag: "900", width: 900, embedded: false, shown: false },
            { tag: "embedded", width: 800, embedded: true, shown: false },
        ];
    }

    function test_theCookBarShowsOnlyOnANarrowFullWindow(data) {
        const id = addRecipe({ "servings": "2" });
        const window = open(id, { "width": data.width, "height": 700, "embedded": data.embedded });
        const bar = named(window.screen, "recipeCookBar");
        compare(bar !== null && bar.visible, data.shown);
    }

    // Allergy warning.

    function warningText(window) {
        const text = named(window.screen, "allergyWarningText");
        return text && named(window.screen, "allergyWarningCard").visible ? text.text : "";
    }

    function test_noAllergensChosenShowsNothing() {
        const id = addRecipe({}, [["milk"], ["cream"]]);
        const window = open(id);
        compare(lists(window).allergyShown, 0);
        verify(!named(window.screen, "allergyWarning").visible);
    }

    function test_theWarningNamesEachAllergenOnce() {
        TestData.setAllergens(["milk", "eggs"]);
        const id = addRecipe({}, [["butter"], ["egg yolks"], "#Cheese sauce"]);
        const window = open(id);
        compare(warningText(window), "May contain: Milk/Dairy, Eggs");
        // Eggplant holds no egg.
        const other = open(addRecipe({}, [["eggplant"]]));
        compare(lists(other).allergyShown, 0);
        compare(warningText(other), "");
    }

    function test_closingAndNoHidesItUntilTheNextOpening() {
        TestData.setAllergens(["milk"]);
        const id = addRecipe({}, [["butter"]]);
        const window = open(id);
        mouseClick(named(window.screen, "allergyDismiss"));
        compare(lists(window).allergyShown, 2);
        tryVerify(() => named(window.screen, "allergyQuestion").opacity === 1);
        mouseClick(named(window.screen, "allergyNo"));
        compare(lists(window).allergyShown, 0);
        window.destroy();
        const again = open(id);
        compare(lists(again).allergyShown, 1);
    }

    function test_closingAndYesTurnsItOffForTheRecipe() {
        TestData.setAllergens(["milk", "eggs"]);
        const id = addRecipe({}, [["butter"], ["egg yolks"]]);
        const window = open(id);
        mouseClick(named(window.screen, "allergyDismiss"));
        tryVerify(() => named(window.screen, "allergyYes").visible);
        mouseClick(named(window.screen, "allergyYes"));
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Warning disabled for this recipe");
        verify(TestData.storedList("dismissed_allergy_warnings").indexOf(id + "|milk,eggs") >= 0);
        window.destroy();
        TestData.setAllergens(["milk", "eggs", "peanuts"]);
        const again = open(id);
        compare(lists(again).allergyShown, 0);
    }

    function test_treeNutsAreStoredByMemberName() {
        TestData.setAllergens(["tree_nuts"]);
        const id = addRecipe({}, [["almonds"]]);
        const window = open(id);
        lists(window).closeAllergyWarning();
        lists(window).answerAllergyQuestion(true);
        verify(TestData.storedList("dismissed_allergy_warnings").indexOf(id + "|treeNuts") >= 0);
    }

    function test_manageAllergySettingsOpensThem() {
        TestData.setAllergens(["milk"]);
        const id = addRecipe({}, [["butter"]]);
        const window = open(id);
        const requests = createTemporaryObject(spyComponent, testCase, { "target": window.screen.view, "signalName": "recipeRequested" });
        mouseClick(named(window.screen, "allergyManageSettings"));
        compare(requests.count, 1);
        compare(requests.signalArguments[0][0], "/settings/allergies");
        App.router.go("/");
    }
}
