pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The home page below 900 pixels: one scrolling column with the header (the greeting, the cookbook
// switcher that opens the picker, the craving button, the search button), then while the recipes load
// a spinner, for an empty cookbook the empty-cookbook view, else the sections in the order the page's
// model gives, each one the user turned off left out, the edit button and room for the add button,
// which floats over the column. It is rebuilt around the page's model, which holds every query, and
// tells the model of each rebuild; its only state is whether the add button shows its label.
Rectangle {
    id: mobile

    // The page's data and rules.
    required property HomeScreenModel home
    // The selected cookbook's id, "starter" without a cookbook row.
    required property string cookbookId
    // The empty-cookbook view for the cookbook, made by the page.
    property Component emptyView: null
    property AppRouter router: App.router

    readonly property bool rail: mobile.Responsive.useNavRail
    // The content's inset on both sides.
    readonly property real inset: HomeLayout.mobileInset(mobile.width, mobile.rail)
    readonly property real cardWidth: HomeLayout.mobileCardWidth(mobile.rail)
    readonly property bool loading: mobile.home.recipesLoading && mobile.home.recipeCount === 0
    readonly property bool empty: !mobile.home.recipesLoading && mobile.home.recipeCount === 0
    // Whether the add button shows its label: near the top or after scrolling up.
    property bool addExtended: true
    readonly property Appearance colors: App.appearance
    readonly property alias scroll: scroll

    function componentFor(row: string): Component {
        switch (row) {
        case "libraryChips":
            return chipsRow;
        case "cookbookUpdates":
            return updatesRow;
        case "backupReminder":
            return backupRow;
        case "panels":
            return panelsRow;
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

    objectName: "mobileHome"
    color: mobile.colors.background
    Component.onCompleted: mobile.home.noteRebuild()
    onWidthChanged: mobile.home.noteRebuild()

    Connections {
        target: L10n

        function onLanguageChanged() {
            mobile.home.noteRebuild();
        }
    }
    Connections {
        target: mobile.home

        function onCollabRevisionChanged() {
            mobile.home.noteRebuild();
        }
    }

    Flickable {
        id: scroll

        // Where the last scroll step left the column, to tell its direction.
        property real lastY: 0

        objectName: "homeBody"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        onContentYChanged: {
            const direction = scroll.contentY < scroll.lastY ? 1 : scroll.contentY > scroll.lastY ? 2 : 0;
            scroll.lastY = scroll.contentY;
            mobile.addExtended = HomeLayout.addButtonExtended(mobile.addExtended, direction, scroll.contentY);
        }

        Column {
            id: column

            width: scroll.width

            MobileHomeHeader {
                objectName: "homeHeader"
                width: parent.width
                home: mobile.home
                router: mobile.router
                inset: mobile.inset
            }

            Item {
                width: parent.width
                height: 120 + spinner.height
                visible: mobile.loading

                BusyIndicator {
                    id: spinner

                    objectName: "homeSpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 120
                    running: mobile.loading
                    Material.accent: mobile.colors.primary
                }
            }

            Loader {
                objectName: "homeEmptyView"
                active: mobile.empty
                visible: mobile.empty
                width: parent.width
                height: active ? Math.max(420, mobile.height - y) : 0
                sourceComponent: mobile.emptyView
            }

            Repeater {
                model: mobile.loading || mobile.empty ? [] : mobile.home.mobileRows

                // Made with createObject rather than by a Loader: in this Qt a Loader cannot make a
                // component of a file whose components are bound to their creation context.
                Item {
                    id: rowSlot

                    required property string modelData
                    property Item row: null

                    objectName: "homeRow_" + rowSlot.modelData
                    width: column.width
                    // A section with nothing to show hides itself and takes no room.
                    height: rowSlot.row && rowSlot.row.visible ? rowSlot.row.height : 0
                    Component.onCompleted: {
                        const component = mobile.componentFor(rowSlot.modelData);
                        if (component)
                            rowSlot.row = component.createObject(rowSlot, {
                                    "width": Qt.binding(() => rowSlot.width)
                                });
                    }
                }
            }

            // Room for the add button below the last section.
            Item {
                width: parent.width
                height: mobile.loading || mobile.empty ? 0 : 112
            }
        }
    }

    AccentFab {
        id: addButton

        objectName: "homeAddFab"
        visible: !mobile.loading && !mobile.empty
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        icon: "add"
        label: L10n.recipeAdd
        extended: mobile.addExtended
        onClicked: App.importSheets.showNewRecipeDialog(mobile.cookbookId)
    }

    Component {
        id: chipsRow

        MobileLibraryChips {
            router: mobile.router
            home: mobile.home
            inset: mobile.inset
        }
    }
    Component {
        id: updatesRow

        CookbookUpdateBanner {
            cookbookId: mobile.cookbookId
            hasUpdate: mobile.home.cookbookHasUpdate
            leftInset: mobile.inset
            rightInset: mobile.inset
            topInset: 12
        }
    }
    Component {
        id: backupRow

        BackupReminderBanner {
            available: mobile.router !== null && mobile.router.hasBuiltPage("/settings/account")
            leftInset: mobile.inset
            rightInset: mobile.inset
            topInset: 16
        }
    }
    Component {
        id: panelsRow

        MobilePanels {
            router: mobile.router
            home: mobile.home
            inset: mobile.inset
            rail: mobile.rail
        }
    }
    Component {
        id: guidesRow

        GuidesTipCard {
            router: mobile.router
            leftInset: mobile.inset
            rightInset: mobile.inset
            topInset: 16
        }
    }
    Component {
        id: pantryRow

        Item {
            implicitHeight: pantryCard.visible ? pantryCard.implicitHeight + 16 : 0

            PantryCookingHomeCard {
                id: pantryCard

                router: mobile.router
                x: mobile.inset
                y: 16
                width: parent.width - 2 * mobile.inset
            }
        }
    }
    Component {
        id: dinnerRow

        DinnerSuggestionsSection {
            objectName: "homeDinnerIdeas"
            day: mobile.home.today
            router: mobile.router
            sideInset: mobile.inset
            cardWidth: mobile.cardWidth
            header: Qt.createComponent(Qt.resolvedUrl("MobileDinnerTitle.qml"))
        }
    }
    Component {
        id: jumpBackInRow

        MobileRecipeCarousel {
            router: mobile.router
            objectName: "homeJumpBackIn"
            home: mobile.home
            recipes: mobile.home.jumpBackIn
            title: L10n.homeJumpBackIn
            seeAllLocation: "/recipes/quick-access"
            inset: mobile.inset
            cardWidth: mobile.cardWidth
        }
    }
    Component {
        id: favoritesRow

        MobileRecipeCarousel {
            router: mobile.router
            objectName: "homeFavorites"
            home: mobile.home
            recipes: mobile.home.favorites
            title: L10n.navFavorites
            seeAllLocation: "/recipes/favorites"
            inset: mobile.inset
            cardWidth: mobile.cardWidth
        }
    }
    Component {
        id: browseRow

        MobileBrowseSection {
            router: mobile.router
            home: mobile.home
            inset: mobile.inset
        }
    }
    Component {
        id: shelfRow

        MobileCookbookShelf {
            router: mobile.router
            home: mobile.home
            inset: mobile.inset
            coverWidth: HomeLayout.mobileCoverWidth(mobile.rail)
        }
    }
    Component {
        id: editRow

        HomeEditButton {
            router: mobile.router
            allHidden: mobile.home.mobileAllHidden
        }
    }
}
