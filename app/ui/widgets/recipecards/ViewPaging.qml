import QtQuick

// The paging keys' side of a list or grid view: the rows a page of it holds, its first row shown, and
// a row brought into view, or to the view's top, as soon as the view has its height and that row (a
// view just made, or one its layout has not sized yet, shows the row once it can). Page keys bring
// their row to the top, so that every press turns a page; arrows bring theirs just into view.
QtObject {
    id: paging

    // A ListView or a GridView.
    required property Flickable view
    // firstShown() as the view scrolls, its rows change or its size does, told once the view has laid
    // out its rows anew: during a move the rows it is about to show are not made yet.
    readonly property int shownFrom: paging._shownFrom

    // The rows the view shows whole: for a list, every row as high as the list's average; for a grid,
    // its whole rows of columns. At least 1.
    function pageSize(): int {
        const view = paging.view as Flickable;
        if (view.cellHeight !== undefined) // qmllint disable type
            return Math.max(1, Math.floor(view.width / view.cellWidth)) * Math.max(1, Math.floor(view.height / view.cellHeight)); // qmllint disable type
        return view.count > 0 && view.contentHeight > 0 ? Math.max(1, Math.floor(view.height * view.count / view.contentHeight)) : 1; // qmllint disable type
    }
    // The index of the first row shown (the first cell of a grid's), 0 for none. Looked for across
    // the middle of a list, whose rows may be narrower than it and centred, and in a grid's first
    // column; below the top when the top falls between two rows.
    function firstShown(): int {
        const view = paging.view as Flickable;
        const x = view.cellWidth !== undefined ? view.cellWidth / 2 : view.width / 2; // qmllint disable type
        const y = view.contentY + 1;
        const index = view.indexAt(x, y); // qmllint disable type
        return Math.max(0, index >= 0 ? index : view.indexAt(x, y + (view.spacing ?? 0))); // qmllint disable type
    }
    // Asks for the row; a later request takes the place of one not yet met.
    function reveal(index: int, atTop: bool) {
        paging._index = index;
        paging._atTop = atTop;
        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        Qt.callLater(paging._apply); // qmllint disable type
    }

    function _apply() {
        if (paging._index < 0 || paging.view.height <= 0 || paging._index >= paging.view.count) // qmllint disable type
            return;
        paging.view.forceLayout(); // qmllint disable type
        paging.view.positionViewAtIndex(paging._index, paging._atTop ? ListView.Beginning : ListView.Contain); // qmllint disable type
        // The first row at the top shows the view's top margin too, which the view leaves out.
        if (paging._atTop && paging._index === 0)
            paging.view.contentY = paging.view.originY - paging.view.topMargin;
        paging._index = -1;
    }

    function _tellShown() {
        paging._shownFrom = paging.firstShown();
    }

    property int _shownFrom: 0
    property int _index: -1
    property bool _atTop: false
    property Connections _follow: Connections {
        target: paging.view

        function onHeightChanged() {
            Qt.callLater(paging._apply); // qmllint disable type
            Qt.callLater(paging._tellShown); // qmllint disable type
        }
        // A grid's columns follow its width.
        function onWidthChanged() {
            Qt.callLater(paging._tellShown); // qmllint disable type
        }
        function onCountChanged() { // qmllint disable signal
            Qt.callLater(paging._apply); // qmllint disable type
            Qt.callLater(paging._tellShown); // qmllint disable type
        }
        function onContentYChanged() {
            Qt.callLater(paging._tellShown); // qmllint disable type
        }
        function onOriginYChanged() {
            Qt.callLater(paging._tellShown); // qmllint disable type
        }
    }
}
