pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The ingredients tab's content: the title row with the add menu and the sort switch, one row per
// line or heading (each with its menu, and a line's linked sub-recipes below it), or in sort mode
// one tile per line moved by its drag handle, and the two add boxes.
ColumnLayout {
    id: tab

    required property RecipeEditor editor

    readonly property Appearance colors: App.appearance

    // The add boxes, which "Add Ingredient" scrolls into view.
    readonly property Item addRow: addBoxes

    spacing: 12

    RowLayout {
        Layout.fillWidth: true

        Label {
            text: L10n.ingredientsTitle
            font.bold: true
            font.pixelSize: 16
            color: tab.colors.text
        }
        ToolbarIconButton {
            objectName: "addMenuButton"
            visible: !tab.editor.sortMode
            icon: "add_circle"
            tooltip: L10n.addIngredient
            iconSize: 22
            onClicked: addMenu.popup()

            Menu {
                id: addMenu

                MenuItem {
                    text: L10n.addIngredient
                    onTriggered: tab.editor.addIngredient()
                }
                MenuItem {
                    text: L10n.ingredientAddHeader
                    onTriggered: tab.editor.addHeader()
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "sortModeButton"
            flat: true
            text: tab.editor.sortMode ? L10n.actionDone : L10n.sortOrder
            onClicked: tab.editor.sortMode = !tab.editor.sortMode
        }
    }

    Repeater {
        model: tab.editor.sortMode ? null : tab.editor.lines

        ColumnLayout {
            id: line

            required property int index
            required property string lineId
            required property string lineText
            required property bool isHeader
            required property var links

            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Rectangle {
                    visible: !line.isHeader
                    Layout.preferredWidth: 8
                    Layout.preferredHeight: 8
                    radius: 4
                    color: tab.colors.primary
                }
                AppIcon {
                    visible: line.isHeader
                    name: "menu"
                    size: 18
                    color: tab.colors.primary
                }
                TextField {
                    objectName: "lineField"
                    Layout.fillWidth: true
                    text: line.lineText
                    placeholderText: line.isHeader ? L10n.ingredientHeaderHint : L10n.ingredientPlaceholder
                    font.bold: line.isHeader
                    font.letterSpacing: line.isHeader ? 0.3 : 0
                    color: line.isHeader ? tab.colors.primary : tab.colors.text
                    onTextEdited: tab.editor.lines.setRowText(line.index, text)
                }
                ToolbarIconButton {
                    objectName: "lineMenuButton"
                    icon: "more_vert"
                    tooltip: ""
                    onClicked: lineMenu.popup()

                    Menu {
                        id: lineMenu

                        MenuItem {
                            objectName: "linkRecipeItem"
                            visible: tab.editor.stored && !line.isHeader
                            height: visible ? implicitHeight : 0
                            text: L10n.linkRecipe
                            onTriggered: tab.editor.showLinkPicker(line.index)
                        }
                        MenuItem {
                            visible: line.isHeader
                            height: visible ? implicitHeight : 0
                            text: L10n.ingredientMakeIngredient
                            onTriggered: tab.editor.lines.setRowHeader(line.index, false)
                        }
                        MenuItem {
                            visible: !line.isHeader
                            height: visible ? implicitHeight : 0
                            text: L10n.ingredientMakeHeader
                            onTriggered: tab.editor.lines.setRowHeader(line.index, true)
                        }
                        MenuItem {
                            text: L10n.sortOrder
                            onTriggered: tab.editor.sortMode = true
                        }
                        MenuItem {
                            text: L10n.deleteButtonTooltip
                            Material.foreground: tab.colors.error
                            onTriggered: tab.editor.lines.removeRow(line.index)
                        }
                    }
                }
            }

            Repeater {
                model: line.links

                RowLayout {
                    id: linked

                    required property var modelData

                    Layout.leftMargin: 20
                    spacing: 6

                    AppIcon {
                        name: "subdirectory_arrow_right"
                        size: 14
                        color: tab.colors.textMuted
                    }
                    Label {
                        text: linked.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: tab.colors.primary
                    }
                }
            }
        }
    }

    // Sort mode: a box of its own height that scrolls by itself, one tile per line, each moved by its
    // drag handle.
    ListView {
        id: sortList

        objectName: "sortList"

        // A pointer over a drag handle: the list leaves the press to the handle instead of flicking.
        property int handlesHovered: 0

        visible: tab.editor.sortMode
        interactive: sortList.handlesHovered === 0
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(280, Math.min(620, 0.6 * (tab.Window.height > 0 ? tab.Window.height : 700)))
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: tab.editor.sortMode ? tab.editor.lines : null

        delegate: Item {
            id: slot

            required property int index
            required property string lineText
            required property bool isHeader

            width: sortList.width
            height: 44
            z: tileDrag.active ? 10 : 0

            Rectangle {
                id: tile

                width: slot.width
                height: slot.height
                radius: tileDrag.active ? 12 : 0
                color: tileDrag.active ? tab.colors.surfaceHigh : "transparent"
                border.width: tileDrag.active ? 1 : 0
                border.color: Qt.alpha(tab.colors.border, 0.3)

                Behavior on radius {
                    NumberAnimation {
                        duration: 200
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 4
                    spacing: 10

                    Rectangle {
                        visible: !slot.isHeader
                        Layout.preferredWidth: 8
                        Layout.preferredHeight: 8
                        Layout.leftMargin: 5
                        Layout.rightMargin: 5
                        radius: 4
                        color: tab.colors.primary
                    }
                    AppIcon {
                        visible: slot.isHeader
                        name: "menu"
                        size: 18
                        color: tab.colors.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: slot.lineText.length > 0 ? slot.lineText : (slot.isHeader ? L10n.emptyHeader : L10n.emptyIngredient)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.bold: slot.isHeader
                        font.italic: slot.lineText.length === 0
                        color: slot.isHeader ? tab.colors.primary : tab.colors.text
                    }
                    AppIcon {
                        objectName: "lineDragHandle"
                        Layout.preferredWidth: 36
                        Layout.fillHeight: true
                        name: "drag_handle"
                        size: 22
                        color: tab.colors.textMuted

                        HoverHandler {
                            id: handleHover

                            cursorShape: Qt.SizeVerCursor
                            onHoveredChanged: sortList.handlesHovered += handleHover.hovered ? 1 : -1
                        }
                        DragHandler {
                            id: tileDrag

                            target: tile
                            xAxis.enabled: false
                            dragThreshold: 0
                            grabPermissions: PointerHandler.CanTakeOverFromAnything
                            onActiveChanged: {
                                if (tileDrag.active)
                                    return;
                                const middle = slot.y + tile.y + slot.height / 2;
                                tile.y = 0;
                                const middles = [];
                                for (let i = 0; i < sortList.count; ++i)
                                    middles.push(i * slot.height + slot.height / 2);
                                tab.editor.lines.moveRow(slot.index, tab.editor.lines.dropPosition(middles, slot.index, middle));
                            }
                        }
                    }
                }
            }
        }
    }

    // A click on a box leaves the keys where they were (the new line does not take them): a box that
    // kept them would add another line at every space typed next. The keyboard still reaches the boxes
    // with Tab.
    RowLayout {
        id: addBoxes

        objectName: "addRow"
        Layout.fillWidth: true
        visible: !tab.editor.sortMode
        spacing: 8

        Button {
            objectName: "addIngredientButton"
            Layout.fillWidth: true
            focusPolicy: Qt.TabFocus
            flat: true
            text: "+  " + L10n.addIngredient
            onClicked: tab.editor.addIngredient()
        }
        Button {
            objectName: "addHeaderButton"
            Layout.fillWidth: true
            focusPolicy: Qt.TabFocus
            flat: true
            text: "≡  " + L10n.ingredientAddHeader
            onClicked: tab.editor.addHeader()
        }
    }
}
