import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The planner's edit-meal sheet, the body of an adaptive sheet: the meal's header (with a recipe it
// opens the recipe: the sheet closes with { route }), then the schedule (time, date), the meal (type,
// the number of people, another recipe), the card colour and the removal. Time, date, type, recipe and
// removal close the sheet once written; servings and colour stay in it.
Item {
    id: body

    required property PlannerServices services
    required property string mealPlanId
    required property date day

    readonly property Appearance colors: App.appearance
    readonly property EditMealSheetModel model: sheetModel

    implicitWidth: 480
    implicitHeight: Math.min(content.implicitHeight + 16, body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : 720)

    EditMealSheetModel {
        id: sheetModel

        services: body.services
        accent: body.colors.primary
        mealPlanId: body.mealPlanId
        day: body.day
        onCloseRequested: body.Sheet.close(true)
    }

    QtObject {
        id: _private

        property QtObject innerSheet: null

        function showInner(component: Component, onResult: var) {
            const sheet = body.Responsive.showAdaptiveSheet(component, {});
            if (sheet === null)
                return;
            _private.innerSheet = sheet;
            sheet.finished.connect(result => { // qmllint disable type
                // The edit sheet may have gone while the inner one was up.
                if (!_private)
                    return;
                _private.innerSheet = null;
                onResult(result);
            });
        }
    }

    Component.onDestruction: {
        if (_private.innerSheet)
            _private.innerSheet.close(); // qmllint disable type
    }

    Flickable {
        objectName: "editMealScroll"
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            width: parent.width
            spacing: 0

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
                topGap: 8
                bottomGap: 4
            }

            // The header: the picture (or the type's emoji) framed in the card colour, the title and
            // the type, time and servings.
            ItemDelegate {
                id: header

                objectName: "editMealHeader"
                Layout.fillWidth: true
                Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 12
                leftPadding: 20
                rightPadding: 16
                enabled: sheetModel.hasRecipe
                onClicked: body.Sheet.close({ "route": sheetModel.recipeLocation })
                Accessible.name: sheetModel.title

                contentItem: RowLayout {
                    spacing: 14

                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        radius: 12
                        color: sheetModel.hasRecipe ? "transparent" : sheetModel.cardColor
                        border.width: 2
                        border.color: sheetModel.cardColor

                        RecipeImage {
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: sheetModel.hasRecipe
                            reference: sheetModel.hasRecipe ? sheetModel.recipe.imagePath : ""
                            recipeId: sheetModel.hasRecipe ? sheetModel.recipe.id : ""
                            title: sheetModel.hasRecipe ? sheetModel.recipe.title : ""
                            courseId: sheetModel.hasRecipe ? sheetModel.recipe.courseId : ""
                            categoryId: sheetModel.hasRecipe ? sheetModel.recipe.categoryId : ""
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !sheetModel.hasRecipe
                            text: sheetModel.emoji
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(20)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "editMealTitle"
                            Layout.fillWidth: true
                            text: sheetModel.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: body.colors.text
                            font.bold: true
                            font.pointSize: TextSizes.points(16 * body.colors.textScale)
                        }
                        Text {
                            objectName: "editMealMeta"
                            Layout.fillWidth: true
                            text: sheetModel.meta
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: body.colors.textSecondary
                        }
                    }
                    AppIcon {
                        visible: sheetModel.hasRecipe
                        name: "chevron_right"
                        size: 24
                        color: body.colors.textSecondary
                    }
                }
            }

            PlannerSectionLabel {
                text: L10n.sectionSchedule
            }
            PlannerSheetRow {
                objectName: "changeTimeRow"
                Layout.fillWidth: true
                iconName: "schedule"
                title: L10n.changeTime
                trailing: sheetModel.timeText
                onClicked: timePicker.open()
            }
            PlannerSheetRow {
                objectName: "moveDateRow"
                Layout.fillWidth: true
                iconName: "event"
                title: L10n.plannerMoveToDate
                trailing: sheetModel.dayText
                onClicked: datePicker.open()
            }

            PlannerSectionLabel {
                text: L10n.sectionMeal
            }
            PlannerSheetRow {
                objectName: "changeTypeRow"
                Layout.fillWidth: true
                iconName: "restaurant"
                title: L10n.plannerChangeMealType
                trailing: sheetModel.mealTypeText
                onClicked: _private.showInner(mealTypeSheetBody, result => {
                    if (typeof result === "string")
                        sheetModel.changeMealType(result);
                })
            }
            RowLayout {
                objectName: "servingsRow"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                visible: sheetModel.hasRecipe
                spacing: 16

                AppIcon {
                    name: "people"
                    size: 22
                    color: body.colors.textSecondary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: L10n.plannedServingsHeading
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.text
                        font.pointSize: TextSizes.points(15 * body.colors.textScale)
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: sheetModel.asWritten
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.textSecondary
                        font.pointSize: TextSizes.points(12 * body.colors.textScale)
                    }
                }
                PlannedServingsStepper {
                    objectName: "editMealServings"
                    planned: sheetModel.servings
                    recipeServings: sheetModel.recipeServings
                    onPicked: count => sheetModel.setServings(count)
                }
            }
            PlannerSheetRow {
                objectName: "replaceRow"
                Layout.fillWidth: true
                iconName: "swap_horiz"
                title: L10n.replaceMeal
                onClicked: _private.showInner(recipePickerBody, result => {
                    if (typeof result === "string")
                        sheetModel.replaceRecipe(result);
                })
            }

            // The card colour: the automatic dot, the rotations and the custom dot.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 8
                spacing: 16

                AppIcon {
                    name: "palette"
                    size: 22
                    color: body.colors.textSecondary
                }
                Text {
                    text: L10n.cardColor
                    textFormat: Text.PlainText
                    color: body.colors.text
                    font.pointSize: TextSizes.points(15 * body.colors.textScale)
                }
            }
            Flow {
                objectName: "colorDots"
                Layout.fillWidth: true
                Layout.leftMargin: 58
                Layout.rightMargin: 20
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 10

                Repeater {
                    model: sheetModel.colorDots

                    AbstractButton {
                        id: dot

                        required property var modelData
                        required property int index

                        objectName: dot.modelData.auto ? "colorDot_auto" : dot.modelData.custom ? "colorDot_custom" : "colorDot_" + dot.modelData.key
                        width: 34
                        height: 34
                        hoverEnabled: true
                        AppToolTip {
                            objectName: "toolTip"
                            text: L10n.mealColorAuto
                            visible: dot.hovered && dot.modelData.auto
                        }
                        Accessible.name: dot.modelData.auto ? L10n.mealColorAuto : dot.modelData.custom ? L10n.cardColor : dot.modelData.key
                        Accessible.selected: dot.modelData.selected
                        onClicked: {
                            if (dot.modelData.custom)
                                colorPicker.openWith(sheetModel.cardColor, L10n.cardColor);
                            else
                                sheetModel.chooseColorKey(dot.modelData.key);
                        }

                        background: Rectangle {
                            radius: width / 2
                            color: dot.modelData.filled ? dot.modelData.color : "transparent"
                            border.width: dot.modelData.selected ? 3 : dot.modelData.filled ? 1 : 2
                            border.color: dot.modelData.selected ? body.colors.text : body.colors.border // qmllint disable unqualified
                        }
                        contentItem: Item {
                            AppIcon {
                                anchors.centerIn: parent
                                visible: dot.modelData.auto || (dot.modelData.custom && !dot.modelData.filled)
                                name: dot.modelData.auto ? "refresh" : "add"
                                size: 16
                                color: dot.modelData.auto ? "white" : body.colors.textSecondary // qmllint disable unqualified
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.topMargin: 4
                color: body.colors.hairline
            }
            PlannerSheetRow {
                objectName: "removeRow"
                Layout.fillWidth: true
                iconName: "delete"
                title: L10n.removeMeal
                destructive: true
                onClicked: sheetModel.remove()
            }
        }
    }

    TimePicker {
        id: timePicker

        objectName: "editMealTimePicker"
        hour: sheetModel.pickerHour
        minute: sheetModel.pickerMinute
        onPicked: (hour, minute) => sheetModel.pickTime(hour, minute)
    }

    DatePicker {
        id: datePicker

        readonly property var days: sheetModel.datePicker

        objectName: "editMealDatePicker"
        parent: Overlay.overlay
        focus: true
        anchors.centerIn: parent
        year: datePicker.days.year
        month: datePicker.days.month
        day: datePicker.days.day
        firstMonth: datePicker.days.firstMonth
        lastMonth: datePicker.days.lastMonth
        allows: (year, month, day) => sheetModel.dateAllows(year, month, day)
        onPicked: (year, month, day) => sheetModel.pickDate(year, month, day)
    }

    ColorPickerDialog {
        id: colorPicker

        objectName: "editMealColorPicker"
        onSelected: color => sheetModel.chooseCustomColor(color)
    }

    Component {
        id: mealTypeSheetBody

        Column {
            id: typeBody

            objectName: "editMealTypeSheet"
            topPadding: 8
            bottomPadding: 8
            width: parent ? parent.width : 320

            Text {
                leftPadding: 16
                bottomPadding: 8
                text: L10n.plannerChangeMealType
                textFormat: Text.PlainText
                color: body.colors.text // qmllint disable unqualified
                font.bold: true
                font.pointSize: TextSizes.points(16 * body.colors.textScale) // qmllint disable unqualified
            }
            Repeater {
                model: MealTypeChoicesModel {
                    choices: sheetModel.mealTypeChoices // qmllint disable unqualified
                }

                ItemDelegate {
                    id: choice

                    required property mealTypeChoice row

                    objectName: "editMealType_" + choice.row.value
                    width: typeBody.width // qmllint disable unqualified
                    onClicked: typeBody.Sheet.close(choice.row.value) // qmllint disable unqualified

                    contentItem: Row {
                        spacing: 16
                        leftPadding: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.row.emoji
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(20)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.row.label
                            textFormat: Text.PlainText
                            color: body.colors.text // qmllint disable unqualified
                            font.pointSize: TextSizes.points(15 * body.colors.textScale) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }

    Component {
        id: recipePickerBody

        PlannerRecipePickerSheet {
            services: body.services // qmllint disable unqualified
        }
    }
}
