import QtQuick
import Brindlewick

// The recently viewed recipes of the selected cookbook, newest view first.
RecipeCollectionScreen {
    collection: RecipeCollectionModel.RecentInCookbook
    pageTitle: L10n.recentTitle
    wideScrollKey: "recent_grid"
    touchScrollKey: "recent_grid_touch"
    emptyIcon: "history"
    emptyTitle: L10n.recentEmpty
    emptyMessage: L10n.recentEmptySubtitle
}
