import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A stored recipe, full window from "/recipe/:id" (at a planned meal's servings) or embedded as the
// detail pane of a list (embedded, with close() instead of leaving the route). Under the collapsing
// header the info block, then the ingredients and the instructions: side by side from a body of 640
// with the expanded sidebar (1000 without), else in two tabs under a tab bar that stays pinned. The
// lists, the cook bar and the allergy warning are the screen's own unless it is given others through
// ingredientsContent, instructionsContent, cookBarContent and allergyWarningContent.
Page {
    id: page

    // What the router view hands every page; the recipe comes from the route's arguments.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property string recipeId: page.routeArguments ? (page.routeArguments.id ?? "") : ""
    property bool embedded: false
    // The servings of a planned meal; 0 for none.
    property int plannedServings: page.routeArguments && typeof page.routeArguments.servings === "number" ? page.routeArguments.servings : 0
    property RecipeScreenServices services: App.recipeScreens
    // Neighbours other than the services' own; tests give recording ones.
    property RecipeNeighbourSet neighbours: null
    // The status area above the header; none on the desktop.
    property real statusInset: 0

    // The parts below the info block, each made with the screen's view (a property RecipeScreenView
    // view, and inColumns where it has one): the ingredients (with the nutrition section at their
    // end), the instructions, the cook bar of a narrow full-window screen and the allergy warning that
    // closes the info block.
    property Component ingredientsContent: ingredientsComponent
    property Component instructionsContent: instructionsComponent
    property Component cookBarContent: cookBarComponent
    property Component allergyWarningContent: allergyWarningComponent

    readonly property RecipeScreenView view: recipeView
    readonly property Appearance colors: App.appearance
    readonly property real windowWidth: page.Responsive.width
    readonly property bool expandedSidebar: page.Responsive.useExpandedSidebar
    readonly property var layout: recipeView.layoutFor(page.windowWidth, page.width)
    readonly property bool twoColumns: page.layout.twoColumns
    // The layout is worked out with the embedded flag the view had then; a pane never has the bar.
    readonly property bool showsCookBar: page.layout.cookBar && !page.embedded
    readonly property bool touchHeader: RecipeHeaderMetrics.usesTouchForm(page.expandedSidebar, page.embedded)
    readonly property RecipeHeader recipeHeader: headerItem
    readonly property Flickable scroller: flick
    readonly property TabBar tabs: tabBar
    readonly property RecipeInfoBlock infoBlock: info
    // The sheet or menu open, for tests; null when none.
    readonly property QtObject openSheet: _private.sheet
    readonly property Popup openMenu: _private.menu
    readonly property Dialog deleteDialog: deleteConfirmation

    // An embedded screen closes its pane: the caller clears its selection.
    signal close

    function openScaleSheet() {
        if (recipeView.loading)
            return;
        RecipeSheets.scaleFactor = recipeView.scale;
        _private.show(scaleSheet, {}, null);
    }

    function openConversionSheet() {
        if (recipeView.loading)
            return;
        _private.show(conversionSheet, {}, result => {
            if (result === 0)
                recipeView.resetConversion();
            else if (result === 1 || result === 2)
                recipeView.chooseConversion(result);
        });
    }

    function openMenu_(button: Item) {
        if (recipeView.loading || _private.menu)
            return;
        const overlay = page.Overlay.overlay;
        const point = button.mapToItem(overlay, 0, button.height + 4);
        const menu = menuComponent.createObject(overlay, {
            "y": point.y,
            "entries": recipeView.menuEntries
        });
        menu.chosen.connect(value => recipeView.triggerMenu(value));
        // Under its button, its right edge at the button's, inside the window.
        menu.x = Math.max(8, Math.min(point.x + button.width - menu.width, overlay.width - menu.width - 8));
        _private.menu = menu;
        menu.closed.connect(() => {
            // The screen may be gone by the time its menu closes; the menu went with it then.
            if (!_private)
                return;
            _private.menu = null;
            menu.destroy();
        });
        menu.open();
    }

    function edit() {
        const view = recipeView;
        App.router.push(recipeView.editLocation, undefined, () => {
            if (view)
                view.reload();
        });
    }

    background: Rectangle {
        color: page.colors.background
    }

    footer: Item {
        objectName: "cookBarSlot"
        visible: page.showsCookBar && !recipeView.loading
        implicitHeight: cookBarLoader.item ? cookBarLoader.height : 0

        Loader {
            id: cookBarLoader

            width: parent.width
            active: page.showsCookBar && page.cookBarContent !== null
            sourceComponent: page.cookBarContent
            onLoaded: {
                cookBarLoader.item.view = recipeView;
                // The label of the screen's own bar opens the scale sheet.
                if (cookBarLoader.item.scaleSheetRequested)
                    cookBarLoader.item.scaleSheetRequested.connect(page.openScaleSheet);
            }
        }
    }

    RecipeScreenView {
        id: recipeView

        services: page.services
        neighbours: page.neighbours
        recipeId: page.recipeId
        embedded: page.embedded
        plannedServings: page.plannedServings

        onLeaveRequested: App.router.popOrGo(App.router.homeLocation)
        onCloseRequested: page.close()
        onRecipeRequested: location => App.router.push(location)
        onCookbookPickerRequested: move => _private.openCookbookPicker(move)
        onDeleteConfirmationRequested: deleteConfirmation.open()
        // The tags are asked for again with every read of the recipe.
        onRecipeChanged: info.tags.refresh()
    }

    Component.onDestruction: recipeView.leave()

    QtObject {
        id: _private

        property QtObject sheet: null
        property Popup menu: null
        // The scroll position of each tab while the tab bar is pinned.
        property var tabPositions: [0, 0]
        property int shownTab: 0

        function show(body: Component, options: var, onResult: var) {
            RecipeSheets.view = recipeView;
            const sheet = page.Responsive.showAdaptiveSheet(body, options);
            if (sheet === null)
                return;
            _private.sheet = sheet;
            _private.whenFinished(sheet, onResult);
        }

        // The sheet comes back as a plain object; its finished(result) signal is the sheets' own.
        function whenFinished(sheet: var, onResult: var) {
            sheet.finished.connect(result => {
                // A sheet still open when the screen goes closes after it.
                if (!_private)
                    return;
                _private.sheet = null;
                if (onResult)
                    onResult(result);
            });
        }

        function openCookbookPicker(move: bool) {
            RecipeSheets.pickerMoves = move;
            _private.show(cookbookPicker, {}, result => {
                if (!result)
                    return;
                if (result.id !== undefined)
                    recipeView.chooseCookbook(result.id, move);
                else if (result.name !== undefined)
                    recipeView.createCookbook(result.name, move);
            });
        }

        // Tells a list made in the slot how far below its top the window reaches (before the list has
        // rows to make): at the top of the tab content, or of the columns' row.
        function followReach(list: Item, slot: Item) {
            if ("reach" in list)
                list.reach = Qt.binding(() => Math.max(0, flick.contentY + flick.height - slot.y - (slot === twoColumns ? columns.y : 0)));
        }

        function switchTab(index: int) {
            const pinAt = tabSlot.y - headerItem.collapsedHeight;
            const positions = _private.tabPositions.slice();
            positions[_private.shownTab] = flick.contentY;
            _private.tabPositions = positions;
            _private.shownTab = index;
            if (flick.contentY >= pinAt)
                flick.contentY = Math.max(pinAt, positions[index]);
        }
    }

    // The first read has not found the recipe yet.
    Item {
        objectName: "loadingPage"
        anchors.fill: parent
        visible: recipeView.loading

        ToolbarIconButton {
            objectName: "loadingBack"
            x: 8
            y: page.statusInset + 12
            icon: page.embedded ? "close" : "arrow_back_rounded"
            tooltip: page.embedded ? L10n.closeTooltip : L10n.backButtonTooltip
            onClicked: recipeView.requestLeave()
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: recipeView.loading
        }
    }

    Flickable {
        id: flick

        objectName: "recipeScroller"
        anchors.fill: parent
        visible: !recipeView.loading
        contentWidth: width
        contentHeight: content.height
        // A drag past the top pulls the header open further, which zooms its photo; flicks stop at
        // the bounds.
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content

            width: flick.width

            Item {
                objectName: "headerSpace"
                width: 1
                height: headerItem.expandedHeight
            }

            Item {
                width: content.width
                height: info.height

                RecipeInfoBlock {
                    id: info

                    objectName: "recipeInfoBlock"
                    view: recipeView
                    wide: page.expandedSidebar
                    width: Math.min(page.twoColumns ? 1400 : 900, content.width - 32)
                    x: (content.width - width) / 2
                    onScaleRequested: page.openScaleSheet()
                    onConvertRequested: page.openConversionSheet()

                    allergyWarning: Loader {
                        id: allergyLoader

                        active: page.allergyWarningContent !== null
                        width: info.width
                        sourceComponent: page.allergyWarningContent
                        onLoaded: allergyLoader.item.view = recipeView
                    }
                }
            }

            // Tabs: the tab bar's place, then the open tab's list.
            Item {
                id: tabSlot

                objectName: "tabBarSpace"
                visible: !page.twoColumns
                width: content.width
                height: page.twoColumns ? 0 : 56
            }
            Item {
                id: tabContent

                objectName: "tabContent"
                visible: !page.twoColumns
                width: content.width
                // Always scrollable far enough to pin the tab bar under the collapsed header.
                height: page.twoColumns ? 0 : Math.max(tabLists.height, flick.height - headerItem.collapsedHeight - tabSlot.height)

                Item {
                    id: tabLists

                    width: Math.min(900, content.width - 32)
                    x: (content.width - width) / 2
                    height: tabBar.currentIndex === 0 ? ingredientsTab.height : instructionsTab.height

                    Loader {
                        id: ingredientsTab

                        objectName: "ingredientsSlot"
                        width: tabLists.width
                        // Made when its tab is first opened, then kept: a long recipe's first frame
                        // would otherwise also build every row of the hidden tab.
                        property bool opened: false

                        visible: tabBar.currentIndex === 0
                        active: !page.twoColumns && page.ingredientsContent !== null && (ingredientsTab.visible || ingredientsTab.opened)
                        sourceComponent: page.ingredientsContent
                        onLoaded: {
                            ingredientsTab.opened = true;
                            _private.followReach(ingredientsTab.item, tabContent);
                            ingredientsTab.item.view = recipeView;
                        }
                    }
                    Loader {
                        id: instructionsTab

                        objectName: "instructionsSlot"
                        width: tabLists.width
                        // Made when its tab is first opened, then kept: a long recipe's first frame
                        // would otherwise also build every row of the hidden tab.
                        property bool opened: false

                        visible: tabBar.currentIndex === 1
                        active: !page.twoColumns && page.instructionsContent !== null && (instructionsTab.visible || instructionsTab.opened)
                        sourceComponent: page.instructionsContent
                        onLoaded: {
                            instructionsTab.opened = true;
                            _private.followReach(instructionsTab.item, tabContent);
                            instructionsTab.item.view = recipeView;
                        }
                    }
                }
            }

            // Two columns: ingredients 40, a 24 gap, instructions 60, capped at 1400.
            Item {
                id: twoColumns

                objectName: "twoColumns"
                visible: page.twoColumns
                width: content.width
                height: page.twoColumns ? Math.max(columns.height, 24) + 32 : 0

                Row {
                    id: columns

                    readonly property real rowWidth: Math.min(1400, content.width - 32)

                    x: (content.width - columns.rowWidth) / 2
                    y: 8
                    spacing: 24

                    Loader {
                        id: ingredientsColumn

                        objectName: "ingredientsColumn"
                        width: (columns.rowWidth - 24) * 0.4
                        active: page.twoColumns && page.ingredientsContent !== null
                        sourceComponent: page.ingredientsContent
                        onLoaded: {
                            _private.followReach(ingredientsColumn.item, twoColumns);
                            ingredientsColumn.item.view = recipeView;
                            if ("inColumns" in ingredientsColumn.item)
                                ingredientsColumn.item.inColumns = true;
                        }
                    }
                    Loader {
                        id: instructionsColumn

                        objectName: "instructionsColumn"
                        width: (columns.rowWidth - 24) * 0.6
                        active: page.twoColumns && page.instructionsContent !== null
                        sourceComponent: page.instructionsContent
                        onLoaded: {
                            _private.followReach(instructionsColumn.item, twoColumns);
                            instructionsColumn.item.view = recipeView;
                            if ("inColumns" in instructionsColumn.item)
                                instructionsColumn.item.inColumns = true;
                        }
                    }
                }
            }
        }

        // Pinned under the collapsed header once the list below it scrolls up.
        Rectangle {
            objectName: "tabBarHolder"
            parent: flick.contentItem
            visible: !page.twoColumns
            z: 2
            width: content.width
            height: 56
            y: Math.max(tabSlot.y, flick.contentY + headerItem.collapsedHeight)
            color: page.colors.background

            TabBar {
                id: tabBar

                objectName: "recipeTabs"
                Material.accent: page.colors.primary
                width: Math.min(900, parent.width - 32)
                x: (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                onCurrentIndexChanged: _private.switchTab(tabBar.currentIndex)
                background: Rectangle {
                    radius: 12
                    color: page.colors.scheme.surfaceContainerHigh
                }

                TabButton {
                    objectName: "ingredientsTabButton"
                    text: L10n.ingredientsTitle
                }
                TabButton {
                    objectName: "instructionsTabButton"
                    text: L10n.tabInstructions
                }
            }
        }
    }

    RecipeHeader {
        id: headerItem

        objectName: "recipeHeader"
        visible: !recipeView.loading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        view: recipeView
        touch: page.touchHeader
        windowWidth: page.windowWidth
        topInset: page.statusInset
        // Past the top (a pull) the header grows beyond its expanded height.
        height: Math.max(headerItem.collapsedHeight, headerItem.expandedHeight - flick.contentY)
        onMenuRequested: button => page.openMenu_(button)
        onEditRequested: page.edit()
    }

    Component {
        id: ingredientsComponent

        RecipeIngredientsList {}
    }

    Component {
        id: instructionsComponent

        RecipeInstructionsList {}
    }

    Component {
        id: cookBarComponent

        RecipeCookBar {}
    }

    Component {
        id: allergyWarningComponent

        AllergyWarningCard {}
    }

    // The menu and the sheets read what they show from the screen that opened them (RecipeSheets).
    Component {
        id: menuComponent

        RecipeActionsMenu {}
    }

    Component {
        id: scaleSheet

        ScaleSheet {}
    }

    Component {
        id: conversionSheet

        ConversionSheet {}
    }

    Component {
        id: cookbookPicker

        CookbookPickerSheet {}
    }

    Dialog {
        id: deleteConfirmation

        objectName: "deleteRecipeDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.deleteRecipeTitle
        width: Math.min(420, (parent ? parent.width : 420) - 32)

        DialogMessage {
            objectName: "deleteRecipeQuestion"
            text: L10n.deleteRecipeConfirm
            color: page.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelDelete"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: deleteConfirmation.reject()
            }
            Button {
                id: confirmButton

                objectName: "confirmDelete"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.deleteButtonTooltip
                onClicked: deleteConfirmation.accept()
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: page.colors.danger
                }
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: page.colors.onError
                    font: page.colors.typography.labelLarge
                }
            }
        }
        onAccepted: recipeView.confirmDelete()
    }
}
