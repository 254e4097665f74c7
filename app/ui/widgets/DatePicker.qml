// No `pragma ComponentBehavior: Bound` here: Qt 6.4's MonthGrid hands its delegates their day through
// a context of its own, and with bound components every day it makes prints a QQmlContext warning.
// The delegate therefore reads the picker by id from its enclosing context, which qmllint calls
// unqualified.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The program's date picker, a calendar in a popup over Qt's month grid (Qt Quick Controls 6.4 has no
// date picker of its own). Days are passed as year, month (0 to 11, as the grid counts them) and day,
// so no time zone moves them. The owner gives the months that can be shown and may say which days
// in them can be picked; a picked day emits picked and closes the popup.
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
    // Qt 6.4 exposes no type for the controls' locale property, so the linter cannot check it.
    readonly property var shownLocale: Qt.locale(picker.language)
    // The month on show.
    property int shownYear: picker.year
    property int shownMonth: picker.month
    readonly property int shownIndex: picker.shownYear * 12 + picker.shownMonth

    signal picked(int year, int month, int day)

    modal: true
    padding: 12
    onAboutToShow: picker.show(picker.year * 12 + picker.month)

    function show(index: int) {
        const bounded = Math.max(picker.firstMonth, Math.min(picker.lastMonth, index));
        picker.shownYear = Math.floor(bounded / 12);
        picker.shownMonth = bounded % 12;
    }

    function step(months: int) {
        picker.show(picker.shownIndex + months);
    }

    function isAllowed(year: int, month: int, day: int): bool {
        const index = year * 12 + month;
        if (index < picker.firstMonth || index > picker.lastMonth)
            return false;
        const allows = picker.allows;
        return allows ? allows(year, month, day) : true;
    }

    function choose(year: int, month: int, day: int) {
        if (!picker.isAllowed(year, month, day))
            return;
        picker.picked(year, month, day);
        picker.close();
    }

    background: Rectangle {
        radius: 16
        color: picker.colors.surface
        border.color: picker.colors.border
    }

    contentItem: picker.content

    // The calendar, named in parts, so it is not declared inside the deferred content item.
    readonly property ColumnLayout content: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            ToolbarIconButton {
                objectName: "previousMonth"
                icon: "chevron_left"
                tooltip: L10n.plannerPrevMonth
                boxSize: 36
                enabled: picker.shownIndex > picker.firstMonth
                onClicked: picker.step(-1)
            }
            Text {
                objectName: "shownMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                // The grid's own title keeps the language it was made with.
                text: picker.shownLocale.standaloneMonthName(picker.shownMonth, Locale.LongFormat) + " " + picker.shownYear
                textFormat: Text.PlainText
                color: picker.colors.text
                font.bold: true
            }
            ToolbarIconButton {
                objectName: "nextMonth"
                icon: "chevron_right"
                tooltip: L10n.plannerNextMonth
                boxSize: 36
                enabled: picker.shownIndex < picker.lastMonth
                onClicked: picker.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: picker.shownLocale // qmllint disable type

            delegate: Text {
                required property string shortName

                horizontalAlignment: Text.AlignHCenter
                text: shortName
                textFormat: Text.PlainText
                color: picker.colors.textMuted // qmllint disable unqualified
                font: picker.colors.typography.labelSmall // qmllint disable unqualified
            }
        }
        MonthGrid {
            id: grid

            objectName: "monthGrid"
            Layout.fillWidth: true
            year: picker.shownYear
            month: picker.shownMonth
            locale: picker.shownLocale // qmllint disable type

            delegate: Rectangle {
                id: cell

                required property int year
                required property int month
                required property int day
                required property bool today

                readonly property bool inShownMonth: cell.month === grid.month // qmllint disable unqualified
                readonly property bool chosen: cell.year === picker.year && cell.month === picker.month && cell.day === picker.day // qmllint disable unqualified
                readonly property bool allowed: cell.inShownMonth && picker.isAllowed(cell.year, cell.month, cell.day) // qmllint disable unqualified

                objectName: "day_" + cell.year + "_" + cell.month + "_" + cell.day
                implicitWidth: 36
                implicitHeight: 32
                radius: 16
                color: cell.chosen && cell.inShownMonth ? picker.colors.primary : "transparent" // qmllint disable unqualified
                border.width: cell.today && !cell.chosen ? 1 : 0
                border.color: picker.colors.primary // qmllint disable unqualified
                opacity: cell.inShownMonth ? (cell.allowed ? 1 : 0.35) : 0
                Accessible.role: Accessible.Button
                Accessible.name: cell.day.toString()
                Accessible.selected: cell.chosen

                TapHandler {
                    enabled: cell.allowed
                    onTapped: picker.choose(cell.year, cell.month, cell.day) // qmllint disable unqualified
                }

                Text {
                    anchors.centerIn: parent
                    text: cell.day
                    textFormat: Text.PlainText
                    color: cell.chosen ? picker.colors.onPrimary : picker.colors.text // qmllint disable unqualified
                    font.bold: cell.today
                }
            }
        }
    }
}
