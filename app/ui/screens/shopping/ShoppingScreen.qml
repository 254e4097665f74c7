// No `pragma ComponentBehavior: Bound` here: the sheets' bodies and the published selection bar are
// made by the sheet host and the shell in contexts of their own, and read this screen's objects
// through this file's context.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The shopping list of "/shopping": the header with the list's name and the group-mode toggle (or
// the selection header while items are selected) over the open items grouped by aisle or by recipe
// and the checked items below. From 600 pixels the column is centred and at most 760 wide. The list
// switcher, the item editor and the choosers are sheets; the list dialogs are the screen's own.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The shopping screens' application-wide services; tests give their own.
    property ShoppingServices services: App.shopping

    readonly property ShoppingScreenState state: shoppingState
    readonly property Appearance colors: App.appearance
    // The side panel of the add action is open (from 600 pixels).
    readonly property bool quickAddOpen: _adding.panelOpen && shoppingState.header.canEdit
    // The add page on show (below 600 pixels), else null.
    readonly property AddItemPage addPage: addPageLoader.item as AddItemPage
    // From 900 pixels the desktop view takes the whole body.
    readonly property bool desktop: screen.Responsive.useExpandedSidebar
    readonly property DesktopShoppingView desktopView: desktopLoader.item as DesktopShoppingView
    // The sheet on show, else null.
    readonly property QtObject openSheet: _private.sheet

    background: Rectangle {
        color: screen.colors.background
    }

    ShoppingSharingSheets {
        id: sharingSheets

        objectName: "shoppingSharing"
        services: screen.services
    }

    ShoppingScreenState {
        id: shoppingState

        services: screen.services

        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        onSelectionChanged: Qt.callLater(_private.syncSelectionBar) // qmllint disable type
    }

    Connections {
        target: shoppingState.actions

        function onEditItemRequested(itemId: string) {
            _private.openEditor(itemId);
        }
        function onMoveTargetsRequested() {
            _private.chooseBulkTarget();
        }
        function onCategoryPickerRequested() {
            _private.pickCategory();
        }
        function onItemMoved() {
            _private.closeSheet();
        }
        // The sheets that a more-options entry opens wait until that sheet has closed.
        function onExportSheetRequested() {
            Qt.callLater(_private.openExportSheet); // qmllint disable type
        }
        function onImportSheetRequested() {
            Qt.callLater(_private.openImportSheet); // qmllint disable type
        }
        function onCategoriesRequested() {
            App.router.push("/settings/shopping-categories");
        }
        function onPasteImportRequested() {
            screen.openPasteImport();
        }
        function onPhotoImportRequested() {
            screen.openQuickAdd();
        }
    }

    QtObject {
        id: _private

        property QtObject sheet: null
        property bool publishedBar: false
        property string dialogListId: ""
        // The list-wide sheet on show: { title, entries }.
        property var options: ({
                "title": "",
                "entries": []
            })

        // The shell shows one bar at a time: publish ours while selecting (again when the count
        // changed), withdraw it after.
        function syncSelectionBar() {
            const step = shoppingState.selectionBarStep(_private.publishedBar && App.shell.selectionBar === selectionBarComponent);
            if (step > 0) {
                App.shell.selectionBar = null;
                App.shell.selectionBar = selectionBarComponent;
                _private.publishedBar = true;
            } else if (step < 0 && _private.publishedBar) {
                App.shell.selectionBar = null;
                _private.publishedBar = false;
            }
        }

        function show(body: Component, options: var, onResult: var) {
            const sheet = screen.Responsive.showAdaptiveSheet(body, options);
            if (sheet === null)
                return;
            _private.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                // A sheet still open when the screen went finishes after the screen's objects.
                if (!_private)
                    return;
                if (_private.sheet === sheet)
                    _private.sheet = null;
                onResult(result);
            });
        }

        function closeSheet() {
            if (_private.sheet)
                _private.sheet.close(); // qmllint disable type
        }

        function openSwitcher() {
            _private.show(switcherBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: Math.round(screen.height * 0.85)
            }, () => {});
        }

        function openEditor(itemId: string) {
            _private.dialogListId = itemId;
            _private.show(editorBody, {
                desktopMaxWidth: 460,
                desktopMaxHeight: 480
            }, () => {});
        }

        // The editor stays open under the chooser; with no list to move to it says so and stays.
        function chooseItemTarget() {
            const targets = shoppingState.moveTargets();
            if (targets.length === 0) {
                shoppingState.actions.showNoOtherLists();
                return;
            }
            const itemId = _private.dialogListId;
            const chooser = screen.Responsive.showAdaptiveSheet(targetBody, {
                desktopMaxWidth: 400,
                desktopMaxHeight: 480
            });
            if (chooser === null)
                return;
            chooser.finished.connect(result => { // qmllint disable type
                if (_private && typeof result === "string")
                    shoppingState.actions.moveItem(itemId, result);
            });
        }

        function chooseBulkTarget() {
            _private.show(targetBody, {
                desktopMaxWidth: 400,
                desktopMaxHeight: 480
            }, result => {
                // Dismissed, the sheet gives undefined and the selection stays.
                if (typeof result === "string")
                    shoppingState.actions.bulkMove(result);
            });
        }

        function pickCategory() {
            _private.show(categoryBody, {
                desktopMaxWidth: 400,
                desktopMaxHeight: 560
            }, result => {
                if (typeof result === "string")
                    shoppingState.actions.bulkChangeCategory(result);
            });
        }

        // The more-options sheet; its export and import entries open their sheets once it has closed.
        function openMoreOptions() {
            _private.options = {
                "title": "",
                "entries": shoppingState.actions.moreOptions()
            };
            _private.show(optionsBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 640
            }, result => {
                if (result && typeof result.action === "string")
                    shoppingState.actions.runMoreOption(result.action);
            });
        }

        function openExportSheet() {
            _private.options = shoppingState.actions.exportSheet();
            _private.show(optionsBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 420
            }, result => {
                if (result && typeof result.action === "string")
                    shoppingState.actions.exportAs(result.action, result.anchor);
            });
        }

        function openImportSheet() {
            _private.options = shoppingState.actions.importSheet();
            _private.show(optionsBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 420
            }, result => {
                if (result && typeof result.action === "string")
                    shoppingState.actions.runImportOption(result.action);
            });
        }

        function askNewList() {
            newListField.text = "";
            newListDialog.open();
        }

        function askRename(listId: string) {
            _private.dialogListId = listId;
            renameField.text = shoppingState.listName(listId);
            renameDialog.open();
        }

        function askDelete(listId: string) {
            _private.dialogListId = listId;
            deleteDialog.question = shoppingState.deleteQuestion(listId);
            deleteDialog.shared = shoppingState.isShared(listId);
            deleteDialog.open();
        }
    }

    Connections {
        target: App.shell

        // A back action while selecting ends the selection instead of leaving the screen.
        function onSelectionEndRequested() {
            shoppingState.clearSelection();
        }
    }

    // The add action: below 600 the add page over the screen, from 600 the side panel.
    QtObject {
        id: _adding

        property bool panelOpen: false
        property bool pageOpen: false
        property bool pageImports: false

        function open() {
            if (!shoppingState.header.canEdit)
                return;
            if (screen.desktop && screen.desktopView) {
                screen.desktopView.focusQuickAdd();
            } else if (screen.Responsive.useNavRail) {
                _adding.panelOpen = true;
                const panel = quickAddSlot.panel;
                if (panel)
                    panel.field.forceActiveFocus();
            } else {
                _adding.pageImports = false;
                _adding.pageOpen = true;
            }
        }
    }

    // The more-options sheet of the current list.
    function openMoreOptions() {
        _private.openMoreOptions();
    }

    // Opens the add page or the side panel, as the width asks.
    function openQuickAdd() {
        _adding.open();
    }

    // The add page with its paste dialog showing, for the import of a pasted list.
    function openPasteImport() {
        if (!shoppingState.header.canEdit)
            return;
        _adding.pageImports = true;
        _adding.pageOpen = true;
    }

    Connections {
        target: shoppingState

        // A list that may not be edited closes the panel.
        function onPermissionsChanged() {
            if (!shoppingState.header.canEdit)
                _adding.panelOpen = false;
        }
        function onCurrentListChanged() {
            if (!shoppingState.header.canEdit)
                _adding.panelOpen = false;
        }
    }

    Component.onCompleted: _private.syncSelectionBar()
    Component.onDestruction: {
        // The open sheet's body reads this screen's state, so it does not outlive the screen.
        _private.closeSheet();
        if (_private.publishedBar && App.shell.selectionBar === selectionBarComponent)
            App.shell.selectionBar = null;
    }

    // The list beside the side panel.
    Item {
        id: bodyArea

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: quickAddSlot.left
        visible: !screen.desktop

    // The column, top-centred and at most 760 wide from 600.
    ColumnLayout {
        id: column

        objectName: "shoppingColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.Responsive.isCompact ? parent.width : Math.min(760, parent.width)
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: shoppingState.header.selecting ? 56 : listHeader.implicitHeight + 24

            ShoppingHeader {
                id: listHeader

                objectName: "listHeader"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                anchors.topMargin: 12
                // Only the title's row shares its line with the share and more buttons; the rows below
                // take the column's whole width.
                titleEndRoom: Math.max(0, parent.width - shareBar.x - anchors.rightMargin + 8)
                visible: !shoppingState.header.selecting
                state: shoppingState
                onSwitcherRequested: _private.openSwitcher()
                onAddRequested: _adding.open()
            }
            ShoppingShareButton {
                id: shareBar

                anchors.right: moreButton.left
                anchors.top: parent.top
                anchors.rightMargin: 4
                anchors.topMargin: 12
                visible: !shoppingState.header.selecting
                sharing: sharingSheets.sharing
                listId: shoppingState.header.currentListId
                onShareRequested: sharingSheets.openShareSheet(shoppingState.header.currentListId, shoppingState.header.currentListName)
            }
            ToolbarIconButton {
                id: moreButton

                objectName: "moreOptions"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: 12
                anchors.topMargin: 12
                visible: !shoppingState.header.selecting
                icon: "more_vert"
                tooltip: L10n.moreLabel
                boxSize: 40
                iconSize: 22
                onClicked: _private.openMoreOptions()
            }
            RowLayout {
                objectName: "selectionHeader"
                anchors.fill: parent
                anchors.leftMargin: 8
                visible: shoppingState.header.selecting
                spacing: 8

                ToolbarIconButton {
                    objectName: "endSelection"
                    icon: "close"
                    tooltip: L10n.actionCancel
                    boxSize: 40
                    iconSize: 22
                    onClicked: shoppingState.clearSelection()
                }
                Text {
                    objectName: "selectionTitle"
                    Layout.fillWidth: true
                    text: shoppingState.header.selectionTitle
                    textFormat: Text.PlainText
                    color: screen.colors.text
                    font: screen.colors.typography.titleLarge
                }
            }
        }

        ShoppingCollabBanner {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            sharing: sharingSheets.sharing
            listId: shoppingState.header.currentListId
            canEdit: shoppingState.header.canEdit
        }
        EmptyState {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: shoppingState.header.empty
            icon: "shopping_cart"
            title: L10n.shoppingEmpty
            message: L10n.shoppingEmptySubtitle
            actionLabel: shoppingState.header.canEdit ? L10n.addFirstItem : ""
            action: () => _adding.open()
        }

        ShoppingItemList {
            objectName: "itemListArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !shoppingState.header.empty
            state: shoppingState
        }
    }
    }

    // The side panel, sliding in from the right over 220 ms; one panel per list.
    Item {
        id: quickAddSlot

        readonly property Item panel: panelRepeater.count > 0 ? panelRepeater.itemAt(0) : null
        readonly property bool shown: screen.quickAddOpen && screen.Responsive.useNavRail && !screen.desktop

        objectName: "quickAddSlot"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: quickAddSlot.shown ? (screen.Responsive.useExpandedSidebar ? 400 : 340) : 0
        clip: true

        Behavior on width {
            NumberAnimation {
                duration: 220
                easing.type: Easing.OutCubic
            }
        }

        Repeater {
            id: panelRepeater

            model: quickAddSlot.shown ? [shoppingState.header.currentListId] : []

            delegate: QuickAddPanel {
                required property string modelData

                objectName: "quickAddPanel"
                x: 0
                width: screen.Responsive.useExpandedSidebar ? 400 : 340 // qmllint disable unqualified
                height: quickAddSlot.height // qmllint disable unqualified
                services: screen.services // qmllint disable unqualified
                listId: modelData
                onCloseRequested: _adding.panelOpen = false // qmllint disable unqualified
            }
        }
    }

    Loader {
        id: desktopLoader

        anchors.fill: parent
        active: screen.desktop

        sourceComponent: DesktopShoppingView {
            objectName: "desktopView"
            state: shoppingState // qmllint disable unqualified
            services: screen.services // qmllint disable unqualified
            onEditRequested: itemId => _private.openEditor(itemId)
            onNewListRequested: _private.askNewList() // qmllint disable unqualified
            onRenameRequested: listId => _private.askRename(listId)
            onDeleteRequested: listId => _private.askDelete(listId)
            canShare: true
            onShareRequested: (listId, name) => sharingSheets.openShareSheet(listId, name) // qmllint disable unqualified
            onMoreRequested: _private.openMoreOptions() // qmllint disable unqualified
        }
    }

    // The add page, over the whole screen.
    Loader {
        id: addPageLoader

        anchors.fill: parent
        z: 5
        active: _adding.pageOpen

        sourceComponent: AddItemPage {
            objectName: "addItemPage"
            focus: true
            services: screen.services // qmllint disable unqualified
            listId: shoppingState.header.currentListId // qmllint disable unqualified
            startWithImport: _adding.pageImports // qmllint disable unqualified
            onClosed: _adding.pageOpen = false // qmllint disable unqualified
        }
    }

    // The bar of a swiped-away item, at the bottom, with Undo.
    Rectangle {
        objectName: "swipeBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(560, parent.width - 32)
        height: 48
        radius: 8
        visible: shoppingState.header.swipeMessage.length > 0
        color: screen.colors.foreground

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4

            Text {
                objectName: "swipeMessage"
                Layout.fillWidth: true
                text: shoppingState.header.swipeMessage
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.background
            }
            Button {
                id: undoSwipe

                objectName: "undoSwipe"
                flat: true
                text: L10n.actionUndo
                onClicked: shoppingState.actions.undoSwipe()

                contentItem: Text {
                    text: undoSwipe.text
                    textFormat: Text.PlainText
                    color: screen.colors.primary
                    font.bold: true
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    Dialog {
        id: newListDialog

        objectName: "newListDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingNewList
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: newListField.forceActiveFocus()

        TextField {
            id: newListField

            objectName: "newListField"
            width: parent.width
            placeholderText: L10n.shoppingListName
            onAccepted: createButton.clicked()
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelNewList"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: newListDialog.reject()
            }
            Button {
                id: createButton

                objectName: "createList"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionCreate
                onClicked: {
                    // A blank name keeps the dialog open.
                    if (shoppingState.actions.createList(newListField.text))
                        newListDialog.accept();
                }
            }
        }
    }

    Dialog {
        id: renameDialog

        objectName: "renameDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingRenameList
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: renameField.forceActiveFocus()

        TextField {
            id: renameField

            objectName: "renameField"
            width: parent.width
            placeholderText: L10n.shoppingListName
            onAccepted: renameButton.clicked()
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: renameDialog.reject()
            }
            Button {
                id: renameButton

                objectName: "confirmRename"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionSave
                onClicked: {
                    if (shoppingState.actions.renameList(_private.dialogListId, renameField.text))
                        renameDialog.accept();
                }
            }
        }
    }

    Dialog {
        id: deleteDialog

        property string question
        property bool shared: false

        objectName: "deleteListDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingDeleteList
        width: Math.min(460, (parent ? parent.width : 460) - 32)

        DialogMessage {
            objectName: "deleteQuestion"
            text: deleteDialog.question
            color: screen.colors.textSecondary
        }
        footer: Flow {
            spacing: 8
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 12
            layoutDirection: Qt.RightToLeft

            Button {
                id: confirmDelete

                objectName: "confirmDeleteList"
                text: L10n.actionDelete
                onClicked: {
                    deleteDialog.accept();
                    shoppingState.actions.deleteList(_private.dialogListId);
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: screen.colors.danger
                }
                contentItem: Text {
                    text: confirmDelete.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: screen.colors.onError
                    font.bold: true
                }
            }
            Button {
                objectName: "stopSharingOnly"
                visible: deleteDialog.shared
                text: L10n.shoppingStopSharingOnly
                flat: true
                onClicked: {
                    deleteDialog.accept();
                    shoppingState.actions.stopSharing(_private.dialogListId);
                }
            }
            Button {
                objectName: "cancelDeleteList"
                flat: true
                text: L10n.actionCancel
                onClicked: deleteDialog.reject()
            }
        }
    }

    Component {
        id: switcherBody

        ShoppingListSwitcher {
            state: shoppingState // qmllint disable unqualified
            onNewListRequested: _private.askNewList() // qmllint disable unqualified
            onRenameRequested: listId => _private.askRename(listId) // qmllint disable unqualified
            onDeleteRequested: listId => _private.askDelete(listId) // qmllint disable unqualified
        }
    }

    Component {
        id: editorBody

        ShoppingItemEditor {
            state: shoppingState // qmllint disable unqualified
            itemId: _private.dialogListId // qmllint disable unqualified
            onMoveRequested: _private.chooseItemTarget() // qmllint disable unqualified
        }
    }

    Component {
        id: targetBody

        ShoppingChoiceSheet {
            objectName: "moveTargets"
            title: L10n.shoppingMoveToList
            choices: shoppingState.moveTargets() // qmllint disable unqualified
        }
    }

    Component {
        id: optionsBody

        ShoppingOptionsSheet {
            title: _private.options.title // qmllint disable unqualified
            entries: _private.options.entries // qmllint disable unqualified
        }
    }

    Component {
        id: categoryBody

        ShoppingChoiceSheet {
            objectName: "categoryPicker"
            title: L10n.shoppingSelectCategory
            choices: shoppingState.header.categoryChoices // qmllint disable unqualified
        }
    }

    // The bar the shell shows while items are selected; its actions read the selection when tapped.
    Component {
        id: selectionBarComponent

        SelectionActionBar {
            model: SelectionBarModel {
                id: barModel

                Component.onCompleted: barModel.describe(shoppingState.header.selectionActions, shoppingState.header.selectionTrailing, [], shoppingState.header.selectionCount, true) // qmllint disable unqualified
                onActionTriggered: action => shoppingState.actions.runSelectionAction(action) // qmllint disable unqualified
                onCleared: shoppingState.clearSelection() // qmllint disable unqualified
            }
        }
    }
}
