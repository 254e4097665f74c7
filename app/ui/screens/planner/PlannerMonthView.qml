pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The month: the weekday names in upper case over six weeks of cells from the week start of the
// month's first day. A cell shows its day number and as many meal chips as its height has room for,
// the rest as "+n"; a tap anywhere in it opens the day.
Item {
    id: month

    required property PlannerState state

    readonly property Appearance colors: App.appearance
    readonly property real cellWidth: (month.width - 16) / 7
    readonly property real cellHeight: (month.height - weekdays.height - 16) / 6

    Row {
        id: weekdays

        x: 8
        y: 8
        height: 28

        Repeater {
            model: month.state.header.monthWeekdays

            Text {
                required property string modelData

                width: month.cellWidth
                height: weekdays.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                textFormat: Text.PlainText
                color: month.colors.textSecondary
                font.bold: true
                font.pointSize: TextSizes.points(10.5 * month.colors.textScale)
            }
        }
    }

    Grid {
        objectName: "monthGrid"
        x: 8
        anchors.top: weekdays.bottom
        columns: 7

        Repeater {
            model: month.state.monthCells

            Rectangle {
                id: cell

                required property plannerMonthCell row

                readonly property monthCellFill fill: month.state.monthCellFill(cell.height, month.colors.textScale, cell.row.count)

                objectName: "monthCell_" + cell.row.key
                width: month.cellWidth
                height: month.cellHeight
                color: cell.row.selected ? Qt.rgba(month.colors.primary.r, month.colors.primary.g, month.colors.primary.b, 0.10) : "transparent"
                border.width: 0.5
                border.color: cell.row.inMonth ? month.colors.hairline : Qt.rgba(month.colors.hairline.r, month.colors.hairline.g, month.colors.hairline.b, month.colors.hairline.a * 0.5)

                Column {
                    x: 5
                    y: 5
                    width: parent.width - 10
                    spacing: 3
                    opacity: cell.row.inMonth ? 1 : 0.55

                    Rectangle {
                        width: 24
                        height: 1.4 * 12 * month.colors.textScale + 6
                        radius: height / 2
                        color: cell.row.today ? month.colors.primary : "transparent"

                        Text {
                            anchors.centerIn: parent
                            text: cell.row.dayNumber
                            textFormat: Text.PlainText
                            color: cell.row.today ? "white" : month.colors.text
                            font.bold: cell.row.today
                            font.pointSize: TextSizes.points(12 * month.colors.textScale)
                        }
                    }
                    Repeater {
                        model: cell.fill.chips

                        Rectangle {
                            id: chip

                            required property int index
                            readonly property plannerCard entry: cell.row.chips[chip.index]

                            width: cell.width - 10
                            height: 1.4 * 10.5 * month.colors.textScale + 3
                            radius: 4
                            color: chip.entry.tint

                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 4
                                anchors.rightMargin: 4
                                spacing: 4

                                Rectangle {
                                    Layout.preferredWidth: 6
                                    Layout.preferredHeight: 6
                                    radius: 3
                                    color: chip.entry.color
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: chip.entry.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: month.colors.text
                                    font.pointSize: TextSizes.points(10.5 * month.colors.textScale)
                                }
                                PlannedServingsBadge {
                                    visible: chip.entry.badge > 0
                                    count: chip.entry.badge
                                    color: month.colors.primary
                                    size: 10
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "overflow"
                        visible: cell.fill.overflow > 0
                        text: "+" + cell.fill.overflow
                        textFormat: Text.PlainText
                        color: month.colors.textSecondary
                        font.pointSize: TextSizes.points(10.5 * month.colors.textScale)
                    }
                }
                TapHandler {
                    onTapped: month.state.openDay(cell.row.date) // qmllint disable type
                }
            }
        }
    }
}
