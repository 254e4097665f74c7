import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The nutrition calculation sheet as the window's host shows it, over a calculation that answers when
// the test says: the loading, review and error views, the manual tab filled per serving, the tab that
// decides what Save saves (reached by a tap or a swipe), the banner of typed values without calories
// or a macro, and a close that answers nothing.
Item {
    id: root

    width: 1280
    height: 840

    NutritionSheetFixture {
        id: fixture
    }

    NutritionSheetHost {
        id: host

        anchors.fill: parent
        service: fixture.service
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "NutritionSheet"
        when: windowShown

        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function openSheet(servings, storedCalories, storedServings) {
            fixture.open(servings, storedCalories === undefined ? -1 : storedCalories, storedServings === undefined ? 0 : storedServings);
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            tryVerify(() => fixture.calculations > 0, 5000);
            return host.shownSheet.contentItem;
        }

        function part(name) {
            const found = findChild(host.shownSheet.contentItem, name);
            verify(found, name);
            return found;
        }

        // The review's breakdown rows under the item.
        function breakdownRows(item) {
            let count = item.objectName === "breakdownRow" && item.visible ? 1 : 0;
            for (let i = 0; i < item.children.length; ++i)
                count += breakdownRows(item.children[i]);
            return count;
        }

        function typeInto(name, text) {
            const field = part(name);
            field.forceActiveFocus();
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of text)
                keyClick(c);
            return field;
        }

        function cleanup() {
            if (host.shownSheet) {
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
            App.snackbar.dismissCurrent();
        }

        function test_calculatesOnOpeningAndShowsTheRowsOnceAnswered() {
            openSheet("4");
            verify(part("reviewLoading").visible);
            compare(fixture.calculations, 1);
            fixture.answerCalculation(800, 200);
            tryVerify(() => !part("reviewLoading").visible, 5000);
            tryVerify(() => breakdownRows(host.shownSheet.contentItem) === 3, 5000);
            mouseClick(part("sheetRecalculate"));
            tryCompare(fixture, "calculations", 2, 5000);
        }

        function test_aFailedCalculationShowsItsTextAndRetries() {
            openSheet("4");
            fixture.failCalculation("the food list is gone");
            tryVerify(() => part("reviewErrorText").visible, 5000);
            compare(part("reviewErrorText").text, "the food list is gone");
            mouseClick(part("reviewRetry"));
            tryCompare(fixture, "calculations", 2, 5000);
        }

        function test_theStoredRecordFillsTheManualTabPerServing() {
            openSheet("2", 1200, 4);
            mouseClick(part("sheetTab_1"));
            tryCompare(part("sheetField_0"), "text", "600", 5000);
            compare(part("sheetField_1").text, "");
            verify(!part("copyFromAuto").visible);
        }

        function test_aSwipeToTheManualTabMakesSaveUseTheTypedValues() {
            openSheet("Serves 4-6 people");
            fixture.answerCalculation(1000, 250);
            tryVerify(() => breakdownRows(host.shownSheet.contentItem) === 3, 5000);
            // The swipe view moves without the tab bar being tapped.
            part("sheetPages").currentIndex = 1;
            tryCompare(part("sheetTabs"), "currentIndex", 1, 5000);
            verify(!part("sheetRecalculate").visible);
            tryCompare(part("sheetField_0"), "text", "250", 5000);
            typeInto("sheetField_0", "500");
            mouseClick(part("sheetSave"));
            tryVerify(() => fixture.answered, 5000);
            compare(fixture.savedCalories, 2000);
            compare(fixture.savedServings, 4);
            tryVerify(() => host.shownSheet === null, 5000);
        }

        function test_anAutomaticSaveGivesTheTotalForTheServings() {
            openSheet("a crowd");
            mouseClick(part("sheetSave"));
            verify(!fixture.answered);
            fixture.answerCalculation(1000, 1000);
            tryVerify(() => breakdownRows(host.shownSheet.contentItem) === 3, 5000);
            mouseClick(part("sheetSave"));
            tryVerify(() => fixture.answered, 5000);
            compare(fixture.savedCalories, 1000);
            compare(fixture.savedServings, 1);
        }

        function test_typedValuesWithoutCaloriesOrAMacroShowTheBannerAndStay() {
            openSheet("2");
            mouseClick(part("sheetTab_1"));
            // Only the leading number of what is typed stays.
            const sugar = typeInto("sheetField_5", "12 g");
            compare(sugar.text, "12");
            mouseClick(part("sheetSave"));
            tryCompare(test, "bannerText", "Enter at least calories or one macro nutrient", 5000);
            verify(!fixture.answered);
            verify(host.shownSheet !== null);
        }

        function test_closingAnswersNothing() {
            openSheet("4");
            fixture.answerCalculation(800, 200);
            mouseClick(part("sheetClose"));
            tryVerify(() => fixture.answered, 5000);
            compare(fixture.savedCalories, -1);
            tryVerify(() => host.shownSheet === null, 5000);
        }
    }
}
