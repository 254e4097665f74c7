pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The store sections in their order, each with its emoji on a tint of its colour, its readable name
// and its priority; a tap renames, the bin deletes a section of the user's own, the handle moves a
// section. Below the list, "Add Category". Each dialog closes once its change is written; a write that
// fails leaves it open.
Item {
    id: tab

    required property ShoppingCategoriesModel model

    readonly property Appearance colors: App.appearance
    readonly property real contentWidth: Math.min(820, tab.width - 32)
    readonly property real rowHeight: 64

    objectName: "shoppingCategoriesTab"

    QtObject {
        id: _private

        // The section a dialog acts on.
        property string categoryId: ""
        // The row being dragged, else null; the list scrolls while it is held near an edge.
        property Item dragged: null
        property real pointerY: 0

        function openAdd() {
            addField.text = "";
            addDialog.open();
        }

        function openRename(categoryId: string) {
            _private.categoryId = categoryId;
            renameField.text = tab.model.nameOf(categoryId);
            renameDialog.open();
        }

        function openDelete(categoryId: string) {
            _private.categoryId = categoryId;
            deleteDialog.question = tab.model.deleteQuestion(categoryId);
            deleteDialog.open();
        }
    }

    Connections {
        target: tab.model

        function onAdded(categoryId: string) {
            addDialog.accept();
        }
        function onRenamed(categoryId: string) {
            if (categoryId === _private.categoryId)
                renameDialog.accept();
        }
        function onRemoved(categoryId: string) {
            if (categoryId === _private.categoryId)
                deleteDialog.accept();
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: tab.model.loading
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !tab.model.loading

        ListView {
            id: list

            objectName: "categoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            topMargin: 8
            bottomMargin: 80
            boundsBehavior: Flickable.StopAtBounds
            interactive: _private.dragged === null
            model: tab.model

            delegate: Item {
                id: slot

                required property int index
                required property string categoryId
                required property string displayName
                required property string emoji
                required property string sectionColor
                required property string priority
                required property bool deletable

                objectName: "category_" + slot.categoryId
                width: list.width
                height: tab.rowHeight
                z: rowDrag.active ? 10 : 0

                Rectangle {
                    id: tile

                    // Follows the pointer while dragged, also while the list scrolls under it.
                    readonly property real grabbedY: _private.pointerY + list.contentY - slot.y - rowDrag.grabOffset

                    x: (slot.width - tile.width) / 2
                    y: rowDrag.active ? tile.grabbedY : 0
                    width: tab.contentWidth
                    height: slot.height
                    radius: 12
                    color: rowDrag.active ? tab.colors.surfaceHigh : "transparent"
                    border.width: rowDrag.active ? 1 : 0
                    border.color: Qt.alpha(tab.colors.border, 0.3)

                    MouseArea {
                        objectName: "renameArea"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        // The drag handle keeps its presses.
                        anchors.rightMargin: 44
                        cursorShape: Qt.PointingHandCursor
                        onClicked: _private.openRename(slot.categoryId)
                    }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 4
                        spacing: 14

                        Rectangle {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            radius: 10
                            color: Qt.alpha(slot.sectionColor, 0.12)

                            Text {
                                anchors.centerIn: parent
                                text: slot.emoji
                                textFormat: Text.PlainText
                                font.pointSize: TextSizes.points(18)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                objectName: "categoryName"
                                Layout.fillWidth: true
                                text: slot.displayName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: tab.colors.text
                                font.weight: Font.Medium
                                font.pointSize: TextSizes.points(15 * tab.colors.textScale)
                            }
                            Text {
                                objectName: "categoryPriority"
                                Layout.fillWidth: true
                                text: slot.priority
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: tab.colors.textMuted
                                font.pointSize: TextSizes.points(12 * tab.colors.textScale)
                            }
                        }
                        ToolButton {
                            objectName: "deleteCategory"
                            visible: slot.deletable
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            padding: 0
                            Accessible.name: L10n.actionDelete
                            onClicked: _private.openDelete(slot.categoryId)

                            contentItem: Item {
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "delete_outline"
                                    size: 22
                                    color: Qt.alpha(tab.colors.error, 0.6)
                                }
                            }
                        }
                        Item {
                            id: handle

                            objectName: "dragHandle"
                            Layout.preferredWidth: 40
                            Layout.fillHeight: true

                            AppIcon {
                                anchors.centerIn: parent
                                name: "drag_handle"
                                size: 22
                                color: tab.colors.textMuted
                            }
                            HoverHandler {
                                cursorShape: Qt.SizeVerCursor
                            }
                            DragHandler {
                                id: rowDrag

                                // Where on the row the pointer took it.
                                property real grabOffset: 0

                                target: null
                                xAxis.enabled: false
                                dragThreshold: 0
                                grabPermissions: PointerHandler.CanTakeOverFromAnything
                                onCentroidChanged: {
                                    if (rowDrag.active)
                                        _private.pointerY = list.mapFromItem(null, rowDrag.centroid.scenePosition.x, rowDrag.centroid.scenePosition.y).y;
                                }
                                onActiveChanged: {
                                    if (rowDrag.active) {
                                        _private.pointerY = list.mapFromItem(null, rowDrag.centroid.scenePosition.x, rowDrag.centroid.scenePosition.y).y;
                                        rowDrag.grabOffset = _private.pointerY + list.contentY - slot.y;
                                        _private.dragged = slot;
                                        return;
                                    }
                                    const middle = tile.grabbedY + slot.y + slot.height / 2;
                                    _private.dragged = null;
                                    const middles = [];
                                    for (let i = 0; i < list.count; ++i)
                                        middles.push(i * tab.rowHeight + tab.rowHeight / 2);
                                    tab.model.move(slot.index, tab.model.dropIndex(middles, slot.index, middle));
                                }
                            }
                        }
                    }
                }
            }
        }
        Button {
            id: addCategoryButton

            objectName: "addCategoryButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            highlighted: true
            text: L10n.shoppingAddCategory
            onClicked: _private.openAdd()

            contentItem: RowLayout {
                spacing: 8

                AppIcon {
                    name: "add"
                    size: 20
                    color: tab.colors.onPrimary
                }
                Text {
                    text: addCategoryButton.text
                    textFormat: Text.PlainText
                    color: tab.colors.onPrimary
                    font.weight: Font.DemiBold
                    font.pointSize: TextSizes.points(14 * tab.colors.textScale)
                }
            }
        }
    }

    // Scrolls the list while a dragged row is held within 48 pixels of its top or bottom.
    Timer {
        interval: 16
        repeat: true
        running: _private.dragged !== null
        onTriggered: {
            const edge = 48;
            const top = list.originY - list.topMargin;
            const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height);
            if (_private.pointerY < edge)
                list.contentY = Math.max(top, list.contentY - 8);
            else if (_private.pointerY > list.height - edge)
                list.contentY = Math.min(bottom, list.contentY + 8);
        }
    }

    Dialog {
        id: addDialog

        objectName: "addCategoryDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingAddCategory
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: addField.forceActiveFocus()

        TextField {
            id: addField

            objectName: "addCategoryField"
            width: parent.width
            // The stored name holds at most 50 characters.
            maximumLength: 50
            placeholderText: L10n.shoppingCategoryName
            onAccepted: addButton.clicked()
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelAddCategory"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: addDialog.reject()
            }
            Button {
                id: addButton

                objectName: "confirmAddCategory"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                highlighted: true
                text: L10n.actionAdd
                // A blank name keeps the dialog open; it closes once the section is written.
                onClicked: tab.model.add(addField.text)
            }
        }
    }

    Dialog {
        id: renameDialog

        objectName: "renameCategoryDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingEditCategory
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: renameField.forceActiveFocus()

        TextField {
            id: renameField

            objectName: "renameCategoryField"
            width: parent.width
            maximumLength: 50
            placeholderText: L10n.shoppingCategoryName
            onAccepted: saveButton.clicked()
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
                id: saveButton

                objectName: "confirmRenameCategory"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                highlighted: true
                text: L10n.actionSave
                onClicked: tab.model.rename(_private.categoryId, renameField.text)
            }
        }
    }

    Dialog {
        id: deleteDialog

        property string question

        objectName: "deleteCategoryDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingDeleteCategory
        width: Math.min(460, (parent ? parent.width : 460) - 32)

        DialogMessage {
            objectName: "deleteCategoryQuestion"
            text: deleteDialog.question
            color: tab.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelDeleteCategory"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: deleteDialog.reject()
            }
            Button {
                id: confirmDelete

                objectName: "confirmDeleteCategory"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionDelete
                onClicked: tab.model.remove(_private.categoryId)
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: tab.colors.danger
                }
                contentItem: Text {
                    text: confirmDelete.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: tab.colors.onError
                    font.bold: true
                }
            }
        }
    }
}
