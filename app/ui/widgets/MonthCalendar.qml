// No `pragma ComponentBehavior: Bound` here: Qt 6.4's MonthGrid hands its delegates their day through
// a context of its own, and with bound components every day it makes prints a QQmlContext warning.
// The delegate therefore reads the calendar by id from its enclosing context, which qmllint calls
// unqualified.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A month of days to pick from over Qt's month grid (Qt Quick Controls 6.4 has no date picker of its
// own): the month's name between the steps to the months before and after, the weekday names and the
// days. Days are passed as year, month (0 to 11, as the grid counts them) and day, so no time zone
// moves them. The owner gives the months that can be shown and may say which days in them can be
// picked; a tapped day that may be picked emits picked. The grid takes the height it is given, so a
// sheet can let it grow; its days stay round.
ColumnLayout {
    id: calendar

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
    readonly property var shownLocale: Qt.locale(calendar.language)
    // The month on show.
    property int shownYear: calendar.year
    property int shownMonth: calendar.month
    readonly property int shownIndex: calendar.shownYear * 12 + calendar.shownMonth
    readonly property int chosenIndex: calendar.year * 12 + calendar.month

    signal picked(int year, int month, int day)

    spacing: 4

    // Shows the month of the index (year * 12 + month), or the nearer end of the range.
    function show(index: int) {
        const bounded = Math.max(calendar.firstMonth, Math.min(calendar.lastMonth, index));
        calendar.shownYear = Math.floor(bounded / 12);
        calendar.shownMonth = bounded % 12;
    }

    function step(months: int) {
        calendar.show(calendar.shownIndex + months);
    }

    function isAllowed(year: int, month: int, day: int): bool {
        const index = year * 12 + month;
        if (index < calendar.firstMonth || index > calendar.lastMonth)
            return false;
        const allows = calendar.allows;
        return allows ? allows(year, month, day) : true;
    }

    function choose(year: int, month: int, day: int) {
        if (calendar.isAllowed(year, month, day))
            calendar.picked(year, month, day);
    }

    // A chosen day outside the range would otherwise open on a month that cannot be shown.
    Component.onCompleted: calendar.show(calendar.chosenIndex)

    RowLayout {
        Layout.fillWidth: true

        ToolbarIconButton {
            objectName: "previousMonth"
            icon: "chevron_left"
            tooltip: L10n.plannerPrevMonth
            boxSize: 36
            enabled: calendar.shownIndex > calendar.firstMonth
            onClicked: calendar.step(-1)
        }
        Text {
            objectName: "shownMonth"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            // The grid's own title keeps the language it was made with.
            text: calendar.shownLocale.standaloneMonthName(calendar.shownMonth, Locale.LongFormat) + " " + calendar.shownYear
            textFormat: Text.PlainText
            color: calendar.colors.text
            font.bold: true
        }
        ToolbarIconButton {
            objectName: "nextMonth"
            icon: "chevron_right"
            tooltip: L10n.plannerNextMonth
            boxSize: 36
            enabled: calendar.shownIndex < calendar.lastMonth
            onClicked: calendar.step(1)
        }
    }
    DayOfWeekRow {
        Layout.fillWidth: true
        locale: calendar.shownLocale // qmllint disable type

        delegate: Text {
            required property string shortName

            horizontalAlignment: Text.AlignHCenter
            text: shortName
            textFormat: Text.PlainText
            color: calendar.colors.textMuted // qmllint disable unqualified
            font: calendar.colors.typography.labelSmall // qmllint disable unqualified
        }
    }
    MonthGrid {
        id: grid

        objectName: "monthGrid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        year: calendar.shownYear
        month: calendar.shownMonth
        locale: calendar.shownLocale // qmllint disable type

        // The grid sizes every day to its share of the grid; the mark inside stays a circle.
        delegate: Item {
            id: cell

            required property int year
            required property int month
            required property int day
            required property bool today

            readonly property bool inShownMonth: cell.month === grid.month // qmllint disable unqualified
            readonly property bool chosen: cell.year === calendar.year && cell.month === calendar.month && cell.day === calendar.day // qmllint disable unqualified
            readonly property bool allowed: cell.inShownMonth && calendar.isAllowed(cell.year, cell.month, cell.day) // qmllint disable unqualified

            objectName: "day_" + cell.year + "_" + cell.month + "_" + cell.day
            implicitWidth: 36
            implicitHeight: 32
            opacity: cell.inShownMonth ? (cell.allowed ? 1 : 0.35) : 0
            Accessible.role: Accessible.Button
            Accessible.name: cell.day.toString()
            Accessible.selected: cell.chosen

            TapHandler {
                enabled: cell.allowed
                onTapped: calendar.choose(cell.year, cell.month, cell.day) // qmllint disable unqualified
            }

            Rectangle {
                anchors.centerIn: parent
                width: Math.min(40, cell.width, cell.height)
                height: width
                radius: width / 2
                color: cell.chosen && cell.inShownMonth ? calendar.colors.primary : "transparent" // qmllint disable unqualified
                border.width: cell.today && !cell.chosen ? 1 : 0
                border.color: calendar.colors.primary // qmllint disable unqualified
            }
            Text {
                anchors.centerIn: parent
                text: cell.day
                textFormat: Text.PlainText
                color: cell.chosen ? calendar.colors.onPrimary : calendar.colors.text // qmllint disable unqualified
                font.bold: cell.today
            }
        }
    }
}
