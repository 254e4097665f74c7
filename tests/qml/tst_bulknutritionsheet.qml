import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The bulk nutrition sheet as the window's host shows it, over a run the test scripts: the choice and
// its counts, the run with its progress and stop, the report whose rows open a recipe, the refusal of
// escape, a tap outside and the steps back while running, and a close that stops the run.
Item {
    id: root

    width: 1280
    height: 840

    BulkNutritionFixture {
        id: fixture
    }

    BulkNutritionSheetHost {
        id: host

        anchors.fill: parent
        service: fixture.service
    }

    TestCase {
        id: test

        name: "BulkNutritionSheet"
        when: windowShown

        function openSheet(withoutNutrition, entered) {
            fixture.setRecipes(withoutNutrition, entered);
            fixture.showCookbook();
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            tryVerify(() => host.shownModel.body !== BulkNutritionSheetModel.Loading, 5000);
        }

        function part(name) {
            const found = findChild(host.shownSheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function startRun() {
            mouseClick(part("calculateButton"));
            tryVerify(() => part("runningBody").visible, 5000);
        }

        function cleanup() {
            if (host.shownSheet) {
                fixture.finishRun(0, 0, false);
                tryVerify(() => !host.shownModel.refusesDismissal, 5000);
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
        }

        function test_theChoiceCountsTheRecipesAndTheirScopes() {
            openSheet(1, 2);
            compare(part("sheetTitle").text, "Calculate nutrition");
            compare(part("sheetSubtitle").text, "Soups");
            verify(part("choiceBody").visible);
            compare(part("missingLine").text, "1 recipe has no nutrition yet");
            compare(part("existingLine").text, "2 recipes already have nutrition");
            compare(part("enteredLine").text, "2 of them were entered by hand or came with the recipe");
            compare(findChild(part("scopeMissingOnly"), "scopeTitle").text, "Only recipes without nutrition (1)");
            compare(findChild(part("scopeAll"), "scopeTitle").text, "All recipes (3)");
            verify(part("scopeMissingOnly").checked);
            verify(part("calculateButton").enabled);
        }

        function test_calculateWaitsForAScopeWithWork_data() {
            return [
                { "tag": "a cookbook without recipes", "withoutNutrition": 0, "entered": 0, "empty": true, "enabledForAll": false },
                { "tag": "every recipe with nutrition", "withoutNutrition": 0, "entered": 2, "empty": false, "enabledForAll": true }
            ];
        }

        function test_calculateWaitsForAScopeWithWork(data) {
            openSheet(data.withoutNutrition, data.entered);
            compare(part("noRecipesBody").visible, data.empty);
            compare(part("choiceBody").visible, !data.empty);
            verify(!part("calculateButton").enabled);
            if (!data.empty) {
                mouseClick(part("scopeAll"));
                verify(part("scopeAll").checked);
                compare(part("calculateButton").enabled, data.enabledForAll);
            }
        }

        function test_theRunShowsItsProgressAndStopDisablesAtOnce() {
            openSheet(45, 0);
            startRun();
            fixture.progress(2, 45, "Minestrone");
            compare(part("progressText").text, "Calculating recipe 3 of 45");
            compare(part("progressTitle").text, "Minestrone");
            verify(!part("runProgress").indeterminate);
            const stop = part("stopButton");
            verify(stop.enabled);
            mouseClick(stop);
            verify(!stop.enabled);
            verify(fixture.runStopped);
            fixture.finishRun(3, 0, true);
            tryVerify(() => part("resultBody").visible, 5000);
            compare(part("resultHeading").text, "Stopped. The recipes calculated so far are saved.");
            compare(part("calculatedLine").text, "3 recipes calculated");
            verify(part("doneButton").visible);
        }

        function test_escapeAndATapOutsideDoNotCloseItWhileItRuns() {
            openSheet(2, 0);
            startRun();
            keyClick(Qt.Key_Escape);
            mouseClick(root, 10, 10);
            wait(0);
            verify(host.shownSheet !== null && host.shownSheet.opened);
            verify(!fixture.runStopped);
            // The router refuses the steps back meanwhile.
            verify(host.router.refusesBack());
            fixture.finishRun(2, 0, false);
            tryVerify(() => part("resultBody").visible, 5000);
            compare(part("resultHeading").text, "Nutrition calculated");
            verify(!host.router.refusesBack());
            keyClick(Qt.Key_Escape);
            tryVerify(() => host.shownSheet === null, 5000);
        }

        function test_closingItWhileItRunsStopsTheRun() {
            openSheet(2, 0);
            startRun();
            host.shownSheet.close();
            tryVerify(() => host.shownSheet === null, 5000);
            verify(fixture.runStopped);
        }

        function test_aReportRowOpensItsRecipeOnceTheSheetHasClosed() {
            openSheet(2, 0);
            startRun();
            fixture.finishRun(1, 1, false);
            tryVerify(() => part("resultBody").visible, 5000);
            const report = part("resultBody");
            // The report's groups are made after the body shows, on a busy machine a frame or more later.
            tryVerify(() => findChild(report, "groupHeader") !== null, 5000);
            const header = findChild(report, "groupHeader");
            compare(header.title, "1 recipe could not be calculated");
            verify(!findChild(report, "reportRow_recipe2"));
            mouseClick(header);
            tryVerify(() => findChild(report, "reportRow_recipe2") !== null, 5000);
            const row = findChild(report, "reportRow_recipe2");
            compare(row.subtitle, "No ingredient was recognized");
            verify(findChild(row, "rowChevron").visible);
            mouseClick(row);
            tryVerify(() => host.shownSheet === null, 5000);
            compare(fixture.location, "/recipe/recipe2");
        }

        function test_overTheLibraryTheHeaderNamesAllCookbooks() {
            fixture.setRecipes(1, 0);
            fixture.service.showForLibrary();
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            compare(part("sheetSubtitle").text, "All your cookbooks");
        }
    }
}
