import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The recipes of one cookbook, optionally of one course or category, in three layouts. Below 900 of
// window width: the title bar with the view-size menu, the search, tags and sort row, the list as rows
// (small) or cards (medium, large) under pull-to-refresh, and the floating "Add Recipe". From 900: the
// page header with the selected cookbook's name, the toolbar with the grid and list switch, and the
// list. With a recipe open and room for two panes: the list as rows beside the embedded recipe screen.
// The list lies in the focus area "recipeListNav", whose keys the view handles: the cursor's keys from
// 900, the paging keys alone below. The view (RecipeListView) holds the state and the actions; this
// file lays them out.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property LibraryLists library: App.library
    property RecipeScreenServices services: App.recipeScreens
    // The neighbours instead of the services' own; tests give recording ones.
    property RecipeNeighbourSet neighbours: null
    property AppRouter router: App.router
    property ShellState shell: App.shell

    readonly property RecipeListView view: listView
    readonly property RecipeListScreenModel recipes: listView.model
    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property bool rail: screen.Responsive.useNavRail
    readonly property bool wideContent: screen.Responsive.contentWidth >= 900
    readonly property bool twoPane: screen.wide && screen.Responsive.useTwoPane && listView.openRecipeId !== ""
    // "narrow", "desktop" or "twoPane".
    readonly property string layoutName: screen.twoPane ? "twoPane" : screen.wide ? "desktop" : "narrow"
    // The search text as typed, shared by the fields of every layout.
    readonly property string searchText: _private.searchText
    readonly property bool loading: screen.recipes === null || screen.recipes.loading
    readonly property bool failed: screen.recipes !== null && screen.recipes.failed
    readonly property bool empty: !screen.loading && !screen.failed && screen.recipes.count === 0
    readonly property int tagCount: screen.recipes ? screen.recipes.selectedTagIds.length : 0
    // The question's sheet or dialog while it is open, else null.
    readonly property QtObject promptSheet: _private.promptSheet

    function argument(name: string): string {
        const value = screen.routeArguments ? screen.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }
    function setSearch(text: string) {
        _private.searchText = text;
        if (screen.recipes)
            screen.recipes.searchText = text;
    }
    function showTagSheet() {
        _private.promptSheet = screen.Responsive.showAdaptiveSheet(tagSheet);
        if (_private.promptSheet !== null) {
            _private.promptSheet.finished.connect(() => { // qmllint disable type
                // The screen may have gone while its sheet was closing.
                if (_private)
                    _private.promptSheet = null;
            });
        }
    }
    function showSortMenu(anchor: Item) {
        sortMenu.openBelow(anchor);
    }
    function showViewSizeMenu(anchor: Item) {
        viewSizeMenu.openBelow(anchor);
    }
    function focusList() {
        navArea.forceActiveFocus();
    }
    // A key for the list: on the desktop the focus area's keys, which move the cursor; in the narrow
    // layout, without a cursor, the paging keys turn the pages of the list or grid shown.
    function listKey(event: KeyEvent): bool {
        if (screen.wide)
            return listView.handleKey(event.key, event.modifiers);
        return listView.scrollKey(event.key, listView.viewSize === 0 ? narrowRows.firstShown() : narrowGrid.firstShown());
    }

    // The grid shown tells the view its page, as the rows do for themselves. A hidden grid says nothing:
    // its page of no cards is not the view's.
    function tellPage(grid: RecipeCardGrid) {
        if (grid.visible)
            listView.pageSize = grid.pageSize;
    }
    // And its first card shown, from which a search puts its recipes in place of the cards shown.
    function tellShown(grid: RecipeCardGrid) {
        if (grid.visible && screen.recipes)
            screen.recipes.firstShownRow = grid.shownFrom;
    }

    // The paging keys page through the list from anywhere on the screen: Page Up and Page Down typed
    // in a search field through the recipes it found (the field keeps Home and End for its text).
    Keys.onPressed: event => {
        if (listView.isPagingKey(event.key))
            event.accepted = screen.listKey(event);
    }

    background: Rectangle {
        color: screen.colors.background
    }

    RecipeListView {
        id: listView

        library: screen.library
        services: screen.services
        neighbours: screen.neighbours
        shell: screen.shell
        router: screen.router
        selectionBar: selectionBarComponent
        cookbookId: screen.argument("cookbookId")
        courseId: screen.argument("courseId")
        categoryId: screen.argument("categoryId")
        title: screen.argument("title")
        titleKey: screen.argument("titleKey")
        twoPane: screen.wide && screen.Responsive.useTwoPane
        shown: screen.StackView.view === null || screen.StackView.status !== StackView.Inactive
        onNewRecipeRequested: cookbookId => App.importSheets.showNewRecipeDialog(cookbookId)
        onFocusRequested: screen.focusList()
        onPromptRequested: (kind, data) => screen.showPrompt(kind, data)
        onPromptWithdrawn: {
            if (_private.promptSheet !== null)
                _private.promptSheet.close(); // qmllint disable type
        }
    }

    QtObject {
        id: _private

        property string searchText
        property QtObject promptSheet: null
        property string promptKind
        property var promptData: ({})
    }

    function showPrompt(kind: string, data: var) {
        _private.promptKind = kind;
        _private.promptData = data;
        let body = kind === "delete" ? deleteBody : kind === "cookbook" ? cookbookSheet : tileSheet;
        const shown = screen.Responsive.showAdaptiveSheet(body, kind === "cookbook" ? { "constraints": { "maxHeight": screen.Responsive.height * 0.6 } } : {});
        if (shown === null) {
            listView.dismissPrompt();
            return;
        }
        _private.promptSheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            // The screen may have gone while its sheet was closing.
            if (!_private)
                return;
            _private.promptSheet = null;
            if (result === undefined || result === null)
                listView.dismissPrompt();
            else
                listView.answerPrompt(result);
        });
    }

    ChoiceMenu {
        id: sortMenu

        choices: listView.sortEntries
        current: screen.recipes ? screen.recipes.sortMode : 0
        onChosen: value => {
            screen.recipes.sortMode = value;
            // The keys go back to the list the choice was for, not to the menu's button or the closing
            // menu, which would swallow the next key while its exit transition runs.
            screen.focusList();
        }
    }
    ChoiceMenu {
        id: viewSizeMenu

        choices: listView.viewSizeEntries
        current: listView.viewSize
        onChosen: value => {
            listView.viewSize = value;
            screen.focusList();
        }
    }

    // The bar the shell shows while recipes are selected.
    Component {
        id: selectionBarComponent

        SelectionActionBar {
            model: listView.barModel // qmllint disable unqualified
        }
    }

    // Made for each card of the grids, with the card's recipe.
    Component {
        id: cardMenu

        RecipeContextEntries {
            property var recipe

            view: listView // qmllint disable unqualified
            recipeId: recipe?.recipeId ?? "" // qmllint disable unqualified
            favorite: recipe?.isFavorite ?? false // qmllint disable unqualified
        }
    }

    header: screen.twoPane ? null : screen.wide ? desktopHeader as Item : narrowHeader as Item

    // Narrow title bar: the title and the view-size menu, or while selecting the selection's title.
    ColumnLayout {
        id: narrowHeader

        objectName: "narrowHeader"
        visible: !screen.wide
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            Material.elevation: 0
            Material.background: screen.colors.background

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: listView.selecting || screen.router.canPop ? 4 : 20
                anchors.rightMargin: 4
                spacing: 0

                ToolbarIconButton {
                    objectName: "exitSelectionButton"
                    visible: listView.selecting
                    icon: "close"
                    tooltip: L10n.closeTooltip
                    onClicked: listView.exitSelection()
                }
                HeaderBackButton {
                    visible: !listView.selecting && screen.router.canPop
                    router: screen.router
                }
                TouchPageTitle {
                    objectName: "narrowTitle"
                    Layout.fillWidth: true
                    text: listView.selecting ? listView.selectionTitle : listView.pageTitle
                }
                Button {
                    id: selectAllButton

                    objectName: "selectAllButton"
                    visible: listView.selecting
                    flat: true
                    text: L10n.selectAll
                    onClicked: listView.selectAll()

                    contentItem: Text {
                        text: selectAllButton.text
                        textFormat: Text.PlainText
                        color: screen.colors.primary
                        font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                        font.weight: Font.DemiBold
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                ToolbarIconButton {
                    id: viewSizeButton

                    objectName: "viewSizeButton"
                    visible: !listView.selecting
                    icon: listView.viewSizeEntries[listView.viewSize].icon
                    tooltip: L10n.tooltipViewSize
                    onClicked: screen.showViewSizeMenu(viewSizeButton)
                }
            }
        }
        RowLayout {
            objectName: "narrowFilterRow"
            visible: !listView.selecting
            Layout.fillWidth: true
            Layout.leftMargin: screen.rail ? 24 : 16
            Layout.rightMargin: screen.rail ? 24 : 16
            Layout.bottomMargin: 8
            spacing: 8

            TouchSearchField {
                objectName: "narrowSearch"
                Layout.fillWidth: true
                placeholderText: L10n.searchHint
                text: screen.searchText
                onEdited: text => screen.setSearch(text)
            }
            TouchFieldButton {
                objectName: "narrowTagsButton"
                icon: "sell"
                tooltip: L10n.tagsTitle
                active: screen.tagCount > 0
                badgeCount: screen.tagCount
                onClicked: screen.showTagSheet()
            }
            TouchFieldButton {
                id: narrowSortButton

                objectName: "narrowSortButton"
                icon: "sort"
                tooltip: L10n.sortOrder
                active: screen.recipes !== null && screen.recipes.sortMode !== 0
                onClicked: screen.showSortMenu(narrowSortButton)
            }
        }
    }

    // Desktop header: the title, the selected cookbook's name, the toolbar and the add control.
    PageHeader {
        id: desktopHeader

        objectName: "desktopHeader"
        visible: screen.wide && !screen.twoPane
        title: listView.pageTitle
        subtitle: listView.cookbookName
        backButton: screen.router.canPop ? desktopBackButton : null
        actions: [
            RecipeListToolbar {
                objectName: "desktopToolbar"
                view: listView
                searchText: screen.searchText
                searchWidth: screen.wideContent ? 220 : 170
                showsViewSwitch: true
                onSearchEdited: text => screen.setSearch(text)
                onTagsRequested: screen.showTagSheet()
                onSortRequested: anchor => screen.showSortMenu(anchor)
            },
            Button {
                id: desktopAddButton

                objectName: "desktopAddButton"
                visible: listView.editable && screen.wideContent
                highlighted: true
                topInset: 0
                bottomInset: 0
                implicitHeight: 36
                text: L10n.shortcutNewRecipe
                Material.accent: screen.colors.primary
                onClicked: listView.addRecipe()

                contentItem: Row {
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "add"
                        size: 18
                        color: screen.colors.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: desktopAddButton.text
                        textFormat: Text.PlainText
                        color: screen.colors.onPrimary
                        font.pointSize: TextSizes.points(13.5 * screen.colors.textScale)
                        font.weight: Font.DemiBold
                    }
                }
            },
            ToolbarIconButton {
                objectName: "desktopAddIconButton"
                visible: listView.editable && !screen.wideContent
                icon: "add"
                tooltip: L10n.shortcutNewRecipe
                shortcut: "N"
                selected: true
                onClicked: listView.addRecipe()
            }
        ]

        HeaderBackButton {
            id: desktopBackButton

            visible: desktopHeader.backButton !== null
            router: screen.router
        }
    }

    // The selected cookbook's pending community update, over the list; no space without one.
    CookbookUpdateBanner {
        id: updateBanner

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        cookbookId: App.cookbookScreens.selectedCookbookId
        hasUpdate: App.cookbookScreens.selectedCookbookHasUpdate && screen.recipes !== null && screen.recipes.effectiveCookbookId === App.cookbookScreens.selectedCookbookId
        leftInset: 16
        topInset: 8
        rightInset: 16
        bottomInset: 4
    }

    // The list's focus area; its keys go to the view.
    FocusScope {
        id: navArea

        objectName: "recipeListNav"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: updateBanner.bottom
        anchors.bottom: parent.bottom
        focus: true
        activeFocusOnTab: true
        Keys.onPressed: event => event.accepted = screen.listKey(event)

        Component.onCompleted: navArea.forceActiveFocus()

        BusyIndicator {
            objectName: "loading"
            anchors.centerIn: parent
            visible: screen.loading && !screen.failed
            running: visible
        }

        Text {
            objectName: "errorText"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            visible: screen.failed
            text: L10n.somethingWentWrong(screen.recipes ? screen.recipes.errorText : "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: screen.colors.textSecondary
            font.pointSize: TextSizes.points(14 * screen.colors.textScale)
        }

        LibraryEmptyState {
            objectName: "emptyState"
            anchors.fill: parent
            visible: screen.empty && !screen.twoPane
            filtered: screen.recipes !== null && screen.recipes.filtered
            cookbookId: screen.recipes ? screen.recipes.effectiveCookbookId : ""
            onAddRecipeRequested: cookbookId => App.importSheets.showNewRecipeDialog(cookbookId)
        }

        // Narrow layout.
        Item {
            objectName: "narrowBody"
            anchors.fill: parent
            visible: !screen.wide && !screen.loading && !screen.failed && !screen.empty

            RecipeListRows {
                id: narrowRows

                objectName: "narrowRows"
                anchors.fill: parent
                visible: listView.viewSize === 0
                view: listView
                touch: true
                topMargin: 4
                bottomMargin: 104
                sideMargin: screen.rail ? 24 : 16
                scrollKey: "recipe_list_small"
            }
            RecipeCardGrid {
                id: narrowGrid

                onPageSizeChanged: screen.tellPage(narrowGrid)
                onShownFromChanged: screen.tellShown(narrowGrid)
                onVisibleChanged: {
                    screen.tellPage(narrowGrid);
                    screen.tellShown(narrowGrid);
                }
                objectName: "narrowGrid"
                anchors.fill: parent
                visible: listView.viewSize !== 0
                model: visible ? screen.recipes : null
                maxCardWidth: listView.viewSize === 2 ? 440 : screen.rail ? 230 : 250
                spacing: screen.rail ? 16 : 12
                leftMargin: screen.rail ? 24 : 16
                rightMargin: screen.rail ? 24 : 16
                topMargin: 4
                bottomMargin: 104
                scrollKey: listView.viewSize === 2 ? "recipe_grid_large" : "recipe_grid_medium"
                selectionMode: listView.selecting
                selectedIds: listView.selectedIds
                longPressEnabled: true
                contextMenu: cardMenu
                onRecipeTapped: recipe => listView.tap(recipe.recipeId)
                onRecipeLongPressed: recipe => listView.longPress(recipe.recipeId)
                onFavoriteToggled: recipe => listView.toggleFavorite(recipe.recipeId, recipe.isFavorite)
            }
            AppRefreshIndicator {
                id: refresher

                objectName: "refresher"
                anchors.fill: parent
                wraps: false
                flickable: listView.viewSize === 0 ? narrowRows.list : narrowGrid.view
            }
        }

        // A search typed far down put its recipes in the cards shown, from the first.
        Connections {
            target: screen.recipes

            function onShownRowsAtTop() {
                if (narrowGrid.visible)
                    narrowGrid.showTop();
                else if (desktopGrid.visible)
                    desktopGrid.showTop();
            }
        }
        // The grid shown shows the cards the keys lead to; the rows do the same for themselves.
        Connections {
            target: listView

            function onRevealRequested(index: int, atTop: bool) {
                if (narrowGrid.visible)
                    narrowGrid.reveal(index, atTop);
                else if (desktopGrid.visible)
                    desktopGrid.reveal(index, atTop);
            }
        }

        // Desktop layout, one pane.
        Item {
            objectName: "desktopBody"
            anchors.fill: parent
            visible: screen.wide && !screen.twoPane && !screen.loading && !screen.failed && !screen.empty

            RecipeListRows {
                objectName: "desktopRows"
                anchors.fill: parent
                visible: listView.viewSize === 0
                view: listView
                touch: false
                topMargin: 4
                bottomMargin: 96
                maxWidth: 880
                sideMargin: 20
                scrollKey: "recipe_list_desktop"
            }
            RecipeCardGrid {
                id: desktopGrid

                onPageSizeChanged: screen.tellPage(desktopGrid)
                onShownFromChanged: screen.tellShown(desktopGrid)
                onVisibleChanged: {
                    screen.tellPage(desktopGrid);
                    screen.tellShown(desktopGrid);
                }
                objectName: "desktopGrid"
                anchors.fill: parent
                visible: listView.viewSize !== 0
                model: visible ? screen.recipes : null
                maxCardWidth: 250
                spacing: 16
                leftMargin: 28
                rightMargin: 28
                topMargin: 4
                bottomMargin: 96
                scrollKey: "recipe_grid_desktop"
                selectionMode: listView.selecting
                selectedIds: listView.selectedIds
                contextMenu: cardMenu
                onRecipeTapped: recipe => listView.desktopClick(recipe.recipeId, -1)
                onFavoriteToggled: recipe => listView.toggleFavorite(recipe.recipeId, recipe.isFavorite)
            }
        }

        // Desktop layout, two panes.
        MasterDetailLayout {
            id: panes

            objectName: "recipePanes"
            anchors.fill: parent
            visible: screen.twoPane
            layoutId: "recipes"
            master: screen.twoPane ? masterPane : null
            detail: screen.twoPane ? detailPane : null
            detailKey: listView.openRecipeId
        }
    }

    Component {
        id: masterPane

        RecipeListMasterPane {
            view: listView // qmllint disable unqualified
            searchText: screen.searchText // qmllint disable unqualified
            onSearchEdited: text => screen.setSearch(text) // qmllint disable unqualified
            onTagsRequested: screen.showTagSheet() // qmllint disable unqualified
            onSortRequested: anchor => screen.showSortMenu(anchor) // qmllint disable unqualified
        }
    }

    Component {
        id: detailPane

        RecipeScreen {
            recipeId: listView.openRecipeId // qmllint disable unqualified
            embedded: true
            services: listView.services // qmllint disable unqualified
            neighbours: listView.neighbours // qmllint disable unqualified
            onClose: listView.closeRecipe() // qmllint disable unqualified
        }
    }

    AccentFab {
        objectName: "addFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: !screen.wide && !listView.selecting && listView.editable
        icon: "add"
        label: L10n.recipeAdd
        extended: true
        onClicked: listView.addRecipe()
    }

    Component {
        id: tagSheet

        RecipeListTagSheet {
            view: listView // qmllint disable unqualified
        }
    }

    Component {
        id: deleteBody

        RecipeListDeleteBody {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }

    Component {
        id: cookbookSheet

        RecipeListCookbookSheet {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }

    Component {
        id: tileSheet

        RecipeListTileSheet {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }
}
