import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A screen that shows one of the library's recipe lists as a grid of recipe cards: the favourites or
// the recently viewed recipes. From 900 of window width a page header over the grid, below it an app
// bar with a search button. A card opens its recipe; its heart sets the favourite flag the other way,
// except on the touch favourites, where it takes the card away and offers to undo for 4 s.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    required property int collection
    required property string pageTitle
    // The grids' scroll position keys, wide and touch.
    required property string wideScrollKey
    required property string touchScrollKey
    required property string emptyIcon
    required property string emptyTitle
    required property string emptyMessage
    // The wide header's subtitle is the number of recipes.
    property bool countsInHeader: false
    // The touch favourites take a card away at once and offer to undo.
    property bool removesWithUndo: false
    property LibraryLists library: App.library
    property AppRouter router: App.router

    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property bool rail: screen.Responsive.useNavRail
    readonly property real side: screen.rail ? 24 : 16
    readonly property RecipeCollectionModel recipes: recipeRows
    readonly property bool showsError: !screen.wide && screen.recipes.failed && screen.recipes.count === 0

    background: Rectangle {
        color: App.appearance.background
    }

    RecipeCollectionModel {
        id: recipeRows

        library: screen.library
        collection: screen.collection
        onWriteFailed: message => App.snackbar.error(L10n.somethingWentWrong(message))
    }

    header: screen.wide ? wideHeader as Item : touchHeader as Item

    PageHeader {
        id: wideHeader

        objectName: "wideHeader"
        visible: screen.wide
        title: screen.pageTitle
        subtitle: screen.countsInHeader && !screen.recipes.loading ? L10n.countRecipes(screen.recipes.count) : ""
        backButton: !screen.countsInHeader && screen.router.canPop ? wideBackButton : null

        HeaderBackButton {
            id: wideBackButton

            visible: wideHeader.backButton !== null
            router: screen.router
        }
    }

    ToolBar {
        id: touchHeader

        objectName: "touchHeader"
        visible: !screen.wide
        Material.elevation: 0
        Material.background: App.appearance.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router.canPop ? 4 : 20
            anchors.rightMargin: 4
            spacing: 0

            HeaderBackButton {
                visible: screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                objectName: "touchTitle"
                Layout.fillWidth: true
                text: screen.pageTitle
            }
            ToolbarIconButton {
                objectName: "searchButton"
                icon: "search"
                tooltip: L10n.searchTitle
                onClicked: screen.router.push("/search")
            }
        }
    }

    BusyIndicator {
        objectName: "loading"
        anchors.centerIn: parent
        visible: screen.recipes.loading
        running: visible
    }

    Text {
        objectName: "errorText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        visible: screen.showsError
        text: L10n.somethingWentWrong(screen.recipes.errorText)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: App.appearance.textSecondary
        font.pointSize: TextSizes.points(14 * App.appearance.textScale)
    }

    EmptyState {
        objectName: "emptyState"
        anchors.fill: parent
        // A failed list counts as an empty one on wide windows.
        visible: !screen.recipes.loading && screen.recipes.count === 0 && !screen.showsError
        icon: screen.emptyIcon
        title: screen.emptyTitle
        message: screen.emptyMessage
    }

    RecipeCardGrid {
        id: grid

        objectName: "grid"
        anchors.fill: parent
        visible: screen.recipes.count > 0
        model: screen.recipes
        maxCardWidth: !screen.wide && screen.rail ? 230 : 250
        spacing: screen.wide || screen.rail ? 16 : 12
        leftMargin: screen.wide ? 28 : screen.side
        rightMargin: screen.wide ? 28 : screen.side
        topMargin: 4
        bottomMargin: screen.wide ? 96 : 104
        scrollKey: screen.wide ? screen.wideScrollKey : screen.touchScrollKey
        onRecipeTapped: recipe => screen.router.push("/recipe/" + recipe.recipeId)
        onFavoriteToggled: recipe => {
            // Read first: taking the card away ends the row it came from.
            const recipeId = recipe.recipeId;
            if (screen.removesWithUndo && !screen.wide) {
                undo.recipeId = recipeId;
                screen.recipes.removeFavorite(recipeId);
                undo.show(L10n.favoritesRemoved, L10n.actionUndo);
            } else {
                screen.recipes.setFavorite(recipeId, !recipe.isFavorite);
            }
        }
    }

    BottomMessageBar {
        id: undo

        // The recipe the action gives back.
        property string recipeId

        objectName: "undoSnackbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        onActed: screen.recipes.undoRemoval(undo.recipeId)
    }
}
