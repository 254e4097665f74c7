pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A sideways row of browse chips, 8 apart: each its emoji, name and count, opening its route.
ListView {
    id: chipRow

    required property HomeBrowseModel entries
    required property real inset
    property AppRouter router: App.router

    height: 40
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: chipRow.inset
    rightMargin: chipRow.inset
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: chipRow.entries

    delegate: Item {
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

            objectName: "browseChip_" + slot.entryId
            emoji: slot.emoji
            label: slot.name
            count: slot.count
            onClicked: chipRow.router.push(slot.route)
        }
    }
}
