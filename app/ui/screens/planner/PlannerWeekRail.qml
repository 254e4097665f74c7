pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The medium layout's week beside the timeline: seven rows with the weekday over the day of the month
// and up to three dots for its meals; the selected day highlighted, today outlined. A tap selects it.
ListView {
    id: rail

    required property PlannerState state

    readonly property Appearance colors: App.appearance

    clip: true
    spacing: 4
    topMargin: 8
    bottomMargin: 8
    model: rail.state.weekDays

    delegate: Rectangle {
        id: day

        required property plannerWeekDay row

        objectName: "railDay_" + day.row.key
        x: 8
        width: rail.width - 16
        height: 56
        radius: 12
        color: day.row.selected ? rail.colors.selectedFill : "transparent"
        border.width: day.row.today && !day.row.selected ? 1 : 0
        border.color: rail.colors.hairline
        Accessible.role: Accessible.Button
        Accessible.name: day.row.accessibleName
        Accessible.checked: day.row.selected

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16

            Column {
                Layout.fillWidth: true
                spacing: 1

                Text {
                    text: day.row.weekday
                    textFormat: Text.PlainText
                    color: day.row.selected ? rail.colors.primary : rail.colors.textSecondary
                    font.pointSize: TextSizes.points(11 * rail.colors.textScale)
                }
                Text {
                    text: day.row.dayNumber
                    textFormat: Text.PlainText
                    color: day.row.selected ? rail.colors.primary : rail.colors.text
                    font.bold: true
                    font.pointSize: TextSizes.points(16 * rail.colors.textScale)
                }
            }
            Row {
                spacing: 3

                Repeater {
                    model: day.row.dots

                    Rectangle {
                        width: 6
                        height: 6
                        radius: 3
                        color: day.row.selected ? rail.colors.primary : rail.colors.textMuted
                    }
                }
            }
        }
        TapHandler {
            onTapped: rail.state.selectDay(day.row.date) // qmllint disable type
        }
    }
}
