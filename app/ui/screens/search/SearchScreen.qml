import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The library search, "/search" with the query "q". Narrow windows (no expanded sidebar): the field in
// the title bar, the recently viewed recipes before anything is typed, result cards with a long press
// starting the selection, the selection strip and the bulk bar. Wide windows: the title with the count,
// the toolbar field, result rows with their menu, and with room for two panes the opened recipe beside
// them. The view (SearchScreenView) holds the state and the actions; this file lays them out.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property LibrarySearch search: App.search
    property LibraryLists library: App.library
    property RecipeScreenServices services: App.recipeScreens
    property AppRouter router: App.router

    readonly property SearchScreenView view: searchView
    readonly property var selectedIds: searchView.selectedIds
    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property bool twoPane: screen.wide && screen.Responsive.useTwoPane
    // "empty", "loading", "error", "none" or "results": what the body shows for the query as typed.
    readonly property string bodyState: {
        if (searchView.shownQuery === "")
            return "empty";
        if (!searchView.ready)
            return "none";
        if (searchView.loading)
            return "loading";
        if (searchView.failed)
            return "error";
        return searchView.count === 0 ? "none" : "results";
    }
    // The question's sheet or dialog while it is open, else null.
    readonly property QtObject promptSheet: _private.promptSheet

    function argument(name: string): string {
        const value = screen.routeArguments ? screen.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }

    background: Rectangle {
        color: screen.colors.background
    }

    SearchScreenView {
        id: searchView

        search: screen.search
        library: screen.library
        services: screen.services
        router: screen.router
        routeQuery: screen.argument("q")
        twoPane: screen.twoPane
        shown: screen.StackView.view === null || screen.StackView.status !== StackView.Inactive
        // The wide field takes the focus by itself when it appears.
        onFocusRequested: {
            if (!screen.wide)
                narrowField.field.forceActiveFocus();
        }
        onPromptRequested: (kind, data) => screen.showPrompt(kind, data)
        onPromptWithdrawn: {
            if (_private.promptSheet !== null)
                _private.promptSheet.close(); // qmllint disable type
        }
    }

    QtObject {
        id: _private

        property QtObject promptSheet: null
        property var promptData: ({})
    }

    // The query is published once the first frame is on screen.
    Timer {
        interval: 0
        running: true
        onTriggered: searchView.firstFrameDrawn()
    }

    function showPrompt(kind: string, data: var) {
        _private.promptData = data;
        const shown = screen.Responsive.showAdaptiveSheet(kind === "delete" ? deleteBody : cookbookSheet,
            kind === "cookbook" ? { "constraints": { "maxHeight": screen.Responsive.height * 0.6 } } : {});
        if (shown === null) {
            searchView.dismissPrompt();
            return;
        }
        _private.promptSheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            _private.promptSheet = null;
            if (result === undefined || result === null)
                searchView.dismissPrompt();
            else
                searchView.answerPrompt(result);
        });
    }

    // Page Up and Page Down typed in the narrow field page through the results; the wide column
    // takes them from its own field.
    Keys.onPressed: event => {
        if (!screen.wide)
            event.accepted = searchView.pageKey(event.key, cardsPaging.firstShown(), cardsPaging.pageSize());
    }

    header: screen.wide ? null : narrowHeader

    // The narrow title bar: the back button when there is a page to go back to, then the field.
    ToolBar {
        id: narrowHeader

        objectName: "narrowHeader"
        visible: !screen.wide
        implicitHeight: 64
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router.canPop ? 4 : 16
            anchors.rightMargin: 16
            spacing: 0

            HeaderBackButton {
                visible: screen.router.canPop
                router: screen.router
            }
            TouchSearchField {
                id: narrowField

                objectName: "narrowSearchField"
                Layout.fillWidth: true
                placeholderText: L10n.searchHint
                text: searchView.fieldText
                onEdited: text => searchView.fieldText = text
            }
        }
    }

    // The narrow body.
    Item {
        id: narrowBody

        objectName: "narrowBody"
        anchors.fill: parent
        visible: !screen.wide

        SearchRecentList {
            objectName: "recentList"
            anchors.fill: parent
            visible: screen.bodyState === "empty"
            library: screen.library
            onRecipeOpened: location => screen.router.push(location)
        }
        BusyIndicator {
            objectName: "narrowLoading"
            anchors.centerIn: parent
            visible: screen.bodyState === "loading"
            running: visible
        }
        Text {
            objectName: "narrowError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            visible: screen.bodyState === "error"
            text: searchView.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: screen.colors.textSecondary
            font.pointSize: TextSizes.points(14 * screen.colors.textScale)
        }
        SearchNoResults {
            objectName: "narrowNoResults"
            anchors.fill: parent
            visible: screen.bodyState === "none"
        }

        // The strip above the list while selecting.
        Rectangle {
            id: strip

            objectName: "selectionStrip"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: Math.min(720, parent.width)
            height: visible ? 48 : 0
            visible: screen.bodyState === "results" && searchView.selecting
            color: Qt.rgba(screen.colors.scheme.primaryContainer.r, screen.colors.scheme.primaryContainer.g, screen.colors.scheme.primaryContainer.b, 0.3)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 8
                spacing: 4

                ToolbarIconButton {
                    objectName: "exitSelectionButton"
                    icon: "close"
                    tooltip: L10n.closeTooltip
                    onClicked: searchView.exitSelection()
                }
                Text {
                    objectName: "selectionText"
                    Layout.fillWidth: true
                    text: searchView.selectionText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                    font.weight: Font.DemiBold
                }
                Button {
                    id: selectAllButton

                    objectName: "selectAllButton"
                    flat: true
                    text: searchView.allSelected ? L10n.communityDeselectAllRecipes : L10n.communitySelectAllRecipes
                    onClicked: {
                        if (searchView.allSelected)
                            searchView.exitSelection();
                        else
                            searchView.selectAll();
                    }

                    contentItem: Text {
                        text: selectAllButton.text
                        textFormat: Text.PlainText
                        color: screen.colors.primary
                        font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                        font.weight: Font.DemiBold
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        ListView {
            id: cards

            objectName: "resultCards"
            readonly property real columnWidth: Math.min(720, width)

            anchors.top: strip.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            visible: screen.bodyState === "results"
            model: visible ? searchView.results : null
            topMargin: 8
            bottomMargin: searchView.selecting ? 80 : 8
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ViewPaging {
                id: cardsPaging

                view: cards
            }
            Connections {
                target: searchView

                function onRevealRequested(index: int, atTop: bool) {
                    if (cards.visible)
                        cardsPaging.reveal(index, atTop);
                }
            }

            delegate: SearchResultRow {
                id: card

                required property var model

                objectName: "resultCard"
                x: (cards.width - cards.columnWidth) / 2 // qmllint disable unqualified
                width: cards.columnWidth // qmllint disable unqualified
                recipeId: card.model.recipeId ?? ""
                title: card.model.title ?? ""
                description: card.model.description ?? ""
                cookbookId: card.model.cookbookId ?? ""
                servings: card.model.servings
                prepTimeMinutes: card.model.prepTimeMinutes
                cookTimeMinutes: card.model.cookTimeMinutes
                imagePath: card.model.imagePath ?? ""
                courseId: card.model.courseId ?? ""
                categoryId: card.model.categoryId ?? ""
                isFavorite: card.model.isFavorite ?? false
                selectionMode: searchView.selecting // qmllint disable unqualified
                selected: screen.selectedIds.indexOf(card.recipeId) >= 0 // qmllint disable unqualified
                cookbookNames: screen.library.cookbookNames // qmllint disable unqualified
                onTapped: searchView.tap(card.recipeId) // qmllint disable unqualified
                onLongPressed: searchView.longPress(card.recipeId) // qmllint disable unqualified
            }
        }

        // The bulk bar, pinned to the bottom while something is selected.
        Rectangle {
            objectName: "bulkBar"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: Math.min(720, parent.width)
            height: 72
            visible: screen.bodyState === "results" && searchView.selecting && searchView.selectedIds.length > 0
            color: screen.colors.surface

            Rectangle {
                width: parent.width
                height: 1
                color: screen.colors.hairline
            }

            RowLayout {
                anchors.fill: parent
                anchors.topMargin: 1
                spacing: 0

                SearchBulkAction {
                    objectName: "bulkFavorite"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    iconName: "star_border"
                    label: L10n.bulkFavorite
                    onClicked: searchView.runBulk("favorite")
                }
                SearchBulkAction {
                    objectName: "bulkCopy"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    iconName: "content_copy"
                    label: L10n.actionCopy
                    onClicked: searchView.runBulk("copy")
                }
                SearchBulkAction {
                    objectName: "bulkMove"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    iconName: "drive_file_move"
                    label: L10n.bulkMoveLabel
                    onClicked: searchView.runBulk("move")
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 32
                    color: screen.colors.hairline
                }
                SearchBulkAction {
                    objectName: "bulkDelete"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    iconName: "delete"
                    label: L10n.bulkDeleteLabel
                    tint: screen.colors.danger
                    onClicked: searchView.runBulk("delete")
                }
            }
        }
    }

    // The wide body: the search column alone, or beside the opened recipe.
    Item {
        objectName: "wideBody"
        anchors.fill: parent
        visible: screen.wide

        Loader {
            objectName: "singleColumn"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(760, parent.width)
            active: !screen.twoPane
            sourceComponent: searchColumn
        }
        MasterDetailLayout {
            objectName: "searchPanes"
            anchors.fill: parent
            visible: screen.twoPane
            layoutId: "search"
            master: screen.twoPane ? searchColumn : null
            detail: screen.twoPane && searchView.detailRecipeId !== "" ? detailPane : null
            detailKey: searchView.detailRecipeId
        }
    }

    Component {
        id: searchColumn

        // Page Up and Page Down from the field, and Home and End too once a result was clicked, which
        // takes the keyboard from the field to the column.
        ColumnLayout {
            id: resultsColumn

            spacing: 0
            Keys.onPressed: event => event.accepted = searchView.pageKey(event.key, rowsPaging.firstShown(), rowsPaging.pageSize()) // qmllint disable unqualified

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 20
                spacing: 12

                Text {
                    objectName: "wideTitle"
                    text: L10n.searchTitle
                    textFormat: Text.PlainText
                    color: screen.colors.text // qmllint disable unqualified
                    font.pointSize: TextSizes.points(24 * screen.colors.textScale) // qmllint disable unqualified
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "wideCount"
                    Layout.alignment: Qt.AlignBaseline
                    visible: text !== ""
                    text: searchView.countText // qmllint disable unqualified
                    textFormat: Text.PlainText
                    color: screen.colors.textMuted // qmllint disable unqualified
                    font.pointSize: TextSizes.points(12.5 * screen.colors.textScale) // qmllint disable unqualified
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            ToolbarSearchField {
                objectName: "wideField"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 12
                Layout.bottomMargin: 8
                autoFocus: true
                placeholderText: L10n.searchHint
                text: searchView.fieldText // qmllint disable unqualified
                onEdited: text => searchView.fieldText = text // qmllint disable unqualified
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                SearchPrompt {
                    objectName: "widePrompt"
                    anchors.fill: parent
                    visible: screen.bodyState === "empty" // qmllint disable unqualified
                }
                BusyIndicator {
                    objectName: "wideLoading"
                    anchors.centerIn: parent
                    visible: screen.bodyState === "loading" // qmllint disable unqualified
                    running: visible
                }
                Text {
                    objectName: "wideError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 480)
                    visible: screen.bodyState === "error" // qmllint disable unqualified
                    text: searchView.errorText // qmllint disable unqualified
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: screen.colors.textSecondary // qmllint disable unqualified
                    font.pointSize: TextSizes.points(14 * screen.colors.textScale) // qmllint disable unqualified
                }
                SearchNoResults {
                    objectName: "wideNoResults"
                    anchors.fill: parent
                    visible: screen.bodyState === "none" // qmllint disable unqualified
                }
                ListView {
                    id: rows

                    objectName: "resultRows"
                    anchors.fill: parent
                    visible: screen.bodyState === "results" // qmllint disable unqualified
                    model: visible ? searchView.results : null // qmllint disable unqualified
                    bottomMargin: 48
                    clip: true
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    ViewPaging {
                        id: rowsPaging

                        view: rows
                    }
                    Connections {
                        target: searchView // qmllint disable unqualified

                        function onRevealRequested(index: int, atTop: bool) {
                            if (rows.visible)
                                rowsPaging.reveal(index, atTop);
                        }
                    }

                    delegate: Item {
                        id: cell

                        required property var model

                        width: rows.width // qmllint disable unqualified
                        height: row.implicitHeight

                        QtObject {
                            id: menu

                            readonly property list<ContextMenuItem> entries: [
                                ContextMenuItem {
                                    icon: "open_in_new"
                                    label: L10n.actionView
                                    onTriggered: searchView.menuAction(row.recipeId, "view") // qmllint disable unqualified
                                },
                                ContextMenuItem {
                                    icon: "edit"
                                    label: L10n.actionEdit
                                    onTriggered: searchView.menuAction(row.recipeId, "edit") // qmllint disable unqualified
                                },
                                ContextMenuItem {
                                    icon: row.isFavorite ? "favorite" : "favorite_border"
                                    label: L10n.bulkFavorite
                                    onTriggered: searchView.menuAction(row.recipeId, "favorite") // qmllint disable unqualified
                                }
                            ]
                        }

                        RecipeListRow {
                            id: row

                            objectName: "resultRow"
                            x: 16
                            width: cell.width - 32
                            recipeId: cell.model.recipeId ?? ""
                            title: cell.model.title ?? ""
                            servings: cell.model.servings
                            prepTimeMinutes: cell.model.prepTimeMinutes
                            cookTimeMinutes: cell.model.cookTimeMinutes
                            imagePath: cell.model.imagePath ?? ""
                            courseId: cell.model.courseId ?? ""
                            categoryId: cell.model.categoryId ?? ""
                            isFavorite: cell.model.isFavorite ?? false
                            current: searchView.detailRecipeId === row.recipeId // qmllint disable unqualified
                            // Qt 6.4's qmllint takes one list property handed to another for a type mismatch.
                            contextEntries: menu.entries // qmllint disable type
                            onTapped: {
                                resultsColumn.forceActiveFocus(); // qmllint disable unqualified
                                searchView.open(row.recipeId); // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: detailPane

        RecipeScreen {
            recipeId: searchView.detailRecipeId // qmllint disable unqualified
            embedded: true
            services: searchView.services // qmllint disable unqualified
            onClose: searchView.closeDetail() // qmllint disable unqualified
        }
    }

    Component {
        id: deleteBody

        RecipeListDeleteBody {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }

    Component {
        id: cookbookSheet

        RecipeListCookbookSheet {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }
}
