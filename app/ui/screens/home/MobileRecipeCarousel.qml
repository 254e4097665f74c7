pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A sideways row of recipe cards of the narrow home under its title with "See all": at most twelve
// cards of the given width with 4:3 photos, a pinned recipe's card with the "Pinned" badge; nothing at
// all without a recipe. A card opens its recipe; its heart turns the favourite flag.
Column {
    id: carousel

    required property HomeScreenModel home
    required property HomeRecipeRowModel recipes
    required property string title
    required property string seeAllLocation
    required property real inset
    required property real cardWidth
    property AppRouter router: App.router

    visible: carousel.recipes.count > 0

    MobileSectionTitle {
        objectName: "carouselTitle"
        width: parent.width
        sideInset: carousel.inset
        text: carousel.title
        onActionTriggered: carousel.router.push(carousel.seeAllLocation)
    }

    Flickable {
        objectName: "carouselCards"
        width: parent.width
        height: HomeLayout.recipeCardHeight(carousel.cardWidth) + 4
        contentWidth: cardRow.width + 2 * carousel.inset
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: cardRow

            objectName: "carouselRow"
            x: carousel.inset
            spacing: 12

            // The first twelve of the list.
            Repeater {
                model: carousel.recipes

                Item {
                    id: slot

                    required property int index
                    required property string recipeId
                    required property string title
                    required property string imagePath
                    required property string courseId
                    required property string categoryId
                    required property var servings
                    required property var prepTimeMinutes
                    required property var cookTimeMinutes
                    required property bool isFavorite
                    required property bool pinned

                    width: carousel.cardWidth
                    height: HomeLayout.recipeCardHeight(carousel.cardWidth) + 4
                    visible: slot.index < HomeLayout.carouselLimit

                    RecipeGridCard {
                        objectName: "carouselCard"
                        y: 4
                        width: carousel.cardWidth
                        height: HomeLayout.recipeCardHeight(carousel.cardWidth)
                        recipeId: slot.recipeId
                        title: slot.title
                        imagePath: slot.imagePath
                        courseId: slot.courseId
                        categoryId: slot.categoryId
                        servings: slot.servings
                        prepTimeMinutes: slot.prepTimeMinutes
                        cookTimeMinutes: slot.cookTimeMinutes
                        isFavorite: slot.isFavorite
                        badgeIcon: slot.pinned ? "push_pin" : ""
                        badgeLabel: slot.pinned ? L10n.recipeListPinned : ""
                        onTapped: carousel.router.push("/recipe/" + encodeURIComponent(slot.recipeId))
                        onFavoriteToggled: carousel.home.toggleFavorite(slot.recipeId, slot.isFavorite)
                    }
                }
            }
        }
    }
}
