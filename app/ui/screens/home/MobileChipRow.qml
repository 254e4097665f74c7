pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A sideways row of browse chips, 8 apart: each its emoji, name and count, opening its route.
Flickable {
    id: chipRow

    required property HomeBrowseModel entries
    required property real inset
    property AppRouter router: App.router

    height: 40
    contentWidth: chips.width + 2 * chipRow.inset
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips

        x: chipRow.inset
        spacing: 8

        Repeater {
            model: chipRow.entries

            Item {
                id: slot

                required property string entryId
                required property string emoji
                required property string name
                required property int count
                required property string route

                width: chip.implicitWidth
                height: 40

                MobilePillChip {
                    id: chip

                    objectName: "homeBrowseChip"
                    emoji: slot.emoji
                    label: slot.name
                    count: slot.count
                    onClicked: chipRow.router.push(slot.route)
                }
            }
        }
    }
}
