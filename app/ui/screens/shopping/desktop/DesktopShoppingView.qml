pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The shopping screen from 900 pixels: a pane of every list on the left and the current list on the
// right, worked with mouse and keyboard. It owns no data: rows, permissions and every change come from
// the screen's state; the keyboard order and the focused row from ShoppingDesktopModel.
Item {
    id: view

    required property ShoppingScreenState state
    required property ShoppingServices services

    // Whether the screen takes shareRequested (the share sheet is the screen's).
    property bool canShare: false

    readonly property Appearance colors: App.appearance
    readonly property ShoppingDesktopModel model: desktopModel
    readonly property Item itemsArea: itemsFocus
    readonly property Item quickAdd: inlineAdd

    signal editRequested(string itemId)
    signal newListRequested
    signal renameRequested(string listId)
    signal deleteRequested(string listId)
    signal shareRequested(string listId, string name)
    // The more-options sheet of the current list.
    signal moreRequested

    ShoppingDesktopModel {
        id: desktopModel

        state: view.state
        onEditRequested: itemId => view.editRequested(itemId)
    }

    // The add action at this width puts the focus in the inline field.
    function focusQuickAdd() {
        inlineAdd.field.forceActiveFocus();
    }

    function showListMenu(listRow: shoppingListRow, globalPosition: point) {
        const made = {
            rename: () => renameEntry.createObject(view, { listId: listRow.id }),
            share: () => view.canShare ? shareEntry.createObject(view, { listId: listRow.id, listName: listRow.name }) : null,
            default: () => defaultEntry.createObject(view, { listId: listRow.id }),
            delete: () => deleteEntry.createObject(view, { listId: listRow.id })
        };
        const entries = desktopModel.listMenu(listRow.id).map(id => made[id]()).filter(entry => entry !== null);
        ContextMenus.showAppContextMenu(view, globalPosition, entries);
    }

    function showItemMenu(itemId: string, globalPosition: point) {
        const labels = {
            check: L10n.shoppingMarkBought,
            uncheck: L10n.shoppingUncheck,
            edit: L10n.actionEdit,
            select: L10n.selectAction,
            delete: L10n.actionDelete
        };
        const entries = desktopModel.itemMenu(itemId).map(entry => itemEntry.createObject(view, {
                    itemId: itemId,
                    entryId: entry.id,
                    icon: entry.icon,
                    label: labels[entry.id],
                    destructive: entry.destructive
                }));
        ContextMenus.showAppContextMenu(view, globalPosition, entries);
    }

    Component {
        id: renameEntry

        ContextMenuItem {
            property string listId
            icon: "edit"
            label: L10n.rename
            onTriggered: view.renameRequested(listId)
        }
    }
    Component {
        id: shareEntry

        ContextMenuItem {
            property string listId
            property string listName
            icon: "share"
            label: L10n.actionShare
            onTriggered: view.shareRequested(listId, listName)
        }
    }
    Component {
        id: defaultEntry

        ContextMenuItem {
            property string listId
            icon: "star"
            label: L10n.defaultLabel
            onTriggered: view.state.actions.setDefaultList(listId)
        }
    }
    Component {
        id: deleteEntry

        ContextMenuItem {
            property string listId
            icon: "delete"
            label: L10n.actionDelete
            destructive: true
            onTriggered: view.deleteRequested(listId)
        }
    }
    Component {
        id: itemEntry

        ContextMenuItem {
            property string itemId
            property string entryId
            onTriggered: desktopModel.runItemMenu(itemId, entryId)
        }
    }

    // The lists pane.
    Rectangle {
        id: listsPane

        objectName: "listsPane"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 236
        color: view.colors.background

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 16
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Layout.bottomMargin: 6
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: L10n.shoppingListsTitle.toUpperCase()
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: view.colors.textMuted
                    font.bold: true
                    font.letterSpacing: 0.6
                    font.pointSize: TextSizes.points(11 * view.colors.textScale)
                }
                ToolbarIconButton {
                    objectName: "joinListButton"
                    visible: App.shell.canJoinWithLink
                    icon: "group_add"
                    tooltip: L10n.joinLinkTitleList
                    boxSize: 28
                    iconSize: 17
                    onClicked: App.shell.requestJoinWithLink("shoppingList")
                }
                ToolbarIconButton {
                    objectName: "newListButton"
                    icon: "add"
                    tooltip: L10n.shoppingNewList
                    boxSize: 28
                    iconSize: 17
                    onClicked: view.newListRequested()
                }
            }
            ListView {
                objectName: "listsPaneList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                clip: true
                spacing: 2
                model: desktopModel.lists
                boundsBehavior: Flickable.StopAtBounds

                delegate: NavRow {
                    id: listRow

                    required property shoppingListRow row

                    objectName: "listRow_" + listRow.row.id
                    width: ListView.view.width
                    icon: listRow.row.shared ? "people_outline" : (listRow.row.isDefault ? "star_outline" : "format_list_bulleted")
                    selectedIcon: listRow.row.shared ? "people" : (listRow.row.isDefault ? "star" : "format_list_bulleted")
                    label: listRow.row.name
                    selected: listRow.row.current
                    count: listRow.row.count >= 1 ? listRow.row.count : -1
                    countEmphasized: listRow.row.current
                    onClicked: view.state.setCurrentList(listRow.row.id, listRow.row.name)
                    onSecondaryTapped: position => view.showListMenu(listRow.row, position)
                }
            }
        }
    }
    Rectangle {
        anchors.left: listsPane.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: view.colors.hairline
    }

    // The current list.
    ColumnLayout {
        id: listSide

        anchors.left: listsPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 0

        PageHeader {
            objectName: "desktopHeader"
            Layout.fillWidth: true
            title: view.state.header.currentListName
            subtitle: L10n.homeToBuy(desktopModel.openCount)
            actions: [
                TouchSegmented {
                    objectName: "desktopGroupToggle"
                    selectedValue: view.state.header.groupMode
                    segments: [
                        TouchSegment {
                            value: "section"
                            label: L10n.shoppingBySection
                            icon: "storefront"
                        },
                        TouchSegment {
                            value: "recipe"
                            label: L10n.shoppingByRecipe
                            icon: "restaurant_menu"
                        }
                    ]
                    onActivated: value => view.state.setGroupMode(value)
                },
                ToolbarIconButton {
                    objectName: "desktopShare"
                    visible: view.canShare
                    icon: "share"
                    tooltip: L10n.actionShare
                    onClicked: view.shareRequested(view.state.header.currentListId, view.state.header.currentListName)
                },
                ToolbarIconButton {
                    objectName: "desktopMore"
                    icon: "more_vert"
                    tooltip: L10n.moreLabel
                    onClicked: view.moreRequested()
                }
            ]
        }

        DesktopQuickAdd {
            id: inlineAdd

            objectName: "desktopQuickAdd"
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            visible: view.state.header.canEdit
            services: view.services
            listId: view.state.header.currentListId
        }

        EmptyState {
            objectName: "desktopEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: view.state.header.empty
            icon: "shopping_basket"
            title: L10n.shoppingEmpty
            message: L10n.shoppingEmptySubtitle
        }

        // The items list takes the keys it handles, so they never reach the window's shortcuts.
        FocusScope {
            id: itemsFocus

            objectName: "shoppingItems"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !view.state.header.empty
            activeFocusOnTab: true

            Keys.onPressed: event => {
                event.accepted = desktopModel.handleKey(event.key, event.modifiers);
            }
            Keys.onShortcutOverride: event => {
                const handled = [Qt.Key_Up, Qt.Key_Down, Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Delete, Qt.Key_Backspace, Qt.Key_Escape];
                event.accepted = desktopModel.visibleOrder.length > 0 && handled.indexOf(event.key) >= 0;
            }

            ListView {
                id: itemList

                objectName: "desktopItemList"
                anchors.fill: parent
                clip: true
                model: desktopModel.rows
                boundsBehavior: Flickable.StopAtBounds
                bottomMargin: 96
                // Up to 760 wide, 20 from the left.
                readonly property real contentLeft: 20
                readonly property real rowWidth: Math.min(760, itemList.width - 40)

                delegate: Item {
                    id: entry

                    required property shoppingRow row

                    width: ListView.view.width
                    height: entry.row.kind === "item" ? itemRow.implicitHeight : (entry.row.kind === "group" ? 40 : 44)

                    // A group's heading.
                    RowLayout {
                        objectName: entry.row.kind === "group" ? "desktopGroup" : ""
                        x: itemList.contentLeft
                        width: itemList.rowWidth
                        height: parent.height
                        visible: entry.row.kind === "group"
                        spacing: 8

                        Text {
                            visible: entry.row.emoji.length > 0
                            text: entry.row.emoji
                            textFormat: Text.PlainText
                        }
                        AppIcon {
                            visible: view.state.header.groupMode === "recipe"
                            name: "restaurant"
                            size: 15
                            color: view.colors.textMuted
                        }
                        Text {
                            objectName: "groupLabel"
                            Layout.fillWidth: view.state.header.groupMode !== "recipe" || entry.row.route.length === 0
                            text: entry.row.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.colors.textSecondary
                            font.bold: true
                            font.letterSpacing: 0.5
                            font.pointSize: TextSizes.points(11.5 * view.colors.textScale)
                        }
                        RowCount {
                            count: entry.row.count
                        }
                        ToolbarIconButton {
                            visible: entry.row.route.length > 0
                            icon: "open_in_new"
                            tooltip: entry.row.plainLabel
                            boxSize: 24
                            iconSize: 14
                            onClicked: App.router.push(entry.row.route)
                        }
                        Item {
                            Layout.fillWidth: true
                            visible: entry.row.route.length > 0
                        }
                    }

                    // The checked section's heading.
                    RowLayout {
                        objectName: entry.row.kind === "checked" ? "desktopCheckedHeader" : ""
                        x: itemList.contentLeft
                        width: itemList.rowWidth
                        height: parent.height
                        visible: entry.row.kind === "checked"
                        spacing: 8

                        AppIcon {
                            name: "check_circle"
                            size: 16
                            color: view.colors.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: entry.row.plainLabel
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.colors.textSecondary
                            font.bold: true
                        }
                        ShoppingPutAwayButton {
                            objectName: entry.row.kind === "checked" ? "shopping-put-away" : ""
                            visible: entry.row.canPutAway
                            labelColor: view.colors.text
                            capitalization: desktopDeleteChecked.font.capitalization
                            onClicked: view.state.actions.putAwayChecked()
                        }
                        Button {
                            id: desktopDeleteChecked

                            objectName: entry.row.kind === "checked" ? "desktopDeleteChecked" : ""
                            visible: view.state.header.canEdit
                            flat: true
                            text: L10n.shoppingDeleteChecked
                            onClicked: view.state.actions.deleteChecked()
                        }
                    }

                    DesktopItemRow {
                        id: itemRow

                        x: itemList.contentLeft
                        width: itemList.rowWidth
                        visible: entry.row.kind === "item"
                        row: entry.row
                        focused: entry.row.kind === "item" && desktopModel.focusedId === entry.row.id
                        selecting: view.state.header.selecting
                        canEdit: view.state.header.canEdit
                        canCheck: view.state.header.canCheck
                        onTapped: control => {
                            itemsFocus.forceActiveFocus();
                            desktopModel.clickRow(entry.row.id, control);
                        }
                        onToggled: desktopModel.toggle(entry.row.id)
                        onEditClicked: desktopModel.edit(entry.row.id)
                        onDeleteClicked: desktopModel.remove(entry.row.id)
                        onMenuRequested: position => view.showItemMenu(entry.row.id, position)
                    }
                }
            }
        }
    }
}
