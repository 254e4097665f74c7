pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The desktop home's week card: "Next 7 days" with "Planner", and as many day columns from today as
// the card's width holds (3 to 7, 6 apart), each with its first meals. Its query belongs to the page
// (HomeWeek), so a rebuilt card starts none.
HomeGlancePanel {
    id: card

    required property HomeWeek week
    property AppRouter router: App.router

    readonly property int columns: HomeLayout.weekColumnCount(card.bodyWidth)

    function openPlanner() {
        card.router.guardedGo("/planner");
    }

    objectName: "homeWeekCard"
    title: L10n.homeNextSevenDays
    icon: "calendar_month"
    actionLabel: L10n.navPlanner
    onActionTriggered: card.openPlanner()

    Row {
        objectName: "homeWeekColumns"
        width: card.bodyWidth
        height: card.bodyHeight
        spacing: 6

        Repeater {
            model: card.week.days

            HomeDayColumn {
                required property int index
                required property string columnLabel
                required property var chips

                objectName: "homeDayColumn"
                visible: index < card.columns
                width: (card.bodyWidth - (card.columns - 1) * 6) / card.columns
                height: card.bodyHeight
                label: columnLabel
                meals: chips
                router: card.router
                onClicked: card.openPlanner()
            }
        }
    }
}
