pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The item editor: the name, the aisle (a choice files the item there and teaches the list the aisle
// of its ingredient at once), moving to another list, deleting and saving. A blank name is never
// saved. The editor reads the item once when it opens.
ColumnLayout {
    id: editor

    required property ShoppingScreenState state
    required property string itemId
    readonly property shoppingItemEditorForm item: editor.state.editorOf(editor.itemId)
    readonly property Appearance colors: App.appearance

    signal moveRequested

    function choice(index: int): shoppingChoice {
        return editor.item.choices[index];
    }

    function choiceText(index: int): string {
        const shown = editor.choice(index);
        return shown.emoji + "  " + shown.label;
    }

    objectName: "itemEditor"
    width: parent ? parent.width : 420
    spacing: 12

    SheetHandle {
        Layout.fillWidth: true
        topGap: 8
        bottomGap: 0
    }
    Text {
        Layout.leftMargin: 20
        text: L10n.shoppingEditItem
        textFormat: Text.PlainText
        color: editor.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(17 * editor.colors.textScale)
    }
    TextField {
        id: nameField

        objectName: "itemNameField"
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        placeholderText: L10n.shoppingItemName
        text: editor.item.name
        selectByMouse: true
        onAccepted: saveButton.clicked()
    }
    ComboBox {
        id: categoryBox

        objectName: "categoryBox"
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        model: editor.item.choices
        textRole: "label"
        currentIndex: editor.item.index
        displayText: categoryBox.currentIndex >= 0 ? editor.choiceText(categoryBox.currentIndex) : editor.item.hint
        onActivated: index => {
            editor.state.actions.changeItemCategory(editor.itemId, editor.choice(index).id);
            editor.Sheet.close();
        }

        delegate: ItemDelegate {
            id: categoryEntry

            required property shoppingChoice modelData
            required property int index

            objectName: "category_" + categoryEntry.modelData.id
            width: categoryBox.width
            text: categoryEntry.modelData.emoji + "  " + categoryEntry.modelData.label
            highlighted: categoryBox.highlightedIndex === categoryEntry.index
        }
    }
    ItemDelegate {
        objectName: "moveToList"
        Layout.fillWidth: true
        onClicked: editor.moveRequested()

        contentItem: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 8
                name: "drive_file_move"
                size: 22
                color: editor.colors.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: L10n.shoppingMoveToList
                textFormat: Text.PlainText
                color: editor.colors.text
                font.pointSize: TextSizes.points(15 * editor.colors.textScale)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 16
        spacing: 12

        Button {
            id: deleteButton

            objectName: "deleteItem"
            Layout.fillWidth: true
            flat: true
            text: L10n.actionDelete
            onClicked: {
                editor.state.actions.deleteItem(editor.itemId);
                editor.Sheet.close();
            }

            background: Rectangle {
                implicitHeight: 44
                radius: 22
                color: "transparent"
                border.width: 1
                border.color: editor.colors.error
            }
            contentItem: RowLayout {
                spacing: 6

                Item {
                    Layout.fillWidth: true
                }
                AppIcon {
                    name: "delete_outline"
                    size: 18
                    color: editor.colors.error
                }
                Text {
                    text: deleteButton.text
                    textFormat: Text.PlainText
                    color: editor.colors.error
                    font.bold: true
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
        Button {
            id: saveButton

            objectName: "saveItem"
            Layout.fillWidth: true
            text: L10n.actionSave
            onClicked: {
                editor.state.actions.saveItemName(editor.itemId, nameField.text);
                editor.Sheet.close();
            }

            background: Rectangle {
                implicitHeight: 44
                radius: 22
                color: editor.colors.primary
            }
            contentItem: Text {
                text: saveButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: editor.colors.onPrimary
                font.bold: true
            }
        }
    }
}
