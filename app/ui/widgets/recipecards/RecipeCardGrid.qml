pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The recipes as an adaptive grid of photo cards: as many columns as keep each card no wider than
// maxCardWidth (2 to 12, or 1 when the width holds only one), the cells' size and spacing from
// RecipeGridLayout. Cards are made as they scroll into view and dropped as they leave it. The model's
// rows name the recipe's fields as roles: recipeId, title, servings, prepTimeMinutes, cookTimeMinutes,
// imagePath, courseId, categoryId and isFavorite (missing ones count as none). With a scrollKey, a grid
// made again scrolls back to where the last one under that key stood.
Item {
    id: grid

    // A list model, or an array of objects with those fields.
    property var model
    property bool selectionMode: false
    // The ids of the selected recipes.
    property var selectedIds: []
    property real maxCardWidth: 250
    property real spacing: 12
    property real leftMargin: 16
    property real rightMargin: 16
    property real topMargin: 16
    property real bottomMargin: 16
    // Called with a recipe's row; answers its context-menu entries. Null for none.
    property var contextEntriesFor: null
    // Or a component made once per card, whose recipe property follows the card's recipe and whose
    // entries property gives the entries; it goes with the card.
    property Component contextMenu: null
    // Called with a recipe's row; answers { icon, label, color } for its badge, or null for none.
    property var badgeFor: null
    property bool longPressEnabled: false
    // Under which the scroll position is kept while the program runs; empty to keep none.
    property string scrollKey
    property ServerImageUrls urls: App.serverImageUrls

    readonly property alias view: view
    readonly property alias layout: layout
    // The cards the grid shows whole: its whole rows of columns.
    readonly property int pageSize: paging.pageSize()
    // The index of the first card shown, as the grid scrolls or its cards change.
    readonly property int shownFrom: paging.shownFrom

    // Brings the card at index into view, or its row to the top, once the grid is laid out; the
    // position remembered under the key is not taken back over it.
    function reveal(index: int, atTop: bool) {
        _private.restored = true;
        paging.reveal(index, atTop);
    }
    // Brings the first card to the top at once, in the frame the grid's cards change in.
    function showTop() {
        _private.restored = true;
        view.forceLayout();
        view.contentY = view.originY - view.topMargin;
    }
    // The index of the first card shown, 0 for none.
    function firstShown(): int {
        return paging.firstShown();
    }

    // Each with the recipe's row.
    signal recipeTapped(var recipe)
    signal favoriteToggled(var recipe)
    signal recipeLongPressed(var recipe)

    RecipeGridLayout {
        id: layout

        width: grid.width
        leftMargin: grid.leftMargin
        rightMargin: grid.rightMargin
        maxCardWidth: grid.maxCardWidth
        spacing: grid.spacing
    }

    QtObject {
        id: _private

        // Whether the remembered position was taken back once the cards had their height.
        property bool restored: false
    }
    ViewPaging {
        id: paging

        view: view
    }

    GridView {
        id: view

        // One spacing wider than the cards take, so that the last column's spacing fits. The cells
        // are read from the layout's outputs only: reading one of its inputs while the grid is being
        // made runs that input's binding first, which changed the cells under the binding reading
        // them (a binding loop on cellWidth).
        x: grid.leftMargin
        width: layout.columns * (layout.cellWidth + layout.columnSpacing)
        height: grid.height
        topMargin: grid.topMargin
        bottomMargin: grid.bottomMargin
        cellWidth: layout.cellWidth + layout.columnSpacing
        cellHeight: layout.cellHeight + layout.rowSpacing
        model: grid.model
        // Qt 6.4 makes the cards beyond the view in the background; when a search shortens the list
        // while one of those is being made, the view fails to call it off ("DelegateModel::cancel:
        // index out range") and lays it out later among the new cards, doubling one and losing
        // another. Cards are made when they come into view instead. Nor are they kept for reuse: after
        // a search that found nothing, a kept card came back showing the recipe it showed before.
        cacheBuffer: 0
        reuseItems: false
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // Kept from the moment the remembered position was taken back, so that the first layout
        // does not overwrite it.
        onContentYChanged: {
            if (_private.restored)
                ScrollPositions.remember(grid.scrollKey, view.contentY - view.originY);
        }
        onContentHeightChanged: {
            if (_private.restored || grid.scrollKey === "" || view.contentHeight <= view.height)
                return;
            _private.restored = true;
            const kept = ScrollPositions.recall(grid.scrollKey);
            // After the view's first layout, which starts at the top; kept from the grid's origin, which
            // cards taken away above the ones shown move. Qt 6.4 describes Qt.callLater to qmllint as
            // a property rather than a method.
            if (kept >= 0)
                Qt.callLater(() => view.contentY = view.originY + Math.min(kept, view.contentHeight - view.height + view.bottomMargin)); // qmllint disable type
        }

        delegate: Item {
            id: cell

            required property var model
            required property int index

            // An array's element, or a list model's row with its roles.
            readonly property var recipe: cell.model.modelData !== undefined ? cell.model.modelData : cell.model
            readonly property var badge: cell.built(grid.badgeFor, null)
            readonly property var menu: menuLoader.item
            readonly property var entries: cell.menu ? cell.menu.entries : cell.built(grid.contextEntriesFor, [])

            // What the grid's builder answers for this cell's recipe, or the default without a builder.
            function built(builder, none) {
                return typeof builder === "function" ? builder(cell.recipe) : none;
            }

            width: view.cellWidth
            height: view.cellHeight

            // The card's menu, made with the cell and following the recipe the cell shows now. It is
            // bound declaratively: object creation in Qt 6.4 keeps a binding handed to it among the
            // initial properties as the bare function, which left every entry without a recipe.
            Loader {
                id: menuLoader

                active: grid.contextMenu !== null
                sourceComponent: grid.contextMenu
            }
            Binding {
                target: menuLoader.item
                property: "recipe"
                value: cell.recipe
                when: menuLoader.item !== null
                restoreMode: Binding.RestoreNone
            }

            RecipeGridCard {
                objectName: "recipeCard"
                width: layout.cellWidth
                height: layout.cellHeight
                recipeId: cell.recipe.recipeId ?? ""
                title: cell.recipe.title ?? ""
                servings: cell.recipe.servings
                prepTimeMinutes: cell.recipe.prepTimeMinutes
                cookTimeMinutes: cell.recipe.cookTimeMinutes
                imagePath: cell.recipe.imagePath ?? ""
                courseId: cell.recipe.courseId ?? ""
                categoryId: cell.recipe.categoryId ?? ""
                isFavorite: cell.recipe.isFavorite ?? false
                selectionMode: grid.selectionMode
                selected: grid.selectedIds.indexOf(cell.recipe.recipeId) >= 0
                contextEntries: cell.entries
                badgeIcon: cell.badge ? cell.badge.icon : ""
                badgeLabel: cell.badge ? cell.badge.label : ""
                badgeColor: cell.badge && cell.badge.color ? cell.badge.color : App.appearance.primary
                longPressEnabled: grid.longPressEnabled
                urls: grid.urls
                onTapped: grid.recipeTapped(cell.recipe)
                onFavoriteToggled: grid.favoriteToggled(cell.recipe)
                onLongPressed: grid.recipeLongPressed(cell.recipe)
            }
        }
    }
}
