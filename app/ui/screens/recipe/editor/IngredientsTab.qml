pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The ingredients tab's content: the title row with the add menu and the sort switch, one row per
// line or heading (each with its menu, and a line's linked sub-recipes below it), or in sort mode
// one tile per line with its move buttons, and the two add boxes.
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
        model: tab.editor.lines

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
                    visible: !tab.editor.sortMode
                    Layout.fillWidth: true
                    text: line.lineText
                    placeholderText: line.isHeader ? L10n.ingredientHeaderHint : L10n.ingredientPlaceholder
                    font.bold: line.isHeader
                    font.letterSpacing: line.isHeader ? 0.3 : 0
                    color: line.isHeader ? tab.colors.primary : tab.colors.text
                    onTextEdited: tab.editor.lines.setRowText(line.index, text)
                }
                Label {
                    visible: tab.editor.sortMode
                    Layout.fillWidth: true
                    text: line.lineText.length > 0 ? line.lineText : (line.isHeader ? L10n.emptyHeader : L10n.emptyIngredient)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.bold: line.isHeader
                    font.italic: line.lineText.length === 0
                    color: line.isHeader ? tab.colors.primary : tab.colors.text
                }
                ToolbarIconButton {
                    objectName: "lineMenuButton"
                    visible: !tab.editor.sortMode
                    icon: "more_vert"
                    tooltip: ""
                    onClicked: lineMenu.popup()

                    Menu {
                        id: lineMenu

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
                ToolbarIconButton {
                    visible: tab.editor.sortMode
                    icon: "keyboard_arrow_up"
                    tooltip: ""
                    enabled: line.index > 0
                    onClicked: tab.editor.lines.moveRow(line.index, line.index - 1)
                }
                ToolbarIconButton {
                    visible: tab.editor.sortMode
                    icon: "keyboard_arrow_down"
                    tooltip: ""
                    enabled: line.index < tab.editor.lines.count - 1
                    onClicked: tab.editor.lines.moveRow(line.index, line.index + 2)
                }
            }

            Repeater {
                model: tab.editor.sortMode ? [] : line.links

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

    RowLayout {
        id: addBoxes

        Layout.fillWidth: true
        visible: !tab.editor.sortMode
        spacing: 8

        Button {
            objectName: "addIngredientButton"
            Layout.fillWidth: true
            flat: true
            text: "+  " + L10n.addIngredient
            onClicked: tab.editor.addIngredient()
        }
        Button {
            objectName: "addHeaderButton"
            Layout.fillWidth: true
            flat: true
            text: "≡  " + L10n.ingredientAddHeader
            onClicked: tab.editor.addHeader()
        }
    }
}
