import QtQuick
import Brindlewick

// The week and shopping cards near the top of the desktop home: side by side in one row 244 high (the
// week card three parts of the width, the shopping card two, 16 apart), or stacked 232 high each below
// W = 760; a card the user turned off leaves the other alone at the same height.
Item {
    id: glance

    required property HomeScreenModel home
    required property real contentWidth
    property AppRouter router: App.router

    readonly property bool stacked: HomeLayout.glanceStacked(glance.contentWidth)
    readonly property real cardHeight: HomeLayout.glanceCardHeight(glance.contentWidth)
    readonly property bool both: glance.home.showsWeek && glance.home.showsShopping
    readonly property bool sideBySide: glance.both && !glance.stacked
    // The two widths of the row, three parts to two.
    readonly property real weekWidth: glance.sideBySide ? (glance.contentWidth - 16) * 3 / 5 : glance.contentWidth
    readonly property real shoppingWidth: glance.sideBySide ? (glance.contentWidth - 16) * 2 / 5 : glance.contentWidth

    objectName: "homeGlanceCards"
    width: glance.contentWidth
    implicitHeight: glance.both && glance.stacked ? glance.cardHeight * 2 + 16 : glance.cardHeight

    HomeWeekCard {
        visible: glance.home.showsWeek
        width: glance.weekWidth
        height: glance.cardHeight
        week: glance.home.week
        router: glance.router
    }
    HomeShoppingCard {
        visible: glance.home.showsShopping
        x: glance.sideBySide ? glance.weekWidth + 16 : 0
        y: glance.both && glance.stacked ? glance.cardHeight + 16 : 0
        width: glance.shoppingWidth
        height: glance.cardHeight
        shopping: glance.home.shopping
        router: glance.router
    }
}
