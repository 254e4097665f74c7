import QtQuick
import Brindlewick

// The narrow home's first row: chips to all recipes, the favourites and the cookbooks, each with its
// count once above 0, scrolling sideways when they do not fit.
Item {
    id: chips

    required property HomeScreenModel home
    required property real inset
    property AppRouter router: App.router

    implicitHeight: 12 + 40

    Flickable {
        objectName: "homeLibraryChips"
        y: 12
        width: parent.width
        height: 40
        contentWidth: row.width + 2 * chips.inset
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row

            x: chips.inset
            spacing: 8

            MobilePillChip {
                objectName: "homeChipAllRecipes"
                iconName: "restaurant_menu"
                label: L10n.navAllRecipes
                count: chips.home.recipeCount
                onClicked: chips.router.push("/recipes")
            }
            MobilePillChip {
                objectName: "homeChipFavorites"
                iconName: "favorite_border"
                label: L10n.navFavorites
                count: chips.home.favoriteCount
                onClicked: chips.router.push("/recipes/favorites")
            }
            MobilePillChip {
                objectName: "homeChipCookbooks"
                iconName: "menu_book"
                label: L10n.navCookbooks
                count: chips.home.cookbookCount
                onClicked: chips.router.push("/cookbooks")
            }
        }
    }
}
