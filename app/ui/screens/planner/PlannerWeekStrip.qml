pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The narrow layouts' week: seven equal cells with the weekday, the day of the month and up to three
// dots for its meals; the selected day highlighted. A tap selects the day with a haptic click.
Item {
    id: strip

    required property PlannerState state

    readonly property Appearance colors: App.appearance

    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4

        Repeater {
            model: strip.state.weekDays

            Rectangle {
                id: cell

                required property plannerWeekDay row

                objectName: "stripDay_" + cell.row.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                radius: 12
                color: cell.row.selected ? strip.colors.selectedFill : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: cell.row.accessibleName
                Accessible.checked: cell.row.selected

                Behavior on color {
                    ColorAnimation {
                        duration: 120
                    }
                }

                Column {
                    anchors.centerIn: parent
                    spacing: 3

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: cell.row.weekdayShort
                        textFormat: Text.PlainText
                        color: cell.row.selected ? strip.colors.primary : strip.colors.textSecondary
                        font.pointSize: TextSizes.points(11 * strip.colors.textScale)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: cell.row.dayNumber
                        textFormat: Text.PlainText
                        color: cell.row.selected ? strip.colors.primary : cell.row.today ? strip.colors.text : strip.colors.textSecondary
                        font.bold: cell.row.selected || cell.row.today
                        font.pointSize: TextSizes.points(16 * strip.colors.textScale)
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 6
                        spacing: 3

                        Repeater {
                            model: cell.row.dots

                            Rectangle {
                                width: 5
                                height: 5
                                radius: 2.5
                                color: cell.row.selected ? strip.colors.primary : strip.colors.textMuted
                            }
                        }
                    }
                }
                TapHandler {
                    onTapped: {
                        App.haptics.selectionClick();
                        strip.state.selectDay(cell.row.date); // qmllint disable type
                    }
                }
            }
        }
    }
}
