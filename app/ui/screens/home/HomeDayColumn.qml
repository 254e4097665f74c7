pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// One day of the week card: the day's label (the word for today, else the short weekday, in capitals),
// its day of the month in Fraunces, and its first two meals as chips with "+N" for the others, or "—"
// without any. Today's column has the selected fill, another the hover fill under the pointer; a tap
// anywhere opens the planner.
Clickable {
    id: column

    required property string label
    required property string dayNumber
    required property bool isToday
    // The day's meals for the chips, in the day's order: the week model's rows of this day.
    required property var meals
    // "+N" when the day has more meals than chips; empty otherwise.
    required property string moreText
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance

    semanticLabel: column.label + " " + column.dayNumber

    background: Rectangle {
        radius: 8
        color: column.isToday ? column.colors.selectedFill : column.highlighted ? column.colors.hoverFill : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }
    }
    // A child of the column rather than its content item, so that its parts can be named.
    Item {
        anchors.fill: parent
        clip: true

        Text {
            id: dayLabel

            objectName: "dayColumnLabel"
            x: 8
            y: 8
            width: parent.width - 16
            text: column.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: column.isToday ? column.colors.primary : column.colors.textMuted
            font.weight: Font.Bold
            font.pointSize: TextSizes.points(10.5 * column.colors.textScale)
            font.letterSpacing: 0.6
        }
        Text {
            id: dayNumberText

            objectName: "dayColumnNumber"
            x: 8
            anchors.top: dayLabel.bottom
            text: column.dayNumber
            textFormat: Text.PlainText
            color: column.isToday ? column.colors.primary : column.colors.text
            font.family: "Fraunces"
            font.weight: Font.DemiBold
            font.pointSize: TextSizes.points(22 * column.colors.textScale)
            lineHeight: 1.25
        }
        Column {
            id: meals

            x: 6
            anchors.top: dayNumberText.bottom
            anchors.topMargin: 4
            width: parent.width - 12

            Text {
                objectName: "dayColumnEmpty"
                visible: column.meals.length === 0
                x: 2
                text: "—"
                textFormat: Text.PlainText
                color: column.colors.textMuted
                opacity: 0.6
                font.pointSize: TextSizes.points(13 * column.colors.textScale)
            }
            Repeater {
                model: column.meals

                HomeMealChip {
                    id: mealChip

                    required property var modelData

                    objectName: "homeMealChip"
                    width: meals.width
                    title: mealChip.modelData.title
                    tint: mealChip.modelData.color
                    toolTip: mealChip.modelData.tooltip
                    location: mealChip.modelData.hasRecipe ? mealChip.modelData.route : ""
                    router: column.router
                }
            }
            Text {
                objectName: "dayColumnMore"
                visible: column.moreText !== ""
                x: 2
                text: column.moreText
                textFormat: Text.PlainText
                color: column.colors.textMuted
                font.pointSize: TextSizes.points(11 * column.colors.textScale)
            }
        }
    }
}
