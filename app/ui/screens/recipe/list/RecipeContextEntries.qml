import QtQml
import Brindlewick

// The six context menu entries of one recipe of the list, in order: View, Edit, Favorite, Copy, Select
// (or "Clear selection" while the recipe is selected) and Delete. Each runs on the list's view.
QtObject {
    id: menu

    required property RecipeListView view
    required property string recipeId
    property bool favorite: false
    readonly property var selectedIds: menu.view.selectedIds
    readonly property bool selected: menu.selectedIds.indexOf(menu.recipeId) >= 0

    readonly property list<ContextMenuItem> entries: [
        ContextMenuItem {
            icon: "open_in_new"
            label: L10n.actionView
            onTriggered: menu.view.contextAction(menu.recipeId, "view")
        },
        ContextMenuItem {
            icon: "edit"
            label: L10n.actionEdit
            onTriggered: menu.view.contextAction(menu.recipeId, "edit")
        },
        ContextMenuItem {
            icon: menu.favorite ? "favorite" : "favorite_border"
            label: L10n.bulkFavorite
            onTriggered: menu.view.contextAction(menu.recipeId, "favorite")
        },
        ContextMenuItem {
            icon: "content_copy"
            label: L10n.actionCopy
            onTriggered: menu.view.contextAction(menu.recipeId, "copy")
        },
        ContextMenuItem {
            icon: "check_circle"
            label: menu.selected ? L10n.selectionClear : L10n.selectAction
            onTriggered: menu.view.contextAction(menu.recipeId, "select")
        },
        ContextMenuItem {
            icon: "delete"
            label: L10n.actionDelete
            destructive: true
            onTriggered: menu.view.contextAction(menu.recipeId, "delete")
        }
    ]
}
