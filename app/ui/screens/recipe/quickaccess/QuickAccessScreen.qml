import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// Quick access, "/recipes/quick-access": today's planned recipes, the selected cookbook's pinned ones
// and its recently viewed ones, each once, with menus for the view size, the source and the order.
// From 900 of width the three views of its own; below that rows with their source's badge or the card
// grid. The model (QuickAccessModel) loads, filters and sorts; this file lays it out.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property LibraryLists library: App.library
    property AppRouter router: App.router

    readonly property QuickAccessModel items: quick
    readonly property QuickAccessState choices: quick.state
    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property bool rail: screen.Responsive.useNavRail
    readonly property bool empty: !quick.state.loading && quick.count === 0

    readonly property var viewSizeEntries: [
        { "value": LibraryEnums.ViewSize.Small, "icon": "view_list", "label": L10n.viewSizeSmall },
        { "value": LibraryEnums.ViewSize.Medium, "icon": "grid_view", "label": L10n.viewSizeMedium },
        { "value": LibraryEnums.ViewSize.Large, "icon": "view_agenda", "label": L10n.viewSizeLarge }
    ]
    readonly property var filterEntries: [
        { "value": LibraryEnums.QuickAccessFilter.All, "icon": "apps", "label": L10n.all },
        { "value": LibraryEnums.QuickAccessFilter.MealPlan, "icon": "today", "label": L10n.mealPlanButton },
        { "value": LibraryEnums.QuickAccessFilter.Pinned, "icon": "push_pin", "label": L10n.recipeListPinned },
        { "value": LibraryEnums.QuickAccessFilter.Recent, "icon": "history", "label": L10n.paletteSectionRecent }
    ]
    readonly property var sortEntries: [
        { "value": LibraryEnums.QuickAccessSortMode.Priority, "icon": "low_priority", "label": "Priority" },
        { "value": LibraryEnums.QuickAccessSortMode.AToZ, "icon": "arrow_downward", "label": L10n.sortAToZ },
        { "value": LibraryEnums.QuickAccessSortMode.ZToA, "icon": "arrow_upward", "label": L10n.sortZToA },
        { "value": LibraryEnums.QuickAccessSortMode.Newest, "icon": "new_releases", "label": L10n.sortNewest },
        { "value": LibraryEnums.QuickAccessSortMode.Oldest, "icon": "history", "label": L10n.sortOldest }
    ]

    function open(location: string) {
        screen.router.push(location);
    }
    // The badge of a narrow card or row: the planner's for a planned recipe, the pin's for a pinned one.
    function badgeOf(source: int): var {
        if (source === LibraryEnums.ItemSource.MealPlan)
            return { "icon": "calendar_today", "label": L10n.navPlanner, "color": screen.colors.primary };
        if (source === LibraryEnums.ItemSource.Pinned)
            return { "icon": "push_pin", "label": L10n.recipeListPinned, "color": screen.colors.primary };
        return null;
    }

    background: Rectangle {
        color: screen.colors.background
    }

    QuickAccessModel {
        id: quick

        library: screen.library
    }

    ChoiceMenu {
        id: viewSizeMenu

        choices: screen.viewSizeEntries
        current: quick.state.viewSize
        onChosen: value => quick.state.viewSize = value
    }
    ChoiceMenu {
        id: filterMenu

        choices: screen.filterEntries
        current: quick.state.filter
        onChosen: value => quick.state.filter = value
    }
    ChoiceMenu {
        id: sortMenu

        choices: screen.sortEntries
        current: quick.state.sort
        onChosen: value => quick.state.sort = value
    }

    header: ToolBar {
        objectName: "titleBar"
        implicitHeight: 56
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router.canPop ? 4 : 20
            anchors.rightMargin: 8
            spacing: 0

            HeaderBackButton {
                visible: screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                objectName: "touchTitle"
                Layout.fillWidth: true
                visible: !screen.wide
                text: L10n.settingsQuickAccess
            }
            Text {
                objectName: "wideTitle"
                Layout.fillWidth: true
                visible: screen.wide
                text: L10n.settingsQuickAccess
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font.pointSize: TextSizes.points(22 * screen.colors.textScale)
                font.weight: Font.DemiBold
            }
            ToolbarIconButton {
                id: viewSizeButton

                objectName: "viewSizeButton"
                icon: screen.viewSizeEntries[quick.state.viewSize].icon
                tooltip: L10n.tooltipViewSize
                onClicked: viewSizeMenu.openBelow(viewSizeButton)
            }
            ToolbarIconButton {
                id: filterButton

                objectName: "filterButton"
                icon: "filter_list"
                tooltip: L10n.searchFilters
                selected: quick.state.filter !== LibraryEnums.QuickAccessFilter.All
                onClicked: filterMenu.openBelow(filterButton)
            }
            ToolbarIconButton {
                id: sortButton

                objectName: "sortButton"
                icon: "sort"
                tooltip: L10n.sortOrder
                onClicked: sortMenu.openBelow(sortButton)
            }
        }
    }

    BusyIndicator {
        objectName: "loading"
        anchors.centerIn: parent
        visible: quick.state.loading
        running: visible
    }

    QuickAccessEmptyState {
        objectName: "emptyState"
        anchors.fill: parent
        visible: screen.empty
        filter: quick.state.filter
    }

    Item {
        objectName: "wideBody"
        anchors.fill: parent
        visible: screen.wide && !quick.state.loading && !screen.empty

        QuickAccessCompactList {
            objectName: "compactList"
            anchors.fill: parent
            visible: quick.state.viewSize === LibraryEnums.ViewSize.Small
            model: visible ? quick : null
            onRecipeOpened: location => screen.open(location)
        }
        QuickAccessPhotoGrid {
            objectName: "photoGrid"
            anchors.fill: parent
            visible: quick.state.viewSize === LibraryEnums.ViewSize.Medium
            model: visible ? quick : null
            onRecipeOpened: location => screen.open(location)
        }
        QuickAccessLargeCards {
            objectName: "largeCards"
            anchors.fill: parent
            visible: quick.state.viewSize === LibraryEnums.ViewSize.Large
            model: visible ? quick : null
            onRecipeOpened: location => screen.open(location)
        }
    }

    Item {
        objectName: "narrowBody"
        anchors.fill: parent
        visible: !screen.wide && !quick.state.loading && !screen.empty

        ListView {
            id: rows

            objectName: "narrowRows"
            anchors.fill: parent
            visible: quick.state.viewSize === LibraryEnums.ViewSize.Small
            model: visible ? quick : null
            topMargin: 4
            bottomMargin: 104
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: RecipeListRow {
                id: row

                required property var model

                readonly property int source: row.model.source ?? LibraryEnums.ItemSource.Recent

                objectName: "quickRow"
                x: screen.rail ? 24 : 16 // qmllint disable unqualified
                width: rows.width - 2 * x // qmllint disable unqualified
                recipeId: row.model.recipeId ?? ""
                title: row.model.title ?? ""
                servings: row.model.servings
                prepTimeMinutes: row.model.prepTimeMinutes
                cookTimeMinutes: row.model.cookTimeMinutes
                imagePath: row.model.imagePath ?? ""
                courseId: row.model.courseId ?? ""
                categoryId: row.model.categoryId ?? ""
                isFavorite: row.model.isFavorite ?? false
                trailing: row.source === LibraryEnums.ItemSource.MealPlan ? planBadge : row.source === LibraryEnums.ItemSource.Pinned ? pinBadge : null // qmllint disable unqualified
                onTapped: screen.open("/recipe/" + encodeURIComponent(row.recipeId)) // qmllint disable unqualified
            }
        }
        RecipeCardGrid {
            objectName: "narrowGrid"
            anchors.fill: parent
            visible: quick.state.viewSize !== LibraryEnums.ViewSize.Small
            model: visible ? quick : null
            maxCardWidth: quick.state.viewSize === LibraryEnums.ViewSize.Large ? 440 : screen.rail ? 230 : 250
            spacing: screen.rail ? 16 : 12
            leftMargin: screen.rail ? 24 : 16
            rightMargin: screen.rail ? 24 : 16
            topMargin: 4
            bottomMargin: 104
            scrollKey: quick.state.viewSize === LibraryEnums.ViewSize.Large ? "quick_access_large" : "quick_access_grid"
            badgeFor: recipe => screen.badgeOf(recipe.source ?? LibraryEnums.ItemSource.Recent)
            onRecipeTapped: recipe => screen.open("/recipe/" + encodeURIComponent(recipe.recipeId))
            onFavoriteToggled: recipe => quick.toggleFavorite(recipe.recipeId, recipe.isFavorite)
        }
    }

    Component {
        id: planBadge

        RecipeCardBadge {
            objectName: "planBadge"
            iconName: "calendar_today"
            label: L10n.navPlanner
        }
    }
    Component {
        id: pinBadge

        RecipeCardBadge {
            objectName: "pinBadge"
            iconName: "push_pin"
            label: L10n.recipeListPinned
        }
    }
}
