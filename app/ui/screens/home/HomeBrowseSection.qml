pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// "Courses" on the desktop home: a chip for each built-in course that the cookbook's recipes use, the
// most used first, each with its emoji, its name in the language and the count; a chip opens the
// cookbook's recipes of that course. Without such recipes the section takes no space.
Column {
    id: section

    required property HomeBrowseModel courses
    property AppRouter router: App.router

    visible: section.courses.count > 0

    HomeSectionTitle {
        objectName: "browseTitle"
        width: section.width
        text: L10n.coursesTitle
        hasAction: true
        onActionTriggered: section.router.push("/courses")
    }
    Flow {
        objectName: "browseChips"
        width: section.width
        spacing: 8

        Repeater {
            model: section.courses

            HomeBrowseChip {
                id: chip

                required property string route

                objectName: "homeBrowseChip"
                onClicked: section.router.push(chip.route)
            }
        }
    }
}
