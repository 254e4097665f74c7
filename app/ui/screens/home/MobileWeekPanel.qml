pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The week panel of the narrow home: "Next 7 days" with "Planner" (the planner on today), a strip of
// the seven days, the chosen day's label and its meals, or "Nothing planned" with "Plan a meal" on that
// day. The chosen day lives in the page's model, so it survives a rebuild.
MobilePanel {
    id: panel

    required property HomeWeek week
    property AppRouter router: App.router

    function openPlanner(dayIndex: int) {
        panel.week.choosePlannerDay(dayIndex);
        panel.router.go("/planner");
    }

    objectName: "homeWeekPanel"
    title: L10n.homeNextSevenDays
    icon: "calendar_today"
    actionLabel: L10n.navPlanner
    onActionTriggered: panel.openPlanner(0)

    Binding {
        target: panel.week
        property: "accent"
        value: panel.colors.primary
    }

    Row {
        id: strip

        objectName: "weekStrip"
        x: 6
        width: panel.width - 12
        height: 74

        Repeater {
            model: panel.week.days

            MobileDayCell {
                id: cell

                objectName: "dayCell"
                width: strip.width / 7
                onClicked: {
                    App.haptics.selectionClick();
                    panel.week.selectedIndex = cell.dayIndex;
                }
            }
        }
    }

    Item {
        width: panel.width
        height: 9

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 14
            width: parent.width - 28
            height: 1
            color: panel.colors.hairline
        }
    }

    Text {
        objectName: "weekDayLabel"
        x: 14
        width: panel.width - 28
        topPadding: 4
        bottomPadding: 2
        text: panel.week.selectedLabel
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: panel.colors.textMuted
        font.pointSize: TextSizes.points(11.5 * panel.colors.textScale)
        font.weight: Font.Bold
        font.letterSpacing: 0.5
    }

    // The meals area; a change of its height slides over 180 ms, the top staying in place.
    Item {
        id: meals

        objectName: "weekMeals"
        width: panel.width
        height: panel.week.selectedMeals.count === 0 ? nothing.implicitHeight : mealColumn.implicitHeight
        clip: true

        Behavior on height  {
            NumberAnimation {
                duration: 180
                // The standard easing curve.
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.2, 0, 0, 1, 1, 1]
            }
        }

        MobileNothingPlanned {
            id: nothing

            objectName: "homeNothingPlanned"
            visible: panel.week.selectedMeals.count === 0
            width: parent.width
            onPlanTriggered: panel.openPlanner(panel.week.selectedIndex)
        }

        Column {
            id: mealColumn

            visible: panel.week.selectedMeals.count > 0
            width: parent.width

            Repeater {
                model: panel.week.selectedMeals

                MobileMealRow {
                    id: meal

                    required property color color
                    required property string route

                    objectName: "mealRow"
                    width: mealColumn.width
                    mealColor: meal.color
                    onClicked: {
                        if (meal.hasRecipe)
                            panel.router.push(meal.route);
                        else
                            panel.openPlanner(panel.week.selectedIndex);
                    }
                }
            }
        }
    }
}
