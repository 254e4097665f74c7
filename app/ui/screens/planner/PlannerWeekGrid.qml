pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The wide week: one column per day with a one-pixel divider between them, sharing the width when
// seven columns of 120 fit and scrolling sideways at 120 each otherwise. A column's heading opens the
// day; its meals are compact cards grouped by meal type, ending with an add row.
Item {
    id: grid

    required property PlannerState state

    readonly property Appearance colors: App.appearance
    readonly property weekGridColumns columns: grid.state.gridColumns(grid.width)
    readonly property Flickable flickable: scroller

    signal removeRequested(string mealPlanId, string name)

    Flickable {
        id: scroller

        objectName: "weekGridScroller"
        anchors.fill: parent
        clip: true
        contentWidth: grid.columns.rowWidth
        contentHeight: height
        interactive: grid.columns.scrolls
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {
            policy: grid.columns.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Row {
            height: scroller.height

            Repeater {
                model: grid.state.weekColumns

                Row {
                    id: column

                    required property plannerWeekColumn row
                    required property int index

                    height: parent.height

                    Rectangle {
                        width: column.index > 0 ? 1 : 0
                        height: parent.height
                        color: grid.colors.hairline
                    }
                    Rectangle {
                        objectName: "dayColumn_" + column.row.key
                        width: grid.columns.columnWidth
                        height: parent.height
                        color: column.row.today ? Qt.rgba(grid.colors.primary.r, grid.colors.primary.g, grid.colors.primary.b, 0.04) : "transparent"

                        Rectangle {
                            id: heading

                            objectName: "dayHeading"
                            width: parent.width
                            height: 74
                            color: column.row.today ? Qt.rgba(grid.colors.primary.r, grid.colors.primary.g, grid.colors.primary.b, 0.08) : "transparent"

                            Column {
                                anchors.left: parent.left
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 20
                                spacing: 4

                                Text {
                                    width: parent.width
                                    text: column.row.weekday
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: column.row.today ? grid.colors.primary : grid.colors.textSecondary
                                    font.bold: true
                                    font.pointSize: TextSizes.points(11 * grid.colors.textScale)
                                }
                                Row {
                                    spacing: 6

                                    Rectangle {
                                        width: 28
                                        height: 28
                                        radius: 14
                                        color: column.row.today ? grid.colors.primary : "transparent"

                                        Text {
                                            anchors.centerIn: parent
                                            text: column.row.dayNumber
                                            textFormat: Text.PlainText
                                            color: column.row.today ? "white" : grid.colors.text
                                            font.bold: true
                                        }
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: column.row.month
                                        textFormat: Text.PlainText
                                        color: grid.colors.textSecondary
                                        font.pointSize: TextSizes.points(11 * grid.colors.textScale)
                                    }
                                }
                            }
                            TapHandler {
                                onTapped: grid.state.openDay(column.row.date) // qmllint disable type
                            }
                        }
                        Rectangle {
                            anchors.top: heading.bottom
                            width: parent.width
                            height: 1
                            color: grid.colors.hairline
                        }
                        BusyIndicator {
                            anchors.centerIn: meals
                            width: 20
                            height: 20
                            running: visible
                            visible: column.row.status === "loading"
                        }
                        AppIcon {
                            anchors.centerIn: meals
                            visible: column.row.status === "error"
                            name: "error_outline"
                            size: 18
                            color: grid.colors.error
                        }
                        // A day holds a handful of meals, so a column of them scrolls as a whole; a ListView
                        // could not end with the add row, as Qt 6.4 cannot create a list's footer in a
                        // bound file ("Component is not ready").
                        Flickable {
                            id: meals

                            objectName: "dayMeals"
                            anchors.top: heading.bottom
                            anchors.topMargin: 1
                            anchors.bottom: parent.bottom
                            width: parent.width
                            visible: column.row.status === "data"
                            clip: true
                            contentWidth: width
                            contentHeight: cards.implicitHeight + 16
                            flickableDirection: Flickable.VerticalFlick
                            boundsBehavior: Flickable.StopAtBounds

                            Column {
                                id: cards

                                y: 8
                                width: meals.width
                                spacing: 6

                                Repeater {
                                    model: PlannerCardsModel {
                                        cards: column.row.cards
                                    }

                                    PlannerCompactCard {
                                        x: 6
                                        width: cards.width - 12
                                        onRemoveRequested: (mealPlanId, name) => grid.removeRequested(mealPlanId, name)
                                    }
                                }
                                PlannerAddMealRow {
                                    objectName: "addMealRow"
                                    width: cards.width
                                    onTapped: grid.state.addMealAt(column.row.date, -1) // qmllint disable type
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
