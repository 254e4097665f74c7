import QtQuick
import QtTest
import Brindlewick

// The program's date picker over Qt's month grid.
Item {
    id: root

    width: 500
    height: 500

    Component {
        id: pickerComponent

        DatePicker {
            // 14 October 2026, showable from January 2025 to January 2028.
            year: 2026
            month: 9
            day: 14
            firstMonth: 2025 * 12
            lastMonth: 2028 * 12
            language: "en"
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "DatePicker"
        when: windowShown

        function init() {
            // The month grid's days once printed a context warning each under bound components.
            failOnWarning(/QQmlContext/);
        }

        function openPicker(properties) {
            const picker = createTemporaryObject(pickerComponent, root, properties || {});
            picker.open();
            tryCompare(picker, "opened", true);
            return picker;
        }

        function dayCell(picker, year, month, day) {
            const cell = findChild(picker.contentItem, "day_" + year + "_" + month + "_" + day);
            verify(cell, "a cell for " + year + "-" + (month + 1) + "-" + day);
            return cell;
        }

        function test_opensOnTheChosenDaysMonth() {
            const picker = openPicker();
            compare(findChild(picker.contentItem, "shownMonth").text, "October 2026");
            verify(dayCell(picker, 2026, 9, 14).chosen);
            verify(!dayCell(picker, 2026, 9, 15).chosen);
        }

        function test_aTappedDayIsPickedAndClosesThePicker() {
            const picker = openPicker();
            const picked = createTemporaryObject(spyComponent, root, { "target": picker, "signalName": "picked" });
            mouseClick(dayCell(picker, 2026, 9, 20));
            compare(picked.count, 1);
            const day = picked.signalArguments[0];
            compare([day[0], day[1], day[2]], [2026, 9, 20]);
            tryCompare(picker, "visible", false);
        }

        function test_theMonthStepsStopAtTheRange_data() {
            return [
                { "tag": "back to the first month", "year": 2025, "month": 0, "button": "previousMonth", "other": "nextMonth", "shown": "January 2025" },
                { "tag": "on to the last month", "year": 2028, "month": 0, "button": "nextMonth", "other": "previousMonth", "shown": "January 2028" }
            ];
        }

        function test_theMonthStepsStopAtTheRange(data) {
            const picker = openPicker({ "year": data.year, "month": data.month, "day": 1 });
            const stepper = findChild(picker.contentItem, data.button);
            compare(stepper.enabled, false);
            verify(findChild(picker.contentItem, data.other).enabled);
            compare(findChild(picker.contentItem, "shownMonth").text, data.shown);
            picker.step(data.button === "nextMonth" ? 5 : -5);
            compare(findChild(picker.contentItem, "shownMonth").text, data.shown);
        }

        function test_theStepButtonsMoveTheShownMonthOnly() {
            const picker = openPicker();
            mouseClick(findChild(picker.contentItem, "nextMonth"));
            compare(findChild(picker.contentItem, "shownMonth").text, "November 2026");
            compare(picker.month, 9, "the chosen day stays until a day is tapped");
            mouseClick(findChild(picker.contentItem, "previousMonth"));
            mouseClick(findChild(picker.contentItem, "previousMonth"));
            compare(findChild(picker.contentItem, "shownMonth").text, "September 2026");
        }

        function test_daysTheOwnerRefusesCannotBePicked() {
            const picker = openPicker({ "allows": (year, month, day) => day !== 20 });
            const picked = createTemporaryObject(spyComponent, root, { "target": picker, "signalName": "picked" });
            const refused = dayCell(picker, 2026, 9, 20);
            verify(!refused.allowed);
            mouseClick(refused);
            compare(picked.count, 0);
            verify(picker.visible);
            mouseClick(dayCell(picker, 2026, 9, 21));
            compare(picked.count, 1);
        }

        function test_daysOfTheNeighbouringMonthsAreNotOffered() {
            // October 2026 starts on a Thursday: the grid's first row shows the end of September.
            const picker = openPicker();
            const outside = dayCell(picker, 2026, 8, 30);
            verify(!outside.allowed);
            compare(outside.opacity, 0);
        }

        function test_theNamesFollowTheLanguage() {
            const picker = openPicker({ "language": "de" });
            compare(findChild(picker.contentItem, "shownMonth").text, "Oktober 2026");
        }
    }
}
