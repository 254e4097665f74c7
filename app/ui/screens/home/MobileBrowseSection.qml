pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The narrow home's browse: the cookbook's courses and then its categories, custom ones included, as
// sideways rows of chips with their counts under titles with "See all"; a list without entries is left
// out, and both without entries draw nothing. A chip opens the cookbook's recipes of its entry.
Column {
    id: browse

    required property HomeScreenModel home
    required property real inset
    property AppRouter router: App.router

    visible: browse.home.mobileCourses.count > 0 || browse.home.mobileCategories.count > 0

    MobileSectionTitle {
        objectName: "browseCoursesTitle"
        visible: browse.home.mobileCourses.count > 0
        width: parent.width
        sideInset: browse.inset
        text: L10n.coursesTitle
        onActionTriggered: browse.router.push("/courses")
    }
    MobileChipRow {
        objectName: "browseCourses"
        visible: browse.home.mobileCourses.count > 0
        width: parent.width
        inset: browse.inset
        entries: browse.home.mobileCourses
        router: browse.router
    }
    MobileSectionTitle {
        objectName: "browseCategoriesTitle"
        visible: browse.home.mobileCategories.count > 0
        width: parent.width
        sideInset: browse.inset
        text: L10n.categoriesTitle
        onActionTriggered: browse.router.push("/categories")
    }
    MobileChipRow {
        objectName: "browseCategories"
        visible: browse.home.mobileCategories.count > 0
        width: parent.width
        inset: browse.inset
        entries: browse.home.mobileCategories
        router: browse.router
    }
}
