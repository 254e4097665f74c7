import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The grid's delegate and the members sheet's body are components that Qt 6.4 cannot bind to this
// file's context (a bound sheet component breaks), so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The cookbooks destination ("/cookbooks"): every cookbook as a tile, narrowed by name. Three layouts
// by width: the desktop page header from 900 with its search field and new-cookbook button, an app bar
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

    CookbooksScreenModel {
        id: cookbooks

        services: page.services
        language: L10n.language
        onDeleteConfirmationRequested: (title, question) => {
            deleteDialog.title = title;
            deleteDialog.question = question;
            deleteDialog.open();
        }
    }

    // The select action of a tile and of its "View" entry.
    function choose(cookbookId) {
        cookbooks.select(cookbookId);
        if (page.desktop) {
            App.router.guardedGo("/recipes");
        } else {
            App.shell.currentNavIndex = 0;
            App.router.go("/");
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

    function openMenu(cookbookId, windowPoint) {
        for (let i = 0; i < _private.entries.length; ++i)
            _private.entries[i].destroy();
        const made = [];
        const entries = cookbooks.menuEntries(cookbookId);
        for (let j = 0; j < entries.length; ++j) {
            const entry = entries[j];
            const item = menuEntry.createObject(page, {
                    "icon": entry.icon,
                    "label": entry.label,
                    "destructive": entry.destructive
                });
            item.triggered.connect(() => page.runAction(cookbookId, entry.action));
            made.push(item);
        }
        _private.entries = made;
        return ContextMenus.showAppContextMenu(page, page.Window.window.contentItem.mapToGlobal(windowPoint.x, windowPoint.y), made);
    }

    function runAction(cookbookId, action) {
        if (action === "view")
            page.choose(cookbookId);
        else if (action === "edit")
            App.router.push("/cookbook/" + encodeURIComponent(cookbookId) + "/edit");
        else
            cookbooks.runAction(cookbookId, action);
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

        GridView {
            id: grid

            readonly property int columns: page.Responsive.cookbookColumns
            readonly property real gap: page.compact ? 12 : 20
            readonly property real side: page.compact ? 16 : 24

            objectName: "cookbookGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            leftMargin: grid.side
            rightMargin: grid.side
            topMargin: 12
            bottomMargin: page.compact ? 96 : 24
            cellWidth: Math.floor((grid.width - 2 * grid.side) / grid.columns)
            cellHeight: Math.round((grid.cellWidth - grid.gap) / 0.75) + 64
            boundsBehavior: Flickable.StopAtBounds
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
                    objectName: "cookbookTile" + cell.index
                    x: grid.gap / 2
                    y: 6
                    width: cell.width - grid.gap
                    cookbookId: cell.cookbookId
                    name: cell.name
                    imagePath: cell.imagePath
                    selected: cell.selected
                    hasUpdate: cell.hasUpdate
                    recipeCountText: cell.recipeCountText
                    members: cell.members
                    touch: !page.desktop
                    onTapped: page.choose(cell.cookbookId)
                    onMenuRequested: point => page.openMenu(cell.cookbookId, point)
                    onMembersRequested: page.showMembers(cell.name, cell.members)
                }
            }

            EmptyState {
                objectName: "cookbooksEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                visible: grid.count === 0
                icon: "menu_book"
                title: L10n.cookbookNew
                message: L10n.isbnCreateBlankSubtitle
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
