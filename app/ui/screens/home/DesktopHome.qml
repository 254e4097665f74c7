import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The home page from 900 pixels on: the greeting over the cookbook's name, recipe count and date, with
// the craving button and the add-recipe split button; below, while the cookbook's recipes load a
// spinner, for an empty cookbook the empty-cookbook view, else the sections in the order the page's
// model gives, each one the user turned off left out, and the edit button last. It is rebuilt around
// the page's model, which holds every query, and tells the model of each rebuild.
Rectangle {
    id: desktop

    // The page's data and rules.
    required property HomeScreenModel home
    // The selected cookbook's id, "starter" without a row.
    required property string cookbookId
    // The empty-cookbook view for the cookbook, made by the page.
    required property Component emptyView
    property AppRouter router: App.router

    // W: the body's width less the side margins.
    readonly property real contentWidth: HomeLayout.contentWidth(desktop.width)
    readonly property bool loading: desktop.home.recipesLoading && desktop.home.recipeCount === 0
    readonly property bool empty: !desktop.home.recipesLoading && desktop.home.recipeCount === 0
    readonly property Appearance colors: App.appearance

    function componentFor(row: string): Component {
        switch (row) {
        case "cookbookUpdates":
            return updatesRow;
        case "backupReminder":
            return backupRow;
        case "glance":
            return glanceRow;
        case "guidesTip":
            return guidesRow;
        case "whatCanIMake":
            return pantryRow;
        case "dinnerIdeas":
            return dinnerRow;
        case "jumpBackIn":
            return jumpBackInRow;
        case "favorites":
            return favoritesRow;
        case "browse":
            return browseRow;
        case "cookbookShelf":
            return shelfRow;
        case "edit":
            return editRow;
        }
        return null;
    }

    objectName: "desktopHome"
    color: desktop.colors.background
    Component.onCompleted: desktop.home.noteRebuild()
    onWidthChanged: desktop.home.noteRebuild()

    // The meal colours fall back to the theme's primary colour.
    Binding {
        target: desktop.home.week
        property: "accent"
        value: desktop.colors.primary
    }
    Connections {
        target: L10n

        function onLanguageChanged() {
            desktop.home.noteRebuild();
        }
    }
    Connections {
        target: desktop.home

        function onCollabRevisionChanged() {
            desktop.home.noteRebuild();
        }
    }

    PageHeader {
        id: header

        objectName: "homeHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        title: desktop.home.greeting
        subtitle: desktop.home.subtitle
        actions: [
            Button {
                id: cravingButton

                objectName: "homeCravingButton"
                visible: desktop.home.showCraving
                flat: true
                topInset: 0
                bottomInset: 0
                implicitHeight: 36
                text: L10n.cravingCardTitle
                Material.foreground: desktop.colors.primary
                onClicked: desktop.router.push("/craving")

                contentItem: Row {
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "auto_awesome"
                        size: 18
                        color: desktop.colors.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: cravingButton.text
                        textFormat: Text.PlainText
                        color: desktop.colors.primary
                        font.pointSize: TextSizes.points(13.5 * desktop.colors.textScale)
                        font.weight: Font.Medium
                    }
                }
            },
            AddRecipeSplitButton {
                router: desktop.router
                cookbookId: desktop.cookbookId
                newRecipeTooltip: desktop.home.newRecipeTooltip
            }
        ]
    }

    BusyIndicator {
        objectName: "homeSpinner"
        visible: desktop.loading
        running: desktop.loading
        anchors.centerIn: body
        Material.accent: desktop.colors.primary
    }
    Loader {
        objectName: "homeEmptyView"
        active: desktop.empty
        anchors.fill: body
        sourceComponent: desktop.emptyView
    }
    Flickable {
        id: body

        objectName: "homeBody"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !desktop.loading && !desktop.empty
        clip: true
        contentWidth: width
        contentHeight: rows.height + 4 + 48
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows

            objectName: "homeRows"
            x: 28
            y: 4
            width: desktop.contentWidth

            Repeater {
                model: body.visible ? desktop.home.desktopRows : []

                Loader {
                    id: rowLoader

                    required property string modelData

                    objectName: "homeRow_" + rowLoader.modelData
                    // The file has no bound components (its loaders could not make them), so the
                    // delegate reads the ids as outer context.
                    width: rows.width // qmllint disable unqualified
                    // A row with nothing to show hides itself and takes no room: a loader left to its
                    // item's size keeps the height the hidden item would have.
                    height: rowLoader.item && (rowLoader.item as Item).visible ? (rowLoader.item as Item).implicitHeight : 0
                    sourceComponent: desktop.componentFor(rowLoader.modelData) // qmllint disable unqualified
                }
            }
        }
    }

    // What the rows' loaders make: the rows read the dashboard's ids, which a loader's component may only
    // do when it is not bound to this file's context (Qt 6.4's loader cannot make a bound one).
    // qmllint disable unqualified
    Component {
        id: updatesRow

        CookbookUpdateBanner {
            cookbookId: desktop.cookbookId
            hasUpdate: desktop.home.cookbookHasUpdate
            bottomInset: 16
        }
    }
    Component {
        id: backupRow

        BackupReminderBanner {
            available: desktop.router !== null && desktop.router.hasBuiltPage("/settings/account")
            leftInset: 0
            rightInset: 0
            topInset: 0
            bottomInset: 16
        }
    }
    Component {
        id: glanceRow

        HomeGlanceCards {
            router: desktop.router
            home: desktop.home
            contentWidth: desktop.contentWidth
        }
    }
    Component {
        id: guidesRow

        GuidesTipCard {
            router: desktop.router
            leftInset: 0
            rightInset: 0
            topInset: 16
        }
    }
    Component {
        id: pantryRow

        Item {
            implicitHeight: pantryCard.implicitHeight + 16

            PantryCookingHomeCard {
                id: pantryCard

                router: desktop.router
                y: 16
                width: parent.width
            }
        }
    }
    Component {
        id: dinnerRow

        DinnerSuggestionsSection {
            objectName: "homeDinnerIdeas"
            day: desktop.home.today
            router: desktop.router
            sideInset: 0
            fitWidth: desktop.contentWidth
            cardWidth: 156
            header: Component {
                HomeSectionTitle {
                    id: dinnerTitle

                    property var shuffle: null

                    objectName: "dinnerTitle"
                    text: L10n.dinnerTitle
                    hasAction: true
                    actionLabel: L10n.dinnerShowOthers
                    onActionTriggered: {
                        const shuffle = dinnerTitle.shuffle;
                        if (shuffle)
                            shuffle();
                    }
                }
            }
        }
    }
    Component {
        id: jumpBackInRow

        HomeRecipeRow {
            objectName: "homeJumpBackIn"
            router: desktop.router
            title: L10n.homeJumpBackIn
            recipes: desktop.home.jumpBackIn
            contentWidth: desktop.contentWidth
            home: desktop.home
            onSeeAllTriggered: desktop.router.push("/recipes/quick-access")
        }
    }
    Component {
        id: favoritesRow

        HomeRecipeRow {
            objectName: "homeFavorites"
            router: desktop.router
            title: L10n.navFavorites
            recipes: desktop.home.favorites
            contentWidth: desktop.contentWidth
            home: desktop.home
            onSeeAllTriggered: desktop.router.guardedGo("/recipes/favorites")
        }
    }
    Component {
        id: browseRow

        HomeBrowseSection {
            objectName: "homeBrowse"
            router: desktop.router
            courses: desktop.home.desktopCourses
        }
    }
    Component {
        id: shelfRow

        HomeCookbookShelf {
            objectName: "homeShelf"
            router: desktop.router
            cookbooks: desktop.home.cookbooks
            home: desktop.home
            contentWidth: desktop.contentWidth
        }
    }
    Component {
        id: editRow

        HomeEditButton {
            objectName: "homeEditRow"
            router: desktop.router
            allHidden: desktop.home.desktopAllHidden
        }
    }
    // qmllint enable unqualified
}
