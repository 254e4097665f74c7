import QtQuick
import QtQuick.Controls
import Brindlewick

// The program's date picker: the month calendar in a popup. Days are passed as year, month (0 to 11,
// as the grid counts them) and day, so no time zone moves them. The owner gives the months that can be
// shown and may say which days in them can be picked; a picked day emits picked and closes the popup.
// Each opening starts on the chosen day's month.
Popup {
    id: picker

    // The chosen day.
    required property int year
    required property int month
    required property int day
    // The first and last months that can be shown, as year * 12 + month.
    required property int firstMonth
    required property int lastMonth
    // Whether a day may be picked, (year, month, day) => bool; every day of the shown months when
    // not given.
    property var allows: null
    // The language of the month and weekday names, such as "de".
    property string language: L10n.language

    readonly property Appearance colors: App.appearance
    // The month on show.
    readonly property int shownYear: calendar.shownYear
    readonly property int shownMonth: calendar.shownMonth
    readonly property int shownIndex: calendar.shownIndex

    signal picked(int year, int month, int day)

    modal: true
    padding: 12
    onAboutToShow: calendar.show(calendar.chosenIndex)

    function show(index: int) {
        calendar.show(index);
    }

    function step(months: int) {
        calendar.step(months);
    }

    function isAllowed(year: int, month: int, day: int): bool {
        return calendar.isAllowed(year, month, day);
    }

    function choose(year: int, month: int, day: int) {
        calendar.choose(year, month, day);
    }

    background: Rectangle {
        radius: 16
        color: picker.colors.surface
        border.color: picker.colors.border
    }

    contentItem: picker.content

    // The calendar, named, so it is not declared inside the deferred content item.
    readonly property MonthCalendar content: MonthCalendar {
        id: calendar

        year: picker.year
        month: picker.month
        day: picker.day
        firstMonth: picker.firstMonth
        lastMonth: picker.lastMonth
        allows: picker.allows
        language: picker.language
        onPicked: (year, month, day) => {
            picker.picked(year, month, day);
            picker.close();
        }
    }
}
