pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The generator's last step: the list to add to, the meal plan, and the chosen ingredients combined
// and grouped by aisle.
Flickable {
    id: step

    required property ShoppingListGeneratorViewModel generator
    readonly property Appearance colors: App.appearance

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 24
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        width: step.width
        spacing: 12

        RowLayout {
            Layout.topMargin: 16
            spacing: 8

            AppIcon {
                name: "checklist"
                color: step.colors.primary
            }
            ColumnLayout {
                spacing: 0

                Text {
                    text: L10n.listGenReviewAdd
                    textFormat: Text.PlainText
                    color: step.colors.text
                    font: step.colors.typography.titleLarge
                }
                Text {
                    objectName: "reviewSummary"
                    text: step.generator.reviewSummary
                    textFormat: Text.PlainText
                    color: step.colors.textSecondary
                }
            }
        }

        // Where the items go.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: destination.implicitHeight + 24
            radius: 12
            color: step.colors.surface
            border.color: step.colors.border

            ColumnLayout {
                id: destination

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                RowLayout {
                    spacing: 8

                    AppIcon {
                        name: "shopping_bag"
                        size: 20
                        color: step.colors.primary
                    }
                    Text {
                        text: L10n.addToList
                        textFormat: Text.PlainText
                        color: step.colors.text
                        font.bold: true
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: step.generator.lists

                        delegate: TouchChip {
                            required property var modelData

                            label: modelData.name
                            selected: modelData.selected
                            onClicked: step.generator.selectList(modelData.id)
                        }
                    }
                    TouchChip {
                        objectName: "newListChip"
                        label: "+ " + (step.generator.lists.length > 0 ? L10n.newList : L10n.createNewList)
                        selected: step.generator.creatingNewList
                        onClicked: step.generator.startNewList()
                    }
                }
                TextField {
                    id: listName

                    objectName: "newListName"
                    Layout.fillWidth: true
                    visible: step.generator.creatingNewList
                    placeholderText: L10n.listName
                    text: step.generator.newListName
                    onTextEdited: step.generator.newListName = listName.text
                    onVisibleChanged: {
                        if (listName.visible)
                            listName.forceActiveFocus();
                    }
                }
            }
        }

        // The starting recipes in the meal plan too.
        GeneratorMealPlanCard {
            Layout.fillWidth: true
            visible: step.generator.offersMealPlan
            generator: step.generator
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: step.colors.hairline
        }
        RowLayout {
            spacing: 8

            AppIcon {
                name: "storefront"
                size: 20
                color: step.colors.primary
            }
            Text {
                text: L10n.combinedIngredients
                textFormat: Text.PlainText
                color: step.colors.text
                font.bold: true
            }
        }
        Repeater {
            model: step.generator.aisleGroups

            delegate: ColumnLayout {
                id: group

                required property var modelData

                Layout.fillWidth: true
                spacing: 4

                Text {
                    text: group.modelData.header + " " + group.modelData.count
                    textFormat: Text.PlainText
                    color: step.colors.textMuted
                    font: step.colors.typography.labelMedium
                }
                Repeater {
                    model: group.modelData.entries

                    delegate: RowLayout {
                        id: entry

                        required property var modelData

                        Layout.fillWidth: true
                        spacing: 10

                        Text {
                            Layout.alignment: Qt.AlignTop
                            text: entry.modelData.emoji
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                Text {
                                    Layout.alignment: Qt.AlignBaseline
                                    visible: entry.modelData.quantity.length > 0
                                    text: entry.modelData.quantity
                                    textFormat: Text.PlainText
                                    font.bold: true
                                    color: step.colors.text
                                }
                                Text {
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignBaseline
                                    text: entry.modelData.name
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: step.colors.text
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: entry.modelData.sources.length > 0
                                text: entry.modelData.sources
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.italic: true
                                color: step.colors.textMuted
                                font.pixelSize: step.colors.typography.bodySmall.pixelSize
                            }
                        }
                    }
                }
            }
        }
    }
}
