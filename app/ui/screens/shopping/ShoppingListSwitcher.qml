pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The list switcher: the title with a New button, one row per list (a radio mark for the current one,
// the name, "3 items  ·  Default  ·  Shared", and a menu to make it the default, rename or delete it;
// the default list can be neither made default nor deleted), and the row that joins a shared list.
// A tap on a row shows that list. What needs a dialog is asked of the screen through the signals.
Column {
    id: switcher

    required property ShoppingScreenState state
    readonly property Appearance colors: App.appearance

    signal newListRequested
    signal renameRequested(string listId)
    signal deleteRequested(string listId)

    objectName: "listSwitcher"
    width: parent ? parent.width : 400
    bottomPadding: 8

    SheetHandle {
        width: parent.width
        topGap: 8
        bottomGap: 8
    }
    RowLayout {
        width: parent.width

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            text: L10n.shoppingListsTitle
            textFormat: Text.PlainText
            color: switcher.colors.text
            font.bold: true
            font.pointSize: TextSizes.points(17 * switcher.colors.textScale)
        }
        Button {
            objectName: "newList"
            Layout.rightMargin: 8
            flat: true
            icon.name: ""
            text: "+ " + L10n.actionNew
            onClicked: {
                switcher.Sheet.close();
                switcher.newListRequested();
            }
        }
    }
    Repeater {
        model: switcher.state.lists

        ItemDelegate {
            id: listRow

            required property shoppingListRow row

            objectName: "listRow_" + listRow.row.id
            width: switcher.width
            onClicked: {
                switcher.state.setCurrentList(listRow.row.id, listRow.row.name);
                switcher.Sheet.close();
            }

            contentItem: RowLayout {
                spacing: 12

                AppIcon {
                    Layout.leftMargin: 8
                    name: listRow.row.current ? "radio_button_checked" : "radio_button_unchecked"
                    size: 22
                    color: listRow.row.current ? switcher.colors.primary : switcher.colors.textSecondary
                }
                Column {
                    Layout.fillWidth: true

                    Text {
                        objectName: "listRowName"
                        width: parent.width
                        text: listRow.row.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: switcher.colors.text
                        font.bold: listRow.row.current
                        font.pointSize: TextSizes.points(15 * switcher.colors.textScale)
                    }
                    Text {
                        objectName: "listRowSubtitle"
                        width: parent.width
                        text: listRow.row.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: switcher.colors.textSecondary
                        font.pointSize: TextSizes.points(12 * switcher.colors.textScale)
                    }
                }
                ToolbarIconButton {
                    objectName: "listMenuButton"
                    icon: "more_vert"
                    tooltip: L10n.moreLabel
                    boxSize: 36
                    iconSize: 20
                    onClicked: listMenu.popup()
                }
            }

            Menu {
                id: listMenu

                objectName: "listMenu"

                MenuItem {
                    objectName: "menu_default"
                    visible: !listRow.row.isDefault
                    height: visible ? implicitHeight : 0
                    text: L10n.defaultLabel
                    onTriggered: switcher.state.actions.setDefaultList(listRow.row.id)
                }
                MenuItem {
                    objectName: "menu_rename"
                    text: L10n.rename
                    onTriggered: switcher.renameRequested(listRow.row.id)
                }
                MenuItem {
                    id: deleteEntry

                    objectName: "menu_delete"
                    visible: !listRow.row.isDefault
                    height: visible ? implicitHeight : 0
                    text: L10n.actionDelete
                    onTriggered: switcher.deleteRequested(listRow.row.id)

                    contentItem: Text {
                        leftPadding: deleteEntry.leftPadding
                        text: deleteEntry.text
                        textFormat: Text.PlainText
                        color: switcher.colors.danger
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
    Rectangle {
        visible: App.shell.canJoinWithLink
        width: parent.width
        height: 1
        color: switcher.colors.hairline
    }
    ItemDelegate {
        objectName: "joinSharedList"
        visible: App.shell.canJoinWithLink
        width: switcher.width
        onClicked: {
            switcher.Sheet.close();
            App.shell.requestJoinWithLink("shoppingList");
        }

        contentItem: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 8
                name: "group_add"
                size: 22
                color: switcher.colors.primary
            }
            Column {
                Layout.fillWidth: true

                Text {
                    text: L10n.joinLinkTitleList
                    textFormat: Text.PlainText
                    color: switcher.colors.text
                    font.pointSize: TextSizes.points(15 * switcher.colors.textScale)
                }
                Text {
                    width: parent.width
                    text: L10n.joinLinkListSubtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: switcher.colors.textSecondary
                    font.pointSize: TextSizes.points(12 * switcher.colors.textScale)
                }
            }
        }
    }
}
