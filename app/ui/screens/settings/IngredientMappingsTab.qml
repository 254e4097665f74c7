pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// Where each ingredient goes: the search, the line counting the rows on show beside "Add Ingredient",
// and one row per ingredient with its section's emoji, "Custom" under the ones the user placed, and a
// chip in the section's colour that opens the section picker.
Item {
    id: tab

    required property IngredientMappingsModel model

    readonly property Appearance colors: App.appearance
    readonly property real contentWidth: Math.min(820, tab.width - 32)
    // The sheet on show, else null.
    readonly property QtObject openSheet: sheets.openSheet

    objectName: "ingredientMappingsTab"

    IngredientMappingSheets {
        id: sheets

        model: tab.model
        onChosen: categoryId => _private.addCategoryId = categoryId
    }

    QtObject {
        id: _private

        // The section the add dialog would store.
        property string addCategoryId: "other"
        // Read again when the catalogue arrives and when its language changes.
        readonly property var addSection: tab.model.catalogue !== null ? tab.model.section(_private.addCategoryId) : ({ "emoji": "", "name": "" })

        function openAdd() {
            addField.text = "";
            _private.addCategoryId = "other";
            addDialog.open();
        }
    }

    Connections {
        target: tab.model

        function onIngredientAdded(ingredient: string) {
            addDialog.accept();
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: tab.model.loading
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        spacing: 8
        visible: !tab.model.loading

        TouchSearchField {
            id: searchField

            objectName: "mappingSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: tab.contentWidth
            Layout.alignment: Qt.AlignHCenter
            placeholderText: L10n.shoppingSearchIngredients
            onEdited: text => tab.model.search = text
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: tab.contentWidth
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Text {
                objectName: "mappingInfo"
                Layout.fillWidth: true
                text: tab.model.info
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tab.colors.textMuted
                font.pointSize: TextSizes.points(12 * tab.colors.textScale)
            }
            Button {
                id: addIngredientButton

                objectName: "addIngredientButton"
                flat: true
                text: L10n.shoppingAddIngredient
                onClicked: _private.openAdd()

                contentItem: RowLayout {
                    spacing: 6

                    AppIcon {
                        name: "add"
                        size: 18
                        color: tab.colors.primary
                    }
                    Text {
                        text: addIngredientButton.text
                        textFormat: Text.PlainText
                        color: tab.colors.primary
                        font.weight: Font.DemiBold
                        font.pointSize: TextSizes.points(13 * tab.colors.textScale)
                    }
                }
            }
        }
        ListView {
            id: list

            objectName: "mappingList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            bottomMargin: 16
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            model: tab.model

            delegate: Item {
                id: row

                required property string ingredient
                required property string categoryId
                required property string emoji
                required property string sectionName
                required property string sectionColor
                required property bool builtIn

                objectName: "mapping_" + row.ingredient
                width: list.width
                height: 56

                RowLayout {
                    x: (row.width - tab.contentWidth) / 2
                    width: tab.contentWidth
                    height: row.height
                    spacing: 12

                    Text {
                        Layout.preferredWidth: 28
                        horizontalAlignment: Text.AlignHCenter
                        text: row.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(17)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Text {
                            objectName: "ingredientText"
                            Layout.fillWidth: true
                            text: row.ingredient
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: tab.colors.text
                            font.pointSize: TextSizes.points(14.5 * tab.colors.textScale)
                        }
                        Text {
                            objectName: "customMark"
                            visible: !row.builtIn
                            text: L10n.custom
                            textFormat: Text.PlainText
                            color: tab.colors.primary
                            font.pointSize: TextSizes.points(11 * tab.colors.textScale)
                        }
                    }
                    Rectangle {
                        id: chip

                        objectName: "sectionChip"
                        Layout.maximumWidth: Math.max(120, tab.contentWidth * 0.5)
                        implicitWidth: chipRow.implicitWidth + 20
                        implicitHeight: 32
                        radius: 10
                        color: Qt.alpha(row.sectionColor, 0.12)
                        border.width: 1
                        border.color: Qt.alpha(row.sectionColor, 0.3)

                        RowLayout {
                            id: chipRow

                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 6
                            spacing: 2

                            Text {
                                objectName: "sectionName"
                                Layout.fillWidth: true
                                text: row.sectionName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: row.sectionColor
                                font.weight: Font.Medium
                                font.pointSize: TextSizes.points(12.5 * tab.colors.textScale)
                            }
                            AppIcon {
                                name: "arrow_drop_down"
                                size: 18
                                color: row.sectionColor
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: sheets.pickFor(row.ingredient, row.categoryId, row.builtIn)
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: addDialog

        objectName: "addIngredientDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingAddIngredient
        width: Math.min(440, (parent ? parent.width : 440) - 32)
        onOpened: addField.forceActiveFocus()

        ColumnLayout {
            width: parent.width
            spacing: 6

            Label {
                text: L10n.shoppingIngredientName
                textFormat: Text.PlainText
                color: tab.colors.textSecondary
                font.pointSize: TextSizes.points(12 * tab.colors.textScale)
            }
            TextField {
                id: addField

                objectName: "addIngredientField"
                Layout.fillWidth: true
                placeholderText: L10n.shoppingIngredientHint
                onAccepted: confirmAdd.clicked()
            }
            Label {
                Layout.topMargin: 8
                text: L10n.category
                textFormat: Text.PlainText
                color: tab.colors.textSecondary
                font.pointSize: TextSizes.points(12 * tab.colors.textScale)
            }
            ItemDelegate {
                objectName: "addIngredientSection"
                Layout.fillWidth: true
                onClicked: sheets.chooseSection()

                background: Rectangle {
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: tab.colors.border
                }
                contentItem: RowLayout {
                    spacing: 10

                    Text {
                        text: _private.addSection.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(16)
                    }
                    Text {
                        objectName: "addIngredientSectionName"
                        Layout.fillWidth: true
                        text: _private.addSection.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: tab.colors.text
                        font.pointSize: TextSizes.points(14 * tab.colors.textScale)
                    }
                    AppIcon {
                        name: "arrow_drop_down"
                        size: 22
                        color: tab.colors.textMuted
                    }
                }
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelAddIngredient"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: addDialog.reject()
            }
            Button {
                id: confirmAdd

                objectName: "confirmAddIngredient"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                highlighted: true
                text: L10n.actionAdd
                // A blank name keeps the dialog open; it closes once the ingredient is written.
                onClicked: tab.model.addIngredient(addField.text, _private.addCategoryId)
            }
        }
    }
}
