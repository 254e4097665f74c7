pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A row of recipe cards on the desktop home (jump back in, favourites): as many 4:3 cards as the width
// holds, bottom-aligned 16 apart, under the section's title, whose "See all" shows only when the list
// holds more recipes than the row. A card opens its recipe; its heart flips the favourite flag.
// Without recipes the row takes no space.
Column {
    id: row

    required property string title
    required property HomeRecipeRowModel recipes
    // The content width W of the home's body.
    required property real contentWidth
    // The page's model, through which the heart writes.
    required property HomeScreenModel home
    property AppRouter router: App.router

    readonly property int cards: HomeLayout.recipeCardCount(row.contentWidth)
    readonly property real cardWidth: HomeLayout.recipeCardWidth(row.contentWidth)
    readonly property real cardHeight: HomeLayout.recipeCardHeight(row.cardWidth)
    readonly property bool seesAll: HomeLayout.recipeRowSeesAll(row.contentWidth, row.recipes.total)

    signal seeAllTriggered

    visible: row.recipes.count > 0
    width: row.contentWidth

    HomeSectionTitle {
        objectName: "recipeRowTitle"
        width: row.width
        text: row.title
        hasAction: row.seesAll
        onActionTriggered: row.seeAllTriggered()
    }
    Row {
        objectName: "recipeRowCards"
        height: row.cardHeight + 4
        spacing: 16

        Repeater {
            model: row.recipes

            RecipeGridCard {
                id: card

                required property int index
                required servings
                required prepTimeMinutes
                required cookTimeMinutes
                required imagePath
                required courseId
                required categoryId
                required isFavorite

                objectName: "homeRecipeCard"
                visible: card.index < row.cards
                // Bottom-aligned in the row, which is 4 higher than the cards.
                y: 4
                width: row.cardWidth
                height: row.cardHeight
                onTapped: row.router.push("/recipe/" + encodeURIComponent(card.recipeId))
                onFavoriteToggled: row.home.toggleFavorite(card.recipeId, card.isFavorite)
            }
        }
    }
}
