import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The planner's add-meal sheet, the body of an adaptive sheet: the day's title, the six meal types,
// the time chip, the number of people, the search and the recipe list (headed by the day's dinner
// suggestions for a dinner with an empty search). Tapping a recipe or a suggestion plans it and closes
// the sheet. As a bottom sheet it takes 85 % of the window's height.
Item {
    id: body

    required property PlannerServices services
    required property date day
    // A time of day to start with (a tapped hour row), or null.
    required property var initialTime

    readonly property Appearance colors: App.appearance
    readonly property AddMealSheetModel model: sheetModel

    implicitWidth: 480
    implicitHeight: body.Sheet.isBottomSheet ? body.Responsive.height * 0.85 : 600

    AddMealSheetModel {
        id: sheetModel

        services: body.services
        day: body.day
        initialTime: body.initialTime
        onCloseRequested: body.Sheet.close(true)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        spacing: 10

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 0
        }
        Text {
            objectName: "addMealTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 12
            text: sheetModel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: body.colors.text
            font.family: body.colors.typography.titleLarge.family
            font.pixelSize: body.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 8

            Repeater {
                model: sheetModel.mealTypeChips

                PlannerMealTypeChip {
                    id: typeChip

                    required property var modelData

                    objectName: "mealTypeChip_" + typeChip.modelData.value
                    emoji: typeChip.modelData.emoji
                    label: typeChip.modelData.label
                    selected: typeChip.modelData.selected
                    onClicked: sheetModel.chooseMealType(typeChip.modelData.value) // qmllint disable unqualified
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 12

            // The time chip and, with a time, its close mark, in one frame.
            Rectangle {
                objectName: "timeFrame"
                width: timeRow.implicitWidth
                height: 44
                radius: 12
                color: sheetModel.hasTime ? body.colors.selectedFill : "transparent"
                border.color: sheetModel.hasTime ? body.colors.primary : body.colors.hairline

                Row {
                    id: timeRow

                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: sheetModel.hasTime ? 4 : 0

                    AbstractButton {
                        id: timeChip

                        objectName: "timeChip"
                        height: 44
                        leftPadding: 12
                        rightPadding: sheetModel.hasTime ? 4 : 14
                        hoverEnabled: true
                        Accessible.name: sheetModel.timeText
                        onClicked: timePicker.open()

                        contentItem: Row {
                            spacing: 6

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "schedule"
                                size: 18
                                color: sheetModel.hasTime ? body.colors.primary : body.colors.textSecondary
                            }
                            Text {
                                objectName: "timeChipText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: sheetModel.timeText
                                textFormat: Text.PlainText
                                color: sheetModel.hasTime ? body.colors.primary : body.colors.text
                                font.bold: sheetModel.hasTime
                            }
                        }
                    }
                    ToolbarIconButton {
                        objectName: "clearTime"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheetModel.hasTime
                        icon: "close"
                        tooltip: L10n.actionClear
                        boxSize: 28
                        iconSize: 16
                        onClicked: sheetModel.clearTime()
                    }
                }
            }
            Row {
                spacing: 8

                PlannedServingsStepper {
                    objectName: "addMealServings"
                    planned: sheetModel.servings
                    recipeServings: null
                    onPicked: count => sheetModel.setServings(count)
                }
                PlannedServingsUsualAction {
                    anchors.verticalCenter: parent.verticalCenter
                    count: sheetModel.servings
                    usual: sheetModel.householdServings
                    onSaveRequested: count => sheetModel.saveUsual(count)
                }
            }
        }
        TextField {
            id: searchField

            objectName: "addMealSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            leftPadding: 40
            placeholderText: L10n.recipeSearchHint
            onTextEdited: sheetModel.recipes.search = searchField.text

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 20
                color: body.colors.textSecondary
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: body.colors.hairline
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "addMealEmpty"
                anchors.centerIn: parent
                width: parent.width - 40
                visible: sheetModel.recipes.empty
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: sheetModel.recipes.emptyText
                textFormat: Text.PlainText
                color: body.colors.textSecondary
            }
            ListView {
                id: list

                objectName: "addMealRecipes"
                anchors.fill: parent
                visible: !sheetModel.recipes.empty
                clip: true
                model: sheetModel.recipes
                // Qt 6.4 makes the rows beyond the view in the background; when a search shortens the
                // list while one of those is being made, the view keeps waiting for that row, stops
                // making rows ahead, and warns as the sheet closes ("DelegateModel::cancel: index out
                // range"). The tiles are light enough to make as they come into view.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                // The suggestions strip heads the list while a dinner is searched for nothing.
                header: Item {
                    width: list.width // qmllint disable unqualified
                    height: sheetModel.showsSuggestions ? strip.implicitHeight + 12 : 0 // qmllint disable unqualified
                    // The strip comes and goes with the meal type and the search, both chosen above the
                    // list: it is then shown whole rather than scrolled past.
                    // Later, once the list has laid the header out. Qt 6.4 describes Qt.callLater to the
                    // linter as a property rather than a method.
                    onHeightChanged: Qt.callLater(list.positionViewAtBeginning) // qmllint disable unqualified type

                    DinnerSuggestionsSection {
                        id: strip

                        objectName: "dinnerSuggestions"
                        y: 12
                        width: parent.width
                        visible: sheetModel.showsSuggestions && strip.count > 0 // qmllint disable unqualified
                        day: sheetModel.day // qmllint disable unqualified
                        source: sheetModel.suggestionSource // qmllint disable unqualified
                        sideInset: 20
                        cardWidth: 148
                        // The sheet's own colour: a dialog's on wide windows, a bottom sheet's below.
                        backdrop: strip.Responsive.useExpandedSidebar ? App.appearance.components.dialog : App.appearance.scheme.surface
                        header: suggestionsHeader // qmllint disable unqualified
                        tap: row => sheetModel.addSuggestion(row.recipeId) // qmllint disable unqualified
                    }
                }
                delegate: PlannerRecipeTile {
                    id: recipeTile

                    required property var row

                    objectName: "recipeTile_" + recipeTile.row.id
                    width: list.width // qmllint disable unqualified
                    recipe: recipeTile.row
                    enabled: !sheetModel.busy // qmllint disable unqualified
                    onClicked: sheetModel.addRecipe(recipeTile.row.id) // qmllint disable unqualified
                }
            }
        }
    }

    Component {
        id: suggestionsHeader

        RowLayout {
            id: suggestionsTitle

            // The strip's shuffle action.
            property var shuffle: null

            Text {
                Layout.fillWidth: true
                text: L10n.dinnerPlannerSuggestions
                textFormat: Text.PlainText
                color: body.colors.text // qmllint disable unqualified
                font.bold: true
                font.pointSize: TextSizes.points(15 * body.colors.textScale) // qmllint disable unqualified
            }
            Button {
                id: showOthers

                objectName: "showOtherSuggestions"
                flat: true
                text: L10n.dinnerShowOthers
                onClicked: suggestionsTitle.shuffle() // qmllint disable

                contentItem: Text {
                    text: showOthers.text
                    textFormat: Text.PlainText
                    color: body.colors.primary // qmllint disable unqualified
                    font.bold: true
                }
            }
        }
    }

    TimePicker {
        id: timePicker

        objectName: "addMealTimePicker"
        hour: sheetModel.pickerHour
        minute: sheetModel.pickerMinute
        onPicked: (hour, minute) => sheetModel.pickTime(hour, minute)
    }
}
