pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The list's rows under pull to refresh: the group captions (with a recipe group's View button), the
// items in one card per group, and the checked section's caption with its actions, diffed
// by key so that a check, a move or an undo animates in place.
AppRefreshIndicator {
    id: list

    required property ShoppingScreenState state
    readonly property Appearance colors: App.appearance

    refresh: () => list.state.refresh()

    ListView {
        id: itemList

        objectName: "itemList"
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: list.state.rows
        // Room below the last row, and above the swipe's bar while it shows. (A footer component
        // of a bound file cannot be made by the view in Qt 6.4.)
        bottomMargin: 32 + (list.state.header.swipeMessage.length > 0 ? 64 : 0)

        displaced: Transition {
            NumberAnimation {
                properties: "y"
                duration: 180
                easing.type: Easing.OutCubic
            }
        }

        delegate: Item {
            id: entry

            required property shoppingRow row

            readonly property bool isItem: entry.row.kind === "item"

            width: ListView.view.width
            height: entry.isItem ? tileSlice.height : entry.row.kind === "group" ? labelLoader.implicitHeight : checkedLabel.implicitHeight

            // A group's caption, with the View button of a recipe group.
            ShoppingGroupLabel {
                id: labelLoader

                objectName: entry.row.kind === "group" ? "groupRow" : ""
                width: parent.width
                visible: entry.row.kind === "group"
                label: entry.row.label
                count: entry.row.count
                hasTrailing: entry.row.route.length > 0

                ToolbarIconButton {
                    objectName: "viewRecipe"
                    visible: entry.row.route.length > 0
                    icon: "open_in_new"
                    tooltip: L10n.actionView
                    boxSize: 32
                    iconSize: 18
                    onClicked: App.router.push(entry.row.route)
                }
            }

            // The checked section's caption with its actions: putting the items away in the pantry
            // and clearing them, on a line of their own where they would cut the caption's count off.
            ShoppingGroupLabel {
                id: checkedLabel

                objectName: entry.row.kind === "checked" ? "checkedRow" : ""
                width: parent.width
                visible: entry.row.kind === "checked"
                label: entry.row.label
                hasTrailing: entry.row.canEdit || entry.row.canPutAway
                trailingWraps: true

                ShoppingPutAwayButton {
                    objectName: entry.row.kind === "checked" ? "shopping-put-away" : ""
                    visible: entry.row.canPutAway
                    onClicked: list.state.actions.putAwayChecked()
                }
                Button {
                    id: deleteChecked

                    objectName: entry.row.kind === "checked" ? "deleteChecked" : ""
                    visible: entry.row.canEdit
                    flat: true
                    text: L10n.shoppingDeleteChecked
                    onClicked: list.state.actions.deleteChecked()

                    contentItem: Text {
                        text: deleteChecked.text
                        textFormat: Text.PlainText
                        color: list.colors.error
                        font.bold: true
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }

            // One slice of the group's card: rounded at the group's first and last item.
            Item {
                id: tileSlice

                visible: entry.isItem
                x: 16
                width: parent.width - 32
                height: entry.isItem ? tile.implicitHeight : 0
                clip: true

                Rectangle {
                    y: entry.row.first ? 0 : -14
                    width: parent.width
                    height: parent.height + (entry.row.first ? 0 : 14) + (entry.row.last ? 0 : 14)
                    radius: 12
                    color: entry.row.selected ? list.colors.selectedFill : list.colors.surface
                    border.width: 1
                    border.color: list.colors.hairline
                }
                ShoppingItemTile {
                    id: tile

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 1
                    anchors.rightMargin: 1
                    height: parent.height
                    visible: entry.isItem
                    row: entry.row
                    state: list.state
                }
                Rectangle {
                    visible: !entry.row.first
                    x: 82
                    width: parent.width - 82
                    height: 1
                    color: list.colors.text
                    opacity: 0.09
                }
            }
        }
    }
}
