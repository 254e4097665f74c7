import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The feed's empty and failed views: one fifth of the height from the top, inside a flickable that
// always scrolls, so that pull-to-refresh works over them too.
Flickable {
    id: view

    required property CommunityScreenState feed

    readonly property Appearance colors: App.appearance
    readonly property bool failed: view.feed.content === CommunityScreenState.Failed
    readonly property bool searched: view.feed.appliedSearch.length > 0

    contentWidth: width
    contentHeight: height + 1
    boundsBehavior: Flickable.DragOverBounds

    ColumnLayout {
        x: 24
        y: view.height / 5
        width: view.width - 48
        spacing: 8

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: view.failed ? "cloud_off" : (view.feed.cookbooks ? "menu_book" : "restaurant_menu")
            size: 56
            color: view.colors.textMuted
        }
        Label {
            objectName: "feedStateTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.failed ? L10n.communityLoadFailed : (view.searched ? L10n.communityNoResultsFor(view.feed.appliedSearch) : (view.feed.cookbooks ? L10n.communityNoCookbooksYet : L10n.communityNoRecipesYet))
            font.family: view.colors.typography.titleMedium.family
            font.pointSize: view.colors.typography.titleMedium.pointSize
            font.weight: Font.Bold
            color: view.colors.text
        }
        Label {
            objectName: "feedStateHint"
            Layout.fillWidth: true
            visible: !view.failed
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.searched ? L10n.communityTryDifferentSearch : (view.feed.cookbooks ? L10n.communityBeFirstToShare : L10n.communityPublishToShare)
            font: view.colors.typography.bodyMedium
            color: view.colors.textSecondary
        }
        Button {
            objectName: "feedClearSearch"
            Layout.alignment: Qt.AlignHCenter
            visible: !view.failed && view.searched && view.feed.cookbooks
            flat: true
            text: L10n.communityClearSearch
            onClicked: view.feed.clearSearch()
        }
        Button {
            objectName: "feedRetry"
            Layout.alignment: Qt.AlignHCenter
            visible: view.failed
            highlighted: true
            icon.name: "refresh"
            text: L10n.actionRetry
            onClicked: view.feed.load()
        }
    }
}
