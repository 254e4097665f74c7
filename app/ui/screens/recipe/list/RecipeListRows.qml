pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The visible recipes as compact rows, each with its context menu, in a column of at most maxWidth
// centred between side margins. Touch rows toggle or open on a tap and start the selection on a long
// press; desktop rows tell the view of a click with the keys held. With highlightOpen, the recipe open
// in the detail pane is drawn as current while nothing is selected. The list shown tells the view its
// page of rows and shows the rows the view's keys lead to.
Item {
    id: rows

    required property RecipeListView view
    property bool touch: true
    property bool highlightOpen: false
    property real topMargin: 0
    property real bottomMargin: 0
    property real sideMargin: 16
    property real maxWidth: 100000
    property string scrollKey

    readonly property alias list: list
    readonly property var selectedIds: rows.view.selectedIds
    // The rows the list shows whole.
    readonly property int pageSize: paging.pageSize()

    // Brings the row at index into view, or to the top, once the list is laid out; the position
    // remembered under the key is not taken back over it.
    function reveal(index: int, atTop: bool) {
        _private.restored = true;
        paging.reveal(index, atTop);
    }
    // The index of the first row shown, 0 for none.
    function firstShown(): int {
        return paging.firstShown();
    }

    // The list shown tells the view its page; a hidden one says nothing, its page of no rows not the
    // view's.
    function tellPage() {
        if (rows.visible)
            rows.view.pageSize = rows.pageSize;
    }
    // And the first row it shows, from which a search puts its rows in place of those shown.
    function tellShown() {
        if (rows.visible && rows.view.model)
            rows.view.model.firstShownRow = paging.shownFrom;
    }
    onPageSizeChanged: rows.tellPage()
    onVisibleChanged: {
        rows.tellPage();
        rows.tellShown();
    }

    Connections {
        target: rows.view

        function onRevealRequested(index: int, atTop: bool) {
            if (rows.visible)
                rows.reveal(index, atTop);
        }
    }
    // The pane beside a recipe opened from the keyboard comes with the recipe's row in view.
    Component.onCompleted: {
        rows.tellPage();
        rows.tellShown();
        const open = rows.highlightOpen ? rows.view.openRecipeRow() : -1;
        if (open >= 0)
            rows.reveal(open, false);
    }

    QtObject {
        id: _private

        property bool restored: false
    }
    ViewPaging {
        id: paging

        view: list
        onShownFromChanged: rows.tellShown()
    }

    ListView {
        id: list

        objectName: "recipeRows"
        readonly property real columnWidth: Math.min(rows.maxWidth, rows.width - 2 * rows.sideMargin)

        anchors.fill: parent
        topMargin: rows.topMargin
        bottomMargin: rows.bottomMargin
        model: rows.visible ? rows.view.model : null
        // As in the recipe grid: Qt 6.4 leaves a row it was making beyond the view in the background
        // when a search finds nothing ("DelegateModel::cancel: index out range"), and a row kept for
        // reuse came back after such a search showing the recipe it showed before, doubling one and
        // losing another. Rows are made as they come into view and dropped as they leave it.
        cacheBuffer: 0
        reuseItems: false
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        onContentYChanged: {
            if (_private.restored)
                ScrollPositions.remember(rows.scrollKey, list.contentY - list.originY);
        }
        onContentHeightChanged: {
            if (_private.restored || rows.scrollKey === "" || list.contentHeight <= list.height)
                return;
            _private.restored = true;
            const kept = ScrollPositions.recall(rows.scrollKey);
            // Kept from the list's origin, which rows taken away above the ones shown move. Qt 6.4
            // describes Qt.callLater to qmllint as a property rather than a method.
            if (kept >= 0)
                Qt.callLater(() => list.contentY = list.originY + Math.min(kept, list.contentHeight - list.height + list.bottomMargin)); // qmllint disable type
        }

        delegate: Item {
            id: cell

            required property var model

            width: list.width
            height: row.implicitHeight

            RecipeContextEntries {
                id: menu

                view: rows.view
                recipeId: cell.model.recipeId ?? ""
                favorite: cell.model.isFavorite ?? false
            }

            RecipeListRow {
                id: row

                objectName: "recipeRow"
                x: (list.width - list.columnWidth) / 2
                width: list.columnWidth
                recipeId: cell.model.recipeId ?? ""
                title: cell.model.title ?? ""
                servings: cell.model.servings
                prepTimeMinutes: cell.model.prepTimeMinutes
                cookTimeMinutes: cell.model.cookTimeMinutes
                imagePath: cell.model.imagePath ?? ""
                courseId: cell.model.courseId ?? ""
                categoryId: cell.model.categoryId ?? ""
                isFavorite: cell.model.isFavorite ?? false
                current: rows.highlightOpen && !rows.view.selecting && rows.view.openRecipeId === row.recipeId
                selected: rows.selectedIds.indexOf(row.recipeId) >= 0
                selectionMode: rows.view.selecting
                longPressEnabled: rows.touch
                // Qt 6.4's qmllint takes one list property handed to another for a type mismatch.
                contextEntries: menu.entries // qmllint disable type
                onTapped: {
                    if (rows.touch)
                        rows.view.tap(row.recipeId);
                    else
                        rows.view.desktopClick(row.recipeId, -1);
                }
                onLongPressed: rows.view.longPress(row.recipeId)
            }
        }
    }
}
