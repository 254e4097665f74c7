pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The generator's second step: every resolved recipe as a card of ingredients to choose and scale.
ColumnLayout {
    id: step

    required property ShoppingListGeneratorViewModel generator
    readonly property Appearance colors: App.appearance

    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        RowLayout {
            Layout.topMargin: 16
            spacing: 8

            AppIcon {
                name: "restaurant"
                color: step.colors.primary
            }
            Text {
                text: L10n.listGenSelectIngredients
                textFormat: Text.PlainText
                color: step.colors.text
                font: step.colors.typography.titleLarge
            }
        }
        Text {
            objectName: "cardsSummary"
            Layout.fillWidth: true
            text: step.generator.cardsSummary
            textFormat: Text.PlainText
            color: step.colors.textSecondary
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: step.generator.limitWarning.length > 0
            implicitHeight: warningRow.implicitHeight + 16
            radius: 10
            color: step.colors.surfaceHigh

            RowLayout {
                id: warningRow

                x: 8
                y: 8
                width: parent.width - 16
                spacing: 8

                AppIcon {
                    name: "warning"
                    color: step.colors.error
                }
                Text {
                    Layout.fillWidth: true
                    text: step.generator.limitWarning
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: step.colors.text
                }
            }
        }
        Item {
            implicitHeight: 8
        }
    }

    ListView {
        id: list

        objectName: "recipeCardList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 12
        boundsBehavior: Flickable.StopAtBounds
        // Rows kept across changes, so a tick neither rebuilds the cards nor scrolls back up.
        model: VariantRowsModel {
            values: step.generator.recipeCards
        }
        ScrollBar.vertical: ScrollBar {}

        delegate: GeneratorRecipeCard {
            id: recipeCard

            required property var modelData
            required property int index

            width: step.width
            generator: step.generator
            card: recipeCard.modelData
            onRevealRequested: recipeId => {
                const target = step.generator.revealRecipe(recipeId);
                if (target >= 0)
                    list.positionViewAtIndex(target, ListView.Beginning);
            }
        }
    }
}
