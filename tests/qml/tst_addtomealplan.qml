import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The recipe screen's add-to-meal-plan sheet as its window host opens it over the test root's
// library: the meal type and time from the course, the quick days, the usual number of people, the
// add with its banner, and a failed add that keeps the sheet open.
Item {
    id: root

    width: 1280
    height: 840

    AddToMealPlanHost {
        id: host

        anchors.fill: parent
        services: App.planner
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "AddToMealPlan"
        when: windowShown

        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function midnightSeconds(offset) {
            const now = new Date();
            return Math.floor(new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset).getTime() / 1000);
        }

        function openFor(courseId, servings) {
            App.planner.addToMealPlanRequested({
                "recipeId": "soup",
                "title": "Tomato soup",
                "courseId": courseId,
                "servings": servings
            });
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            const sheet = host.shownSheet;
            tryVerify(() => findChild(sheet.contentItem, "addToMealPlanButton") !== null, 5000);
            sheet.contentItem.Window.window.update();
            waitForRendering(sheet.contentItem);
            return sheet;
        }

        function part(sheet, name) {
            const found = findChild(sheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function modelOf(sheet) {
            const body = sheet.contentItem.objectName === "addToMealPlanSheet" ? sheet.contentItem : findChild(sheet.contentItem, "addToMealPlanSheet");
            verify(body, "the sheet's body");
            return body.model;
        }

        function closeSheet() {
            if (host.shownSheet) {
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
        }

        function init() {
            TestData.execute("DELETE FROM meal_plans");
            TestData.execute("DELETE FROM recipes");
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, servings, created_at, updated_at) VALUES ('soup', 'starter', 'Tomato soup', '4 servings', 0, 0)");
        }

        function cleanup() {
            test.closeSheet();
            App.snackbar.dismissCurrent();
        }

        function test_theCourseChoosesTheTypeAndTheTimeFollowsIt() {
            const sheet = test.openFor("brunch", null);
            compare(test.part(sheet, "addToMealPlanRecipe").text, "Tomato soup");
            verify(test.part(sheet, "mealChip_Lunch").Accessible.selected);
            verify(test.part(sheet, "addToMealPlanTimeText").text.startsWith("12:00"));
            mouseClick(test.part(sheet, "mealChip_Dinner"));
            verify(test.part(sheet, "addToMealPlanTimeText").text.startsWith("6:00"));

            mouseClick(test.part(sheet, "addToMealPlanTime"));
            const picker = test.part(sheet, "addToMealPlanTimePicker");
            tryVerify(() => picker.opened);
            compare(picker.shownHour, 18);
            picker.choose(19, 45);
            mouseClick(findChild(picker.contentItem, "timeDoneButton"));
            tryVerify(() => test.part(sheet, "addToMealPlanTimeText").text.startsWith("7:45"));
            mouseClick(test.part(sheet, "mealChip_Breakfast"));
            verify(test.part(sheet, "addToMealPlanTimeText").text.startsWith("7:45"), "a time picked by hand stays");
        }

        function test_tomorrowIsAddedWithItsBanner() {
            const sheet = test.openFor("soup", "4 servings");
            verify(test.part(sheet, "mealChip_Dinner").Accessible.selected);
            compare(test.part(sheet, "dateText").text, "Today");
            verify(test.part(sheet, "quickDay_today").Accessible.selected);
            mouseClick(test.part(sheet, "quickDay_tomorrow"));
            compare(test.part(sheet, "dateText").text, "Tomorrow");
            verify(test.part(sheet, "quickDay_tomorrow").Accessible.selected);
            verify(!test.part(sheet, "quickDay_today").Accessible.selected);
            compare(test.part(sheet, "addToMealPlanAsWritten").text, "As written: 4 servings");
            mouseClick(test.part(sheet, "addToMealPlanButton"));
            tryVerify(() => host.shownSheet === null, 5000, "the sheet closes itself");
            tryCompare(test, "bannerText", "Added to Dinner on Tomorrow");
            const rows = TestData.query("SELECT * FROM meal_plans");
            compare(rows.length, 1);
            compare(rows[0].date, test.midnightSeconds(1));
            compare(rows[0].meal_type, "Dinner");
            compare(rows[0].recipe_id, "soup");
            compare(rows[0].servings, null);
        }

        function test_theUsualCountIsSavedAndThenShown() {
            let sheet = test.openFor(null, "6");
            const save = findChild(test.part(sheet, "addToMealPlanUsual"), "plannedServingsSaveUsual");
            verify(save && save.visible, "no usual count yet");
            mouseClick(save);
            tryVerify(() => findChild(test.part(sheet, "addToMealPlanUsual"), "plannedServingsUsual").visible);
            test.closeSheet();
            sheet = test.openFor(null, "6");
            compare(test.modelOf(sheet).servings, 6, "the next sheet starts at the usual count");
            test.modelOf(sheet).saveUsual(0);
        }

        function test_aFailedAddKeepsTheSheetOpen() {
            TestData.execute("CREATE TRIGGER refuse BEFORE INSERT ON meal_plans BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
            const sheet = test.openFor("dessert", "4");
            mouseClick(test.part(sheet, "addToMealPlanButton"));
            tryVerify(() => test.bannerText.startsWith("Error: "), 5000, test.bannerText);
            verify(test.bannerText.indexOf("disk is full") >= 0, test.bannerText);
            verify(host.shownSheet !== null && host.shownSheet.opened, "still open");
            tryVerify(() => test.part(sheet, "addToMealPlanButton").enabled);
            verify(test.part(sheet, "mealChip_Dessert").Accessible.selected, "with its choices");
            TestData.execute("DROP TRIGGER refuse");
            mouseClick(test.part(sheet, "addToMealPlanButton"));
            tryVerify(() => host.shownSheet === null, 5000);
            tryCompare(test, "bannerText", "Added to Dessert on Today");
            compare(TestData.query("SELECT * FROM meal_plans").length, 1);
        }
    }
}
