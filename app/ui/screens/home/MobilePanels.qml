import QtQuick
import Brindlewick

// The week and shopping panels of the narrow home, 16 below the row above: beside the rail side by side
// at 3:2 with 16 between them and of equal height, else the week panel above the shopping panel with 12
// between them; one shown panel alone across the width.
Item {
    id: panels

    required property HomeScreenModel home
    required property real inset
    required property bool rail
    property AppRouter router: App.router

    readonly property bool both: panels.home.showsWeek && panels.home.showsShopping
    readonly property bool sideBySide: panels.both && panels.rail
    readonly property real innerWidth: panels.width - 2 * panels.inset
    readonly property real weekWidth: panels.sideBySide ? (panels.innerWidth - 16) * 3 / 5 : panels.innerWidth
    readonly property real rowHeight: Math.max(week.implicitHeight, shopping.implicitHeight)

    implicitHeight: 16 + (panels.sideBySide ? panels.rowHeight : (week.visible ? week.implicitHeight : 0) + (panels.both ? 12 : 0) + (shopping.visible ? shopping.implicitHeight : 0))

    MobileWeekPanel {
        id: week

        visible: panels.home.showsWeek
        x: panels.inset
        y: 16
        width: panels.weekWidth
        height: panels.sideBySide ? panels.rowHeight : implicitHeight
        week: panels.home.week
        router: panels.router
    }

    MobileShoppingPanel {
        id: shopping

        visible: panels.home.showsShopping
        x: panels.sideBySide ? week.x + week.width + 16 : panels.inset
        y: panels.sideBySide || !week.visible ? 16 : week.y + week.implicitHeight + 12
        width: panels.sideBySide ? panels.innerWidth - week.width - 16 : panels.innerWidth
        height: panels.sideBySide ? panels.rowHeight : implicitHeight
        shopping: panels.home.shopping
        router: panels.router
    }
}
