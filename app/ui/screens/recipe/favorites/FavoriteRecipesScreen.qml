import QtQuick
import Brindlewick

// Every favourite recipe of the library, most recently changed first.
RecipeCollectionScreen {
    collection: RecipeCollectionModel.Favorites
    pageTitle: L10n.navFavorites
    wideScrollKey: "favorites_grid"
    touchScrollKey: "favorites_grid_touch"
    emptyIcon: "favorite_border"
    emptyTitle: L10n.favoritesEmpty
    emptyMessage: L10n.favoritesEmptySubtitle
    countsInHeader: true
    removesWithUndo: true
}
