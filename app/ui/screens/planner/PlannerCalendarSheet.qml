import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The planner's full calendar, the body of an adaptive sheet: the title with "Today", which closes the
// sheet and goes to today, over a month calendar of the days the planner offers, starting on the
// selected day. A picked day becomes the selected day and closes the sheet. As a bottom sheet it takes
// 65 % of the window's height, as a dialog at most 400 by 500, and the days grow into the room.
Item {
    id: body

    required property PlannerState state

    readonly property Appearance colors: App.appearance
    // Where the calendar starts and the months it shows.
    readonly property plannerDayPicker days: body.state.calendarPicker

    implicitWidth: 400
    implicitHeight: body.Sheet.isBottomSheet ? body.Responsive.height * 0.65 : 500

    ColumnLayout {
        x: 16
        width: body.width - 32
        height: body.height - 12
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "calendarTitle"
                Layout.fillWidth: true
                text: L10n.calendar
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.text
                font.family: body.colors.typography.titleLarge.family
                font.pixelSize: body.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
            }
            Button {
                id: todayButton

                objectName: "calendarToday"
                flat: true
                text: L10n.actionToday
                onClicked: {
                    body.Sheet.close();
                    body.state.goToToday();
                }

                contentItem: Text {
                    text: todayButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: body.colors.primary
                    font.bold: true
                }
            }
        }
        MonthCalendar {
            objectName: "calendar"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            year: body.days.year
            month: body.days.month
            day: body.days.day
            firstMonth: body.days.firstMonth
            lastMonth: body.days.lastMonth
            allows: (year, month, day) => body.state.calendarAllows(year, month, day)
            onPicked: (year, month, day) => {
                body.state.pickCalendarDay(year, month, day);
                body.Sheet.close();
            }
        }
    }
}
