import QtQuick
import QtQuick.Controls
import Brindlewick

// The feed's header from 900 logical pixels: the title (with the moderator's pending count), the
// filters with their badge, the view toggle, "My Publications" and a filled "Publish".
PageHeader {
    id: header

    required property CommunityScreenState feed

    signal filtersRequested

    objectName: "communityWideHeader"
    titleItem: titleButton
    actions: [
        Item {
            width: filterButton.width
            height: filterButton.height

            ToolbarIconButton {
                id: filterButton

                objectName: "wideFilterButton"
                icon: "sell"
                tooltip: L10n.tagsTitle
                selected: header.feed.activeFilterCount > 0
                onClicked: header.filtersRequested()
            }
            Rectangle {
                objectName: "wideFilterBadge"
                visible: header.feed.activeFilterCount > 0
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: -4
                width: 16
                height: 16
                radius: 8
                color: header.colors.primary

                Text {
                    anchors.centerIn: parent
                    text: header.feed.activeFilterCount
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    color: header.colors.onPrimary
                }
            }
        },
        ToolbarIconButton {
            objectName: "wideViewToggle"
            icon: header.feed.listView ? "grid_view" : "view_list"
            tooltip: header.feed.listView ? L10n.communityGridView : L10n.communityListView
            onClicked: header.feed.toggleViewMode()
        },
        ToolbarIconButton {
            objectName: "wideMyPublications"
            visible: header.feed.myPublicationsAvailable
            icon: "inventory_2"
            tooltip: L10n.communityMyPublications
            onClicked: header.feed.openMyPublications()
        },
        Button {
            objectName: "widePublish"
            visible: header.feed.publishAvailable
            highlighted: true
            icon.name: "publish"
            text: L10n.communityPublish
            onClicked: header.feed.openPublish()
        }
    ]

    AbstractButton {
        id: titleButton

        objectName: "wideCommunityTitle"
        width: titleRow.implicitWidth
        height: titleRow.implicitHeight
        onClicked: header.feed.titleTapped()

        Row {
            id: titleRow

            spacing: 10

            Text {
                text: L10n.navCommunity
                textFormat: Text.PlainText
                font.family: header.colors.typography.headlineSmall.family
                font.pointSize: header.colors.typography.headlineSmall.pointSize
                font.weight: Font.Bold
                color: header.colors.text
            }
            RowCount {
                objectName: "widePendingCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: header.feed.moderator && header.feed.pendingReviewCount > 0
                count: header.feed.pendingReviewCount
                emphasized: true
            }
        }
    }
}
