pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The recipe's ingredient lines under their headings: outlined cards in a wide window, touch sections
// otherwise; then the add-to-shopping button and the nutrition section. Ticking the last open line of
// a headed section folds it. The lines the window can reach are made with the frame, the others in
// the frames after (IngredientRow).
Column {
    id: list

    property RecipeScreenView view: null
    // Laid out in place in the two-column layout rather than as a tab.
    property bool inColumns: false
    // How far below the list's top the window reaches; unset (below 0), it reaches every line.
    property real reach: -1
    // The rows of the shortest line (34 high) that the window has reached: the lines of the open
    // sections whose rows before them (their spans, RecipeLinesModel) are fewer are made with the
    // frame. It only grows, so that a line once made stays.
    readonly property int eagerRows: list.reach < 0 ? 100000 : _private.eagerRows

    readonly property RecipeScreenLists lists: list.view ? list.view.lists : null
    readonly property bool wide: list.Responsive.useExpandedSidebar
    readonly property Appearance colors: App.appearance

    objectName: "recipeIngredients"
    topPadding: list.inColumns ? 0 : 8

    onReachChanged: _private.reachTo(list.reach)

    QtObject {
        id: _private

        property int eagerRows: 0
        // What the window reaches counts once there are rows: the list is laid out again then.
        readonly property int sections: list.lists ? list.lists.ingredientSections.count : 0

        function reachTo(reach: real) {
            if (_private.sections > 0)
                _private.eagerRows = Math.max(_private.eagerRows, Math.ceil(reach / 34));
        }

        onSectionsChanged: _private.reachTo(list.reach)
    }

    component Line: IngredientRow {
        columnar: list.lists ? list.lists.columnar : false
        onTickToggled: rowId => list.lists.toggleIngredient(rowId)
        onRecipeOpened: location => App.router.push(location)
    }

    Text {
        objectName: "ingredientsEmpty"
        visible: list.lists !== null && list.lists.ingredientsEmpty
        width: list.width
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        text: L10n.ingredientsEmpty
        textFormat: Text.PlainText
        color: list.colors.scheme.outline
        font.pixelSize: 15
    }

    RowsGate {
        id: rowsGate

        model: list.lists ? list.lists.ingredientSections : null
    }

    Repeater {
        objectName: "ingredientSections"
        model: list.lists && !list.lists.ingredientsEmpty ? list.lists.ingredientSections : null

        Item {
            id: section

            required property string headerId
            required property string title
            required property bool folded
            required property bool done
            required property int count
            required property RecipeLinesModel lines
            required property int rowsBefore

            objectName: "ingredientSection"
            width: list.width
            height: list.wide ? card.height + 12 : touch.height

            ListSectionCard {
                id: card

                visible: list.wide
                width: section.width
                title: section.title
                done: section.done
                folded: section.folded
                count: section.count
                onToggle: list.lists.toggleFold(section.headerId)

                Repeater {
                    model: list.wide ? section.lines : null

                    Line {
                        id: cardLine

                        width: card.width - (card.headed ? 32 : 0)
                        eager: !section.folded && section.rowsBefore + cardLine.rowsBefore < list.eagerRows
                        mayFollow: rowsGate.open
                    }
                }
            }
            TouchSection {
                id: touch

                visible: !list.wide
                width: section.width
                title: section.title
                done: section.done
                collapsed: section.folded
                count: section.count
                dividers: true
                onToggle: list.lists.toggleFold(section.headerId)

                Repeater {
                    model: list.wide ? null : section.lines

                    Line {
                        id: touchLine

                        required property int index

                        width: touch.width
                        divider: touchLine.index > 0
                        eager: !section.folded && section.rowsBefore + touchLine.rowsBefore < list.eagerRows
                        mayFollow: rowsGate.open
                    }
                }
            }
        }
    }

    Item {
        visible: list.lists !== null && !list.lists.ingredientsEmpty
        width: 1
        height: 16
    }

    Button {
        id: shopping

        objectName: "addToShoppingButton"
        visible: list.lists !== null && !list.lists.ingredientsEmpty
        width: list.width
        height: 48
        text: L10n.recipeAddToShoppingList
        onClicked: list.view.addToShoppingList()
        background: Rectangle {
            radius: list.wide ? 24 : 12
            color: list.wide ? list.colors.scheme.tertiary : list.colors.scheme.secondaryContainer
            opacity: shopping.pressed ? 0.85 : 1
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "shopping_cart"
                    size: 20
                    color: list.wide ? list.colors.scheme.onTertiary : list.colors.scheme.onSecondaryContainer
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.recipeAddToShoppingList
                    textFormat: Text.PlainText
                    font: list.colors.typography.labelLarge
                    color: list.wide ? list.colors.scheme.onTertiary : list.colors.scheme.onSecondaryContainer
                }
            }
        }
    }

    // The nutrition section: its heading and the recipe's nutrition at the screen's scale, drawn as the
    // settings say; an empty panel starts the calculation.
    Column {
        objectName: "nutritionSection"
        visible: list.lists !== null && !list.lists.ingredientsEmpty
        width: list.width
        topPadding: 24
        spacing: 12

        Text {
            text: L10n.nutritionTitle
            textFormat: Text.PlainText
            color: list.colors.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        NutritionWidget {
            width: parent.width
            nutritionJson: list.view ? list.view.nutritionJson : ""
            servings: list.view ? list.view.servings : ""
            scale: list.view ? list.view.scale : 1
            chartStyle: list.view ? list.view.nutritionChartStyle : "donut"
            palette: list.view ? list.view.nutritionPalette : "classic"
            enabledNutrients: list.view ? list.view.enabledNutrients : []
            showSettingsLink: true
            canCalculate: list.view ? list.view.canCalculateNutrition : false
            onCalculateRequested: list.view.calculateNutrition()
            onSettingsRequested: list.view.openNutritionSettings()
        }
    }

    Item {
        width: 1
        height: 32
    }
}
