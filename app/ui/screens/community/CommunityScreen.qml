import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The filter sheet's component is shown through Responsive.showAdaptiveSheet, which cannot make a
// component bound to this file's context, so the delegates' reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The community destination ("/community"): a feed of community recipes or of published cookbooks,
// sorted, searched and filtered, paged as it scrolls, as a grid or (recipes only) a list. From 900
// logical pixels the wide header and filter row stand above the feed, below that an app bar, the search
// field, the mode switch and the sort chips; below 600 a floating publish button hides while the feed
// scrolls down. Cells are made only as they scroll into view, and the cards are pure functions of their
// rows, so that the views reuse them.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own, the cards' and the rail's beside the feed's.
    property CommunityScreens services: App.community
    property CommunityWidgetServices widgetServices: App.communityWidgets

    readonly property CommunityScreenState feed: feedState
    readonly property Appearance colors: App.appearance
    readonly property real windowWidth: page.Responsive.width
    readonly property bool wide: page.Responsive.useExpandedSidebar
    readonly property bool rail: page.Responsive.useNavRail
    readonly property int columns: feedState.columnsFor(page.windowWidth)
    // The view that shows the feed now.
    readonly property Flickable currentView: feedState.content !== CommunityScreenState.Feed ? feedStates : (feedState.cookbooks ? bookGrid : (feedState.listView ? recipeList : recipeGrid))

    objectName: "communityScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CommunityScreenState {
        id: feedState

        services: page.services
        onSearchTextReset: text => {
            narrowSearch.text = text;
            wideSearch.text = text;
        }
    }

    function openFilters() {
        return page.Responsive.showAdaptiveSheet(filterSheet, {});
    }

    // Every edit of either search field; both show the one text.
    function searchEdited(text) {
        if (narrowSearch.text !== text)
            narrowSearch.text = text;
        if (wideSearch.text !== text)
            wideSearch.text = text;
        feedState.searchEdited(text);
    }

    // The pull's load, answered once the first page has come.
    property var refreshDone: null

    function refreshFeed() {
        return new Promise(resolve => {
            page.refreshDone = resolve;
            feedState.load();
        });
    }

    Connections {
        target: feedState

        function onChanged() {
            if (!feedState.loading && page.refreshDone) {
                const done = page.refreshDone;
                page.refreshDone = null;
                done();
            }
        }
    }

    function reportScroll(view) {
        const offset = view.contentY - view.originY;
        const extent = Math.max(0, view.contentHeight + view.topMargin + view.bottomMargin - view.height);
        feedState.scrolled(offset, extent, page.windowWidth);
    }

    Component {
        id: filterSheet

        CommunityFilterSheet {
            screen: feedState
        }
    }

    // The preview sheet of a feed recipe, which the feed's ways out ask for; its save saves at once
    // into the one cookbook the user may add to, else it closes and the cookbook chooser opens.
    function openPreview(item) {
        previewState.item = item;
        return page.Responsive.showAdaptiveSheet(previewSheet, {
            "backgroundColor": page.colors.scheme.surfaceContainerLow,
            "shape": 20,
            "desktopMaxWidth": 520,
            "desktopMaxHeight": 760
        });
    }

    QtObject {
        id: previewState

        // The feed record the sheet shows.
        property var item: null
    }

    Connections {
        target: page.services

        function onRecipePreviewRequested(item) {
            page.openPreview(item);
        }
        // After the preview sheet that asked has closed.
        function onSaveChooserRequested(recipe, publicationId, title) {
            Qt.callLater(saveChooser.openFor, recipe, publicationId, title); // qmllint disable type
        }
        function onPublishChooserRequested() {
            publishChooser.open();
        }
    }

    CommunitySaveChooserSheet {
        id: saveChooser

        services: page.services
    }

    // The publish buttons' chooser of a cookbook or a single recipe.
    CommunityPublishChooser {
        id: publishChooser

        objectName: "publishChooserHost"
        services: page.services
        feed: feedState
    }

    Component {
        id: previewSheet

        CommunityRecipePreviewSheet {
            id: preview

            item: previewState.item
            alreadySaved: feedState.isSaved(preview.view.recipeId)
            services: page.widgetServices
            onFullRecipeRequested: page.services.openRecipeLoader(preview.view.publicationId, preview.item, 0)
            onCookbookRequested: feedState.openPublication(preview.view.publicationId)
            onSaveRequested: {
                if (!page.services.saveOrChoose(preview.item, preview.view.publicationId, page))
                    preview.Sheet.close();
            }

            Connections {
                target: page.services

                function onRecipeSaveFinished(publicationId, recipeId, saved) {
                    if (publicationId === preview.view.publicationId && recipeId === preview.view.recipeId)
                        preview.saveEnded(saved);
                }
            }
        }
    }

    Item {
        id: column

        x: Math.max(0, (page.width - column.width) / 2)
        width: Math.min(page.width, 1800)
        height: page.height

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            CommunityWideHeader {
                Layout.fillWidth: true
                visible: page.wide
                feed: feedState
                onFiltersRequested: page.openFilters()
            }

            // The wide filter row: search, mode and order, wrapping when the window is too narrow.
            Flow {
                objectName: "wideFilterRow"
                Layout.fillWidth: true
                Layout.leftMargin: 28
                Layout.rightMargin: 20
                Layout.bottomMargin: 8
                visible: page.wide
                spacing: 12

                ToolbarSearchField {
                    id: wideSearch

                    objectName: "wideSearch"
                    width: 320
                    placeholderText: L10n.communitySearchHint
                    onEdited: text => page.searchEdited(text)
                    onSubmitted: text => feedState.submitSearch(text)
                }
                TouchSegmented {
                    objectName: "wideModeSwitch"
                    selectedValue: feedState.cookbooks ? "cookbooks" : "recipes"
                    segments: [
                        TouchSegment {
                            value: "recipes"
                            label: L10n.recipesTitle
                            icon: "restaurant_menu"
                        },
                        TouchSegment {
                            value: "cookbooks"
                            label: L10n.communityBrowseCookbooks
                            icon: "menu_book"
                        }
                    ]
                    onActivated: value => feedState.chooseMode(value === "cookbooks")
                }
                Repeater {
                    model: page.sortChips

                    delegate: CommunitySortChip {
                        required property var modelData

                        wide: true
                        label: modelData.label
                        sortKey: modelData.key
                        currentKey: feedState.sort
                        onChosen: key => feedState.chooseSort(key)
                    }
                }
            }

            // The app bar below 900.
            RowLayout {
                objectName: "communityAppBar"
                Layout.fillWidth: true
                // The title fills the bar's height, which would otherwise make the bar take the feed's.
                Layout.fillHeight: false
                Layout.preferredHeight: 56
                Layout.maximumHeight: 56
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                visible: !page.wide
                spacing: 4

                AbstractButton {
                    objectName: "communityTitle"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onClicked: feedState.titleTapped()

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.navCommunity
                            textFormat: Text.PlainText
                            font.family: page.colors.typography.titleLarge.family
                            font.pointSize: page.colors.typography.titleLarge.pointSize
                            font.weight: Font.Bold
                            color: page.colors.text
                        }
                        Rectangle {
                            objectName: "pendingPill"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: feedState.moderator && feedState.pendingReviewCount > 0
                            width: pillText.implicitWidth + 12
                            height: 20
                            radius: 10
                            color: page.colors.error

                            Text {
                                id: pillText

                                anchors.centerIn: parent
                                text: feedState.pendingReviewCount
                                font.pixelSize: 11
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                }
                Button {
                    objectName: "appBarPublish"
                    visible: page.rail && feedState.publishAvailable
                    highlighted: true
                    icon.name: "publish"
                    text: L10n.communityPublish
                    onClicked: feedState.openPublish()
                }
                Item {
                    implicitWidth: filterButton.implicitWidth
                    implicitHeight: filterButton.implicitHeight

                    ToolbarIconButton {
                        id: filterButton

                        objectName: "filterButton"
                        icon: "sell"
                        tooltip: L10n.tagsTitle
                        boxSize: 40
                        iconSize: 22
                        selected: feedState.activeFilterCount > 0
                        onClicked: page.openFilters()
                    }
                    Rectangle {
                        objectName: "filterBadge"
                        visible: feedState.activeFilterCount > 0
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: 16
                        height: 16
                        radius: 8
                        color: page.colors.primary

                        Text {
                            anchors.centerIn: parent
                            text: feedState.activeFilterCount
                            font.pixelSize: 10
                            font.weight: Font.Bold
                            color: page.colors.onPrimary
                        }
                    }
                }
                ToolbarIconButton {
                    objectName: "viewToggle"
                    icon: feedState.listView ? "grid_view" : "view_list"
                    tooltip: feedState.listView ? L10n.communityGridView : L10n.communityListView
                    boxSize: 40
                    iconSize: 22
                    onClicked: feedState.toggleViewMode()
                }
                ToolbarIconButton {
                    objectName: "myPublications"
                    visible: feedState.myPublicationsAvailable
                    icon: "upload"
                    tooltip: L10n.communityMyPublications
                    boxSize: 40
                    iconSize: 22
                    onClicked: feedState.openMyPublications()
                }
            }

            TouchSearchField {
                id: narrowSearch

                objectName: "narrowSearch"
                Layout.fillWidth: !page.rail
                Layout.preferredWidth: page.rail ? Math.min(480, column.width - 32) : -1
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                visible: !page.wide
                placeholderText: L10n.communitySearchHint
                onEdited: text => page.searchEdited(text)
                onSubmitted: text => feedState.submitSearch(text)
            }

            TouchSegmented {
                objectName: "modeSwitch"
                Layout.leftMargin: 16
                Layout.bottomMargin: 8
                visible: !page.wide
                selectedValue: feedState.cookbooks ? "cookbooks" : "recipes"
                segments: [
                    TouchSegment {
                        value: "recipes"
                        label: L10n.recipesTitle
                        icon: "restaurant_menu"
                    },
                    TouchSegment {
                        value: "cookbooks"
                        label: L10n.communityBrowseCookbooks
                        icon: "menu_book"
                    }
                ]
                onActivated: value => feedState.chooseMode(value === "cookbooks")
            }

            // The creators the user follows, in every layout; it takes no room while it shows nothing.
            // Its chips open the creators' pages: without them the rail loads nothing and takes no room.
            CreatorsYouFollowRail {
                objectName: "creatorsRail"
                services: feedState.creatorsAvailable ? page.widgetServices : null
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                onCreatorTapped: id => feedState.openCreator(id)
            }

            Flickable {
                objectName: "sortChips"
                Layout.fillWidth: true
                Layout.preferredHeight: sortRow.implicitHeight
                Layout.bottomMargin: 8
                visible: !page.wide
                contentWidth: sortRow.implicitWidth + 32
                flickableDirection: Flickable.HorizontalFlick
                clip: true

                Row {
                    id: sortRow

                    x: 16
                    spacing: 8

                    Repeater {
                        model: page.sortChips

                        delegate: CommunitySortChip {
                            required property var modelData

                            label: modelData.label
                            sortKey: modelData.key
                            currentKey: feedState.sort
                            onChosen: key => feedState.chooseSort(key)
                        }
                    }
                }
            }

            Flow {
                objectName: "activeFilters"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                visible: feedState.activeFilterCount > 0
                spacing: 6

                Repeater {
                    model: feedState.activeFilters

                    delegate: CommunityActiveFilterChip {
                        required property var modelData

                        objectName: "activeFilter_" + (modelData.kind === "photos" ? "photos" : modelData.tag)
                        label: modelData.kind === "photos" ? L10n.communityHasImages : modelData.label
                        icon: modelData.kind === "photos" ? "image" : ""
                        onRemoved: modelData.kind === "photos" ? feedState.removePhotosOnly() : feedState.removeTag(modelData.tag)
                    }
                }
            }

            Item {
                id: feedArea

                objectName: "feedArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                readonly property real innerWidth: Math.max(0, feedArea.width - 32)
                readonly property real cellWidth: feedArea.innerWidth / page.columns

                AppRefreshIndicator {
                    objectName: "feedRefresher"
                    anchors.fill: parent
                    wraps: false
                    flickable: page.currentView
                    refresh: () => page.refreshFeed()
                }

                GridView {
                    id: recipeGrid

                    objectName: "recipeGrid"
                    x: 16
                    width: feedArea.innerWidth
                    height: feedArea.height
                    visible: page.currentView === recipeGrid
                    topMargin: 14
                    bottomMargin: 104
                    cellWidth: feedArea.cellWidth
                    // The card's photo at 3:2 over its title, qualifier and meta line.
                    cellHeight: Math.round((feedArea.cellWidth - 12) / 1.5) + 104 + 16
                    reuseItems: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: recipeGrid.visible ? feedState.recipes : null
                    onContentYChanged: page.reportScroll(recipeGrid)
                    footer: feedFooter

                    delegate: Item {
                        id: recipeCell

                        required property var item
                        required property bool saved
                        required property int index

                        width: recipeGrid.cellWidth
                        height: recipeGrid.cellHeight

                        CommunityFeedCard {
                            objectName: "recipeCard" + recipeCell.index
                            width: recipeCell.width - 12
                            height: Math.min(implicitHeight, recipeCell.height - 16)
                            clip: true
                            item: recipeCell.item
                            saved: recipeCell.saved
                            compact: true
                            services: page.widgetServices
                            onTapped: feedState.openRecipe(recipeCell.index)
                            onSaveTapped: feedState.saveRecipe(recipeCell.index)
                            onBylineTapped: feedState.openRecipePublication(recipeCell.index)
                        }
                    }
                }

                ListView {
                    id: recipeList

                    objectName: "recipeList"
                    x: 16
                    width: feedArea.innerWidth
                    height: feedArea.height
                    visible: page.currentView === recipeList
                    topMargin: 14
                    bottomMargin: 104
                    spacing: 20
                    reuseItems: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: recipeList.visible ? feedState.recipes : null
                    onContentYChanged: page.reportScroll(recipeList)
                    footer: feedFooter

                    delegate: CommunityFeedCard {
                        required property int index

                        objectName: "recipeRow" + index
                        width: recipeList.width
                        compact: false
                        services: page.widgetServices
                        onTapped: feedState.openRecipe(index)
                        onSaveTapped: feedState.saveRecipe(index)
                        onBylineTapped: feedState.openRecipePublication(index)
                    }
                }

                GridView {
                    id: bookGrid

                    objectName: "cookbookGrid"
                    x: 16
                    width: feedArea.innerWidth
                    height: feedArea.height
                    visible: page.currentView === bookGrid
                    topMargin: 14
                    bottomMargin: 104
                    cellWidth: feedArea.cellWidth
                    // The cover at 4:3 over the title, byline and counts.
                    cellHeight: Math.round((feedArea.cellWidth - 12) * 0.75) + 96 + 12
                    reuseItems: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: bookGrid.visible ? feedState.publications : null
                    onContentYChanged: page.reportScroll(bookGrid)
                    footer: feedFooter

                    delegate: Item {
                        id: bookCell

                        required property var item
                        required property string itemId
                        required property int index

                        width: bookGrid.cellWidth
                        height: bookGrid.cellHeight

                        CommunityCookbookCard {
                            objectName: "cookbookCard" + bookCell.index
                            width: bookCell.width - 12
                            height: Math.min(implicitHeight, bookCell.height - 12)
                            clip: true
                            item: bookCell.item
                            services: page.widgetServices
                            onTapped: feedState.openPublication(bookCell.itemId)
                        }
                    }
                }

                CommunityFeedStates {
                    id: feedStates

                    objectName: "feedStates"
                    anchors.fill: parent
                    visible: page.currentView === feedStates
                    feed: feedState
                }

                // A fast horizontal swipe over the feed switches the mode, below 900 only.
                DragHandler {
                    objectName: "feedSwipe"
                    target: null
                    enabled: !page.wide
                    yAxis.enabled: false
                    onActiveChanged: {
                        if (!active)
                            feedState.swipeEnded(centroid.velocity.x, page.windowWidth);
                    }
                }
            }
        }
    }

    // The feed's last row while a page loads or after a failed one.
    Component {
        id: feedFooter

        Item {
            width: feedArea.innerWidth
            height: feedState.footer === CommunityScreenState.NoFooter ? 0 : 72
            visible: feedState.footer !== CommunityScreenState.NoFooter

            BusyIndicator {
                objectName: "feedFooterSpinner"
                anchors.centerIn: parent
                visible: feedState.footer === CommunityScreenState.FooterSpinner
                running: visible
            }
            Row {
                objectName: "feedFooterFailed"
                anchors.centerIn: parent
                visible: feedState.footer === CommunityScreenState.FooterFailed
                spacing: 12

                Label {
                    objectName: "feedFooterText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.communityFeedLoadMoreFailed
                    textFormat: Text.PlainText
                    color: page.colors.textSecondary
                }
                Button {
                    objectName: "feedFooterRetry"
                    icon.name: "refresh"
                    text: L10n.actionRetry
                    onClicked: feedState.loadMore()
                }
            }
        }
    }

    // The sort chips in their order.
    readonly property var sortChips: [
        { "key": "recent", "label": L10n.communitySortRecent },
        { "key": "popular", "label": L10n.communitySortPopular },
        { "key": "downloads", "label": L10n.communitySortMostDownloaded },
        { "key": "top_rated", "label": L10n.communitySortTopRated }
    ]

    AccentFab {
        id: fab

        objectName: "publishFab"
        visible: !page.rail && page.location === "/community" && feedState.publishAvailable
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: page.height - fab.height - 16 + (feedState.publishButtonShown ? 0 : fab.height * 2)
        opacity: feedState.publishButtonShown ? 1 : 0
        icon: "publish"
        label: L10n.communityPublish
        extended: true
        onClicked: feedState.openPublish()

        Behavior on y {
            NumberAnimation {
                duration: 200
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }

    // The moderation page: pushed over the feed on the feed's own stack, as a full page without a route
    // of its own, so that no link opens it. When it closes the pill asks for the count again.
    readonly property StackView moderationPages: moderationStack

    function openModeration() {
        if (moderationStack.depth === 1)
            moderationStack.push(moderationPage);
    }
    function closeModeration() {
        if (moderationStack.depth > 1) {
            moderationStack.pop();
            feedState.moderationClosed();
        }
    }

    Connections {
        target: page.services

        function onModerationRequested() {
            page.openModeration();
        }
    }

    Component {
        id: moderationPage

        AdminModerationScreen {
            services: page.services
            onCloseRequested: page.closeModeration()
        }
    }

    StackView {
        id: moderationStack

        objectName: "moderationStack"
        anchors.fill: parent
        visible: moderationStack.depth > 1 || moderationStack.busy
        initialItem: Item {}
    }
}
