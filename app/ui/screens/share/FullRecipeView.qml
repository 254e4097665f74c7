pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The read-only view of one recipe of a share link: its photo, title, chips, description, nutrition,
// ingredients, steps, notes and included recipes, each section only when the recipe has it. It is as
// tall as its content and scrolls with the screen that holds it. Every text comes from the link, so
// none is read as markup.
ColumnLayout {
    id: view

    property SharedRecipeModel recipe

    readonly property Appearance colors: App.appearance

    spacing: 16

    // A section's title in bold over a thin divider.
    component SectionTitle: ColumnLayout {
        id: sectionTitle

        property string text

        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 6

        Text {
            Layout.fillWidth: true
            text: sectionTitle.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: view.colors.typography.titleMedium.family
            font.pixelSize: 18
            font.weight: Font.Bold
            color: view.colors.text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.colors.hairline
        }
    }

    // A small rounded chip; an icon, an emoji or neither before its text.
    component InfoChip: Rectangle {
        id: infoChip

        property string icon
        property string emoji
        property string text
        property string value

        width: Math.min(chipRow.implicitWidth + 20, infoChip.parent ? infoChip.parent.width : chipRow.implicitWidth + 20)
        height: chipRow.implicitHeight + 12
        radius: 16
        color: view.colors.scheme.surfaceContainerHigh

        RowLayout {
            id: chipRow

            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 6

            AppIcon {
                visible: infoChip.icon.length > 0
                name: infoChip.icon
                size: 16
                color: view.colors.primary
            }
            Text {
                visible: infoChip.emoji.length > 0
                text: infoChip.emoji
                textFormat: Text.PlainText
                font.pixelSize: 14
            }
            Text {
                Layout.fillWidth: true
                text: infoChip.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: view.colors.text
            }
            Text {
                visible: infoChip.value.length > 0
                text: infoChip.value
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Bold
                color: view.colors.text
            }
        }
    }

    RoundedPicture {
        id: photo

        objectName: "sharedRecipePhoto"
        // A photo that cannot be read leaves no gap.
        visible: view.recipe !== null && String(view.recipe.photoSource).length > 0 && photo.status !== RoundedPicture.Error
        Layout.fillWidth: true
        Layout.preferredHeight: Math.round(photo.width * 9 / 16)
        source: view.recipe ? view.recipe.photoSource : ""
        radius: 16
    }
    Text {
        objectName: "sharedRecipeTitle"
        Layout.fillWidth: true
        text: view.recipe ? view.recipe.title : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: view.colors.headlineFamily
        font.pixelSize: 28
        font.weight: Font.Bold
        color: view.colors.text
    }
    Flow {
        objectName: "sharedRecipeTaxonomy"
        visible: taxonomy.count > 0
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            id: taxonomy

            model: view.recipe ? view.recipe.taxonomyChips : []

            InfoChip {
                required property var modelData

                objectName: "sharedRecipeTaxonomyChip"
                emoji: modelData.emoji
                text: modelData.name
            }
        }
    }
    Flow {
        objectName: "sharedRecipeMeta"
        visible: meta.count > 0
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            id: meta

            model: view.recipe ? view.recipe.metaChips : []

            InfoChip {
                required property var modelData

                objectName: "sharedRecipeMetaChip"
                icon: modelData.icon
                text: modelData.text
            }
        }
    }
    Text {
        objectName: "sharedRecipeDescription"
        visible: text.length > 0
        Layout.fillWidth: true
        text: view.recipe ? view.recipe.description : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        lineHeight: 1.3
        color: view.colors.textSecondary
    }

    SectionTitle {
        visible: nutrition.visible
        text: L10n.nutritionTitle
    }
    ColumnLayout {
        id: nutrition

        objectName: "sharedRecipeNutrition"
        visible: view.recipe !== null && view.recipe.hasNutrition
        Layout.fillWidth: true
        spacing: 14

        MacroRing {
            objectName: "sharedRecipeRing"
            Layout.fillWidth: true
            // On a wide window the figures stay near the ring rather than spread across the page.
            Layout.maximumWidth: 640
            Layout.preferredHeight: implicitHeight
            calories: view.recipe ? view.recipe.calories : 0
            protein: view.recipe ? view.recipe.protein : 0
            carbs: view.recipe ? view.recipe.carbs : 0
            fat: view.recipe ? view.recipe.fat : 0
            subLabel: view.recipe ? view.recipe.nutritionCaption : ""
        }
        Flow {
            visible: nutrients.count > 0
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                id: nutrients

                model: view.recipe ? view.recipe.nutritionChips : []

                InfoChip {
                    required property var modelData

                    objectName: "sharedRecipeNutrientChip"
                    // The label, two spaces, then the figure in bold.
                    text: modelData.label + "  "
                    value: modelData.value
                }
            }
        }
    }

    SectionTitle {
        visible: ingredients.count > 0
        text: L10n.ingredientsTitle
    }
    ColumnLayout {
        visible: ingredients.count > 0
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            id: ingredients

            model: view.recipe ? view.recipe.ingredients : []

            // The amount column and the name beside it, placed by hand: the name's height depends on
            // the width it is left, which a row layout does not ask again.
            Item {
                id: ingredient

                required property var modelData

                objectName: modelData.heading ? "sharedRecipeIngredientHeading" : "sharedRecipeIngredient"
                Layout.fillWidth: true
                Layout.topMargin: modelData.heading ? 10 : 0
                implicitHeight: Math.max(amount.visible ? amount.height : 0, nameFlow.height)

                Text {
                    id: amount

                    objectName: "sharedRecipeAmount"
                    visible: !ingredient.modelData.heading
                    // At least 64 pixels, so that the names line up; a long amount wraps within a third.
                    width: Math.max(64, Math.min(implicitWidth, ingredient.width / 3))
                    text: ingredient.modelData.amount
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: view.colors.text
                }
                // The notes follow the name on its line, two spaces on, or wrap under it.
                Flow {
                    id: nameFlow

                    x: amount.visible ? amount.width + 12 : 0
                    width: ingredient.width - nameFlow.x
                    spacing: 8

                    Text {
                        objectName: "sharedRecipeIngredientName"
                        width: Math.min(implicitWidth, nameFlow.width)
                        text: ingredient.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: ingredient.modelData.heading ? 16 : 15
                        font.weight: ingredient.modelData.heading ? Font.Bold : Font.Normal
                        color: ingredient.modelData.heading ? view.colors.primary : view.colors.text
                    }
                    Text {
                        objectName: "sharedRecipeIngredientNotes"
                        visible: ingredient.modelData.notes.length > 0
                        width: Math.min(implicitWidth, nameFlow.width)
                        topPadding: 2
                        text: "(" + ingredient.modelData.notes + ")"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        font.italic: true
                        color: view.colors.scheme.outline
                    }
                }
            }
        }
    }

    SectionTitle {
        visible: steps.count > 0
        text: L10n.tabInstructions
    }
    ColumnLayout {
        visible: steps.count > 0
        Layout.fillWidth: true
        spacing: 14

        Repeater {
            id: steps

            model: view.recipe ? view.recipe.steps : []

            // Placed by hand, as the ingredient rows are: the text's height depends on its width.
            Item {
                id: step

                required property var modelData

                objectName: "sharedRecipeStep"
                Layout.fillWidth: true
                implicitHeight: Math.max(26, stepBody.height)

                Rectangle {
                    objectName: "sharedRecipeStepNumber"
                    width: 26
                    height: 26
                    radius: 13
                    color: view.colors.primary

                    Text {
                        anchors.centerIn: parent
                        text: String(step.modelData.number)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: view.colors.onPrimary
                    }
                }
                Column {
                    id: stepBody

                    x: 38
                    width: step.width - stepBody.x
                    spacing: 6

                    Text {
                        objectName: "sharedRecipeStepText"
                        width: stepBody.width
                        topPadding: 2
                        text: step.modelData.instruction
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.45
                        font.pixelSize: 15
                        color: view.colors.text
                    }
                    Row {
                        visible: step.modelData.duration.length > 0
                        spacing: 4

                        AppIcon {
                            name: "timer"
                            size: 16
                            color: view.colors.primary
                        }
                        Text {
                            objectName: "sharedRecipeStepDuration"
                            anchors.verticalCenter: parent.verticalCenter
                            text: step.modelData.duration
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: view.colors.textSecondary
                        }
                    }
                }
            }
        }
    }

    SectionTitle {
        visible: notesBox.visible
        text: L10n.printLabelNotes
    }
    Rectangle {
        id: notesBox

        objectName: "sharedRecipeNotes"
        visible: view.recipe !== null && view.recipe.notes.length > 0
        Layout.fillWidth: true
        implicitHeight: notesText.implicitHeight + 24
        radius: 8
        clip: true
        color: Qt.rgba(view.colors.scheme.surfaceContainerHigh.r, view.colors.scheme.surfaceContainerHigh.g, view.colors.scheme.surfaceContainerHigh.b, 0.5)

        Rectangle {
            width: 3
            height: parent.height
            color: view.colors.primary
        }
        Text {
            id: notesText

            x: 15
            y: 12
            width: notesBox.width - 27
            text: view.recipe ? view.recipe.notes : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            lineHeight: 1.3
            color: view.colors.text
        }
    }

    SectionTitle {
        visible: linked.count > 0
        text: view.recipe ? view.recipe.includedTitle : ""
    }
    Repeater {
        id: linked

        model: view.recipe ? view.recipe.linkedRecipes : []

        LinkedRecipeTile {
            required property SharedRecipeModel modelData

            Layout.fillWidth: true
            recipe: modelData
        }
    }
}
