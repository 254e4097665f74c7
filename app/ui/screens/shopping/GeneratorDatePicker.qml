pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A calendar in a popup over Qt's month grid, for picking one day (Qt Quick Controls 6.4 has no date
// picker of its own). Days are passed as year, month (0 to 11, as the grid counts them) and day, so no
// time zone moves them; the owner says which days may be picked.
Popup {
    id: picker

    // The chosen day.
    required property int year
    required property int month
    required property int day
    // The first and last months that can be shown, as year * 12 + month.
    required property int firstMonth
    required property int lastMonth
    // Whether a day may be picked.
    required property var allows
    readonly property Appearance colors: App.appearance

    signal picked(int year, int month, int day)

    // The month on show.
    property int shownYear: picker.year
    property int shownMonth: picker.month

    modal: true
    padding: 12
    onAboutToShow: {
        picker.shownYear = picker.year;
        picker.shownMonth = picker.month;
    }

    function step(months: int) {
        const index = picker.shownYear * 12 + picker.shownMonth + months;
        const bounded = Math.max(picker.firstMonth, Math.min(picker.lastMonth, index));
        picker.shownYear = Math.floor(bounded / 12);
        picker.shownMonth = bounded % 12;
    }

    contentItem: picker.content

    // The calendar, named in parts, so it is not declared inside the deferred content item.
    readonly property ColumnLayout content: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            ToolButton {
                text: "‹"
                onClicked: picker.step(-1)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                textFormat: Text.PlainText
                color: picker.colors.text
                font.bold: true
            }
            ToolButton {
                text: "›"
                onClicked: picker.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
        }
        MonthGrid {
            id: grid

            Layout.fillWidth: true
            year: picker.shownYear
            month: picker.shownMonth

            delegate: Rectangle {
                id: day

                required property var model
                readonly property bool chosen: day.model.year === picker.year && day.model.month === picker.month && day.model.day === picker.day
                readonly property bool allowed: picker.allows(day.model.year, day.model.month, day.model.day)

                implicitWidth: 36
                implicitHeight: 32
                radius: 16
                color: day.chosen ? picker.colors.primary : "transparent"
                opacity: day.model.month === grid.month && day.allowed ? 1 : 0.35

                TapHandler {
                    enabled: day.allowed
                    onTapped: {
                        picker.picked(day.model.year, day.model.month, day.model.day);
                        picker.close();
                    }
                }

                Text {
                    anchors.centerIn: parent
                    text: day.model.day
                    textFormat: Text.PlainText
                    color: day.chosen ? picker.colors.onPrimary : picker.colors.text
                    font.bold: day.model.today
                }
            }
        }
    }
}
