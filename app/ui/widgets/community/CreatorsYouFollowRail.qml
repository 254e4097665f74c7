pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The creators the signed-in account follows, above the feed: loaded once, nothing asked when signed
// out, and no room taken while not loaded or empty.
Item {
    id: rail

    property CommunityWidgetServices services: App.communityWidgets
    readonly property bool shown: creators.shown
    readonly property int count: list.count

    signal creatorTapped(string id)

    implicitHeight: rail.shown ? column.implicitHeight + 16 : 0
    height: implicitHeight
    visible: rail.shown

    CreatorsRailModel {
        id: creators

        services: rail.services
    }

    Column {
        id: column

        x: 16
        y: 16
        width: rail.width - 32
        spacing: 8

        Label {
            objectName: "railTitle"
            text: L10n.creatorsYouFollow
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Bold
            color: App.appearance.text
        }
        ListView {
            id: list

            objectName: "railList"
            width: column.width
            height: 88
            orientation: ListView.Horizontal
            spacing: 12
            clip: true
            model: creators

            delegate: CreatorChip {
                id: chipDelegate

                onTapped: rail.creatorTapped(chipDelegate.creatorId)
            }
        }
    }
}
