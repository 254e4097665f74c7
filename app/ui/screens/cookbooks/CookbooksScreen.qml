import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The grid's delegate and the members sheet's body are components that Qt 6.4 cannot bind to this
// file's context (a bound sheet component breaks), so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The cookbooks destination ("/cookbooks"): every cookbook as a tile, narrowed by name. Three layouts
// by width: the desktop page header from 900 with its search field, join and new-cookbook buttons, an app bar
// with search, join and new-cookbook controls from 600, and below that an app bar with join and a search
// toggle over the grid and a floating new-cookbook button. One query serves every layout's field.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own.
    property CookbookScreens services: App.cookbookScreens
    property bool touchSearchShown: false

    readonly property Appearance colors: App.appearance
    readonly property CookbooksScreenModel model: cookbooks
    readonly property bool desktop: page.Responsive.useExpandedSidebar
    readonly property bool compact: page.Responsive.isCompact

    objectName: "cookbooksScreen"

    background: Rectangle {
        color: page.colors.background
    }

    // The sharing of a cookbook; a tile's "share" opens it with share(cookbookId, name).
    CookbookSharingSheets {
        id: cookbookSharing

        objectName: "cookbookSharing"
        services: page.services
    }

    Connections {
        target: page.services

        function onShareCookbookRequested(cookbookId: string, name: string) {
            cookbookSharing.share(cookbookId, name);
        }
    }

    CookbooksScreenModel {
        id: cookbooks

        services: page.services
        onDeleteConfirmationRequested: (title, question) => {
            deleteDialog.title = title;
            deleteDialog.question = question;
            deleteDialog.open();
        }
        onMergeSheetRequested: sourceId => page.showMergeSheet(sourceId)
        onUpdatesChecked: _private.finishCheck()
    }

    // The grid's pull: one forced update check, waited for.
    function checkForUpdates() {
        return new Promise(resolve => {
            _private.checkDone = resolve;
            cookbooks.checkForUpdates();
        });
    }

    function showMergeSheet(sourceId) {
        _private.mergeSource = sourceId;
        const shown = page.Responsive.showAdaptiveSheet(mergeSheet, {});
        if (shown === null)
            return null;
        shown.finished.connect(result => {
            if (result && result.cookbookIds)
                cookbooks.merge(result.cookbookIds, result.name);
        });
        return shown;
    }

    // The select action of a tile and of its "View" entry.
    function choose(cookbookId) {
        cookbooks.select(cookbookId);
        if (page.desktop) {
            App.router.guardedGo("/recipes");
        } else {
            App.shell.currentNavIndex = App.shell.homeTabIndex;
            App.router.go(App.router.homeLocation);
        }
    }

    function toggleTouchSearch() {
        page.touchSearchShown = !page.touchSearchShown;
        if (page.touchSearchShown) {
            Qt.callLater(() => touchSearch.field.forceActiveFocus()); // qmllint disable type
        } else {
            cookbooks.query = "";
        }
    }

    // The tile's menu at the point, in window coordinates: the right-click and button menu with "View"
    // first, or the long-press menu without it. The anchor is where a share sheet points.
    function openMenu(cookbookId, windowPoint, longPress, anchor) {
        for (let i = 0; i < _private.entries.length; ++i)
            _private.entries[i].destroy();
        const made = [];
        const entries = cookbooks.menuEntries(cookbookId, longPress === true);
        for (let j = 0; j < entries.length; ++j) {
            const entry = entries[j];
            const item = menuEntry.createObject(page, {
                    "icon": entry.icon,
                    "label": entry.label,
                    "destructive": entry.destructive
                });
            item.triggered.connect(() => page.runAction(cookbookId, entry.action, anchor));
            made.push(item);
        }
        _private.entries = made;
        return ContextMenus.showAppContextMenu(page, page.Window.window.contentItem.mapToGlobal(windowPoint.x, windowPoint.y), made);
    }

    function runAction(cookbookId, action, anchor) {
        if (action === "view")
            page.choose(cookbookId);
        else if (action === "edit")
            App.router.push("/cookbook/" + encodeURIComponent(cookbookId) + "/edit");
        else
            cookbooks.runAction(cookbookId, action, anchor ? anchor : Qt.rect(0, 0, 1, 1));
    }

    function showMembers(name, members) {
        return page.Responsive.showAdaptiveSheet(membersSheet, {
                "properties": {
                    "cookbookName": name,
                    "members": members
                }
            });
    }

    QtObject {
        id: _private

        property var entries: []
        property string mergeSource: ""
        property var checkDone: null

        function finishCheck() {
            const done = _private.checkDone;
            _private.checkDone = null;
            if (done)
                done();
        }
    }

    Component {
        id: menuEntry

        ContextMenuItem {
            icon: ""
            label: ""
        }
    }

    header: Item {
        implicitHeight: page.desktop ? desktopHeader.implicitHeight : 56

        PageHeader {
            id: desktopHeader

            objectName: "cookbooksDesktopHeader"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: page.desktop
            title: L10n.navCookbooks
            subtitle: cookbooks.countText
            actions: [
                ToolbarSearchField {
                    objectName: "desktopCookbookSearch"
                    implicitWidth: 240
                    text: cookbooks.query
                    placeholderText: L10n.searchCookbooks
                    onEdited: text => cookbooks.query = text
                },
                ToolbarIconButton {
                    objectName: "desktopJoinCookbook"
                    visible: App.shell.canJoinWithLink
                    icon: "group_add"
                    tooltip: L10n.joinLinkTitleCookbook
                    boxSize: 40
                    iconSize: 22
                    onClicked: cookbooks.joinWithLink()
                },
                Button {
                    objectName: "desktopNewCookbook"
                    highlighted: true
                    text: L10n.cookbookNew
                    onClicked: NewCookbookChoosers.showNewCookbookChooser(page.Responsive, App.router)
                }
            ]
        }

        ToolBar {
            objectName: "cookbooksAppBar"
            anchors.fill: parent
            visible: !page.desktop
            Material.elevation: 0
            Material.background: page.colors.background

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 8

                Label {
                    Layout.fillWidth: true
                    text: L10n.navCookbooks
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: page.colors.typography.appBarTitle
                    color: page.colors.text
                }
                ToolbarSearchField {
                    objectName: "mediumCookbookSearch"
                    visible: !page.compact
                    implicitWidth: 260
                    text: cookbooks.query
                    placeholderText: L10n.searchCookbooks
                    onEdited: text => cookbooks.query = text
                }
                ToolbarIconButton {
                    objectName: "joinCookbookButton"
                    visible: App.shell.canJoinWithLink
                    icon: "group_add"
                    tooltip: L10n.joinLinkTitleCookbook
                    boxSize: 40
                    iconSize: 22
                    onClicked: cookbooks.joinWithLink()
                }
                ToolbarIconButton {
                    objectName: "touchSearchToggle"
                    visible: page.compact
                    icon: "search"
                    tooltip: L10n.searchCookbooks
                    selected: page.touchSearchShown
                    boxSize: 40
                    iconSize: 22
                    onClicked: page.toggleTouchSearch()
                }
                Button {
                    objectName: "mediumNewCookbook"
                    visible: !page.compact
                    highlighted: true
                    text: L10n.cookbookNew
                    onClicked: NewCookbookChoosers.showNewCookbookChooser(page.Responsive, App.router)
                }
            }
        }
    }

    BusyIndicator {
        objectName: "cookbooksLoading"
        anchors.centerIn: parent
        visible: cookbooks.status === CookbooksScreenModel.Loading
        running: visible
    }

    Label {
        objectName: "cookbooksError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: cookbooks.status === CookbooksScreenModel.Failed
        horizontalAlignment: Text.AlignHCenter
        text: cookbooks.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: page.colors.typography.bodyLarge
        color: page.colors.error
    }

    ColumnLayout {
        anchors.fill: parent
        visible: cookbooks.status === CookbooksScreenModel.Ready
        spacing: 0

        TouchSearchField {
            id: touchSearch

            objectName: "touchCookbookSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 4
            Layout.bottomMargin: 8
            visible: page.compact && page.touchSearchShown
            text: cookbooks.query
            placeholderText: L10n.searchCookbooks
            onEdited: text => cookbooks.query = text
        }

        Item {
            id: gridArea

            readonly property var geometry: cookbooks.gridGeometry(gridArea.width, page.desktop, page.compact)

            objectName: "cookbookGridArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            AppRefreshIndicator {
                id: refresher

                objectName: "cookbookRefresher"
                anchors.fill: parent
                wraps: false
                visible: grid.count > 0
                flickable: grid
                refresh: () => page.checkForUpdates()
            }

            // The view is as wide as its columns and their gaps, so that it makes exactly the columns
            // the geometry asks for; the side spaces lie around it.
            GridView {
                id: grid

                objectName: "cookbookGrid"
                x: gridArea.geometry.left
                y: 0
                width: gridArea.geometry.columns * (gridArea.geometry.tileWidth + gridArea.geometry.columnGap) + 0.5
                height: gridArea.height
                visible: grid.count > 0
                topMargin: gridArea.geometry.top
                bottomMargin: gridArea.geometry.bottom
                cellWidth: gridArea.geometry.tileWidth + gridArea.geometry.columnGap
                cellHeight: gridArea.geometry.tileHeight + gridArea.geometry.rowGap
                boundsBehavior: Flickable.DragOverBounds
                model: cookbooks

                delegate: Item {
                    id: cell

                    required property string cookbookId
                    required property string name
                    required property string imagePath
                    required property bool selected
                    required property bool hasUpdate
                    required property string recipeCountText
                    required property var members
                    required property int index

                    width: grid.cellWidth
                    height: grid.cellHeight

                    CookbookTile {
                        id: tile

                        objectName: "cookbookTile" + cell.index
                        width: gridArea.geometry.tileWidth
                        height: gridArea.geometry.tileHeight
                        cookbookId: cell.cookbookId
                        name: cell.name
                        imagePath: cell.imagePath
                        selected: cell.selected
                        hasUpdate: cell.hasUpdate
                        recipeCountText: cell.recipeCountText
                        members: cell.members
                        touch: !page.desktop
                        onTapped: page.choose(cell.cookbookId)
                        onMenuRequested: point => page.openMenu(cell.cookbookId, point, false, tile.windowRect())
                        onContextMenuRequested: point => page.openMenu(cell.cookbookId, point, false, tile.windowRect())
                        onLongPressed: point => page.openMenu(cell.cookbookId, point, true, tile.windowRect())
                        onMembersRequested: page.showMembers(cell.name, cell.members)
                    }
                }
            }

            // No cookbook: from 600 a start-aligned column with the new-cookbook button, below it the
            // hint, centred.
            ColumnLayout {
                objectName: "cookbooksEmpty"
                x: page.compact ? Math.max(32, (gridArea.width - width) / 2) : 32
                y: page.compact ? Math.max(32, (gridArea.height - height) / 2) : 32
                width: page.compact ? Math.min(gridArea.width - 64, 420) : gridArea.width - 64
                visible: grid.count === 0
                spacing: 0

                AppIcon {
                    Layout.alignment: page.compact ? Qt.AlignHCenter : Qt.AlignLeft
                    name: "menu_book"
                    size: 64
                    color: page.colors.textMuted
                }
                Label {
                    objectName: "cookbooksEmptyTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    text: L10n.cookbooksEmpty
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: page.compact ? Text.AlignHCenter : Text.AlignLeft
                    font.family: page.colors.typography.headlineSmall.family
                    font.pointSize: page.colors.typography.headlineSmall.pointSize
                    font.weight: Font.Bold
                    color: page.colors.text
                }
                Label {
                    objectName: "cookbooksEmptyHint"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: page.compact
                    text: L10n.cookbookHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: page.colors.typography.bodyLarge
                    color: page.colors.textSecondary
                }
                Button {
                    objectName: "cookbooksEmptyNew"
                    Layout.topMargin: 8
                    visible: !page.compact
                    highlighted: true
                    text: L10n.cookbookNew
                    onClicked: App.router.push("/cookbook/new/edit")
                }
            }
        }
    }

    AccentFab {
        objectName: "newCookbookFab"
        visible: page.compact && !page.desktop
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        icon: "add"
        label: L10n.cookbookNew
        extended: true
        onClicked: NewCookbookChoosers.showNewCookbookChooser(page.Responsive, App.router)
    }

    Component {
        id: mergeSheet

        MergeCookbooksSheet {
            services: page.services
            sourceId: _private.mergeSource
        }
    }

    Component {
        id: membersSheet

        Item {
            id: sheet

            property string cookbookName
            property var members: []

            objectName: "cookbookMembersSheet"
            implicitHeight: column.implicitHeight + 24
            width: parent ? parent.width : 420

            ColumnLayout {
                id: column

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 20
                anchors.topMargin: 8
                spacing: 6

                SheetHandle {
                    Layout.alignment: Qt.AlignHCenter
                    bottomGap: 4
                }
                Label {
                    Layout.fillWidth: true
                    text: sheet.cookbookName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: page.colors.typography.titleLarge
                    color: page.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    text: L10n.cookbookPeopleTitle
                    textFormat: Text.PlainText
                    font: page.colors.typography.bodyMedium
                    color: page.colors.textSecondary
                }
                Repeater {
                    model: sheet.members

                    RowLayout {
                        id: memberRow

                        required property var modelData

                        Layout.fillWidth: true
                        spacing: 12

                        MemberAvatar {
                            size: 40
                            initial: memberRow.modelData.initial
                            source: memberRow.modelData.source
                        }
                        Label {
                            objectName: "memberName"
                            Layout.fillWidth: true
                            text: memberRow.modelData.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: page.colors.typography.bodyLarge
                            color: page.colors.text
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: deleteDialog

        property string question

        objectName: "cookbookGridDeleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAccepted: cookbooks.answerDelete(true)
        onRejected: cookbooks.answerDelete(false)

        Label {
            objectName: "cookbookGridDeleteQuestion"
            width: parent ? parent.width : 360
            text: deleteDialog.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: page.colors.typography.bodyMedium
            color: page.colors.text
        }

        footer: DialogButtonBox {
            Button {
                flat: true
                text: L10n.actionCancel
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "cookbookGridDeleteConfirm"
                text: L10n.actionDelete
                Material.background: page.colors.error
                Material.foreground: page.colors.onError
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
    }
}
