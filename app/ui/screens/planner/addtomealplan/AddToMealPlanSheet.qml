pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The add-to-meal-plan sheet of the recipe screen, the body of an adaptive sheet: the recipe, the
// day (a field with the date picker and three quick buttons), the meal type, the time, the number of
// people and the add button. The sheet closes itself once the recipe is planned; a failed add leaves
// it open with its choices.
Item {
    id: body

    required property PlannerServices services
    // { recipeId, title, courseId, servings }.
    required property var recipe

    readonly property Appearance colors: App.appearance
    readonly property AddToMealPlanModel model: sheetModel

    objectName: "addToMealPlanSheet"
    implicitWidth: 480
    implicitHeight: Math.min(content.implicitHeight + 24, body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : 720)

    AddToMealPlanModel {
        id: sheetModel

        services: body.services
        recipe: body.recipe
        onCloseRequested: body.Sheet.close(true)
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            x: 20
            width: scroller.width - 40
            spacing: 12

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
                topGap: 8
                bottomGap: 0
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 12
                spacing: 10

                AppIcon {
                    name: "event"
                    size: 24
                    color: body.colors.primary
                }
                Text {
                    objectName: "addToMealPlanTitle"
                    Layout.fillWidth: true
                    text: L10n.mealPlanAddTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: body.colors.text
                    font.family: body.colors.typography.titleLarge.family
                    font.pixelSize: body.colors.typography.titleLarge.pixelSize
                    font.weight: Font.Bold
                }
                ToolbarIconButton {
                    objectName: "closeAddToMealPlan"
                    icon: "close"
                    tooltip: L10n.actionCancel
                    boxSize: 36
                    iconSize: 22
                    onClicked: body.Sheet.close()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "restaurant"
                    size: 20
                    color: body.colors.textSecondary
                }
                Text {
                    objectName: "addToMealPlanRecipe"
                    Layout.fillWidth: true
                    text: sheetModel.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: body.colors.text
                    font.pointSize: TextSizes.points(15 * body.colors.textScale)
                    font.weight: Font.Medium
                }
            }

            Text {
                text: L10n.mealPlanDate
                textFormat: Text.PlainText
                color: body.colors.textSecondary
                font.bold: true
            }
            AbstractButton {
                id: dateField

                objectName: "dateField"
                Layout.fillWidth: true
                implicitHeight: 48
                hoverEnabled: true
                Accessible.name: sheetModel.dateText
                onClicked: datePicker.open()

                background: Rectangle {
                    radius: 12
                    color: dateField.hovered ? body.colors.hoverFill : "transparent"
                    border.color: body.colors.border
                }
                contentItem: RowLayout {
                    spacing: 10

                    AppIcon {
                        Layout.leftMargin: 12
                        name: "calendar_today"
                        size: 20
                        color: body.colors.primary
                    }
                    Text {
                        objectName: "dateText"
                        Layout.fillWidth: true
                        text: sheetModel.dateText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.text
                        font.pointSize: TextSizes.points(15 * body.colors.textScale)
                    }
                    AppIcon {
                        Layout.rightMargin: 8
                        name: "arrow_drop_down"
                        size: 24
                        color: body.colors.textSecondary
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: sheetModel.quickDays

                    AbstractButton {
                        id: quick

                        required property var modelData

                        objectName: "quickDay_" + quick.modelData.key
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        // Equal shares, but never less than the label's whole width, which the layout
                        // would otherwise cut to whole pixels ("Dieses Wochenende" losing its end).
                        Layout.minimumWidth: Math.ceil(quick.implicitContentWidth) + 8
                        implicitHeight: 40
                        hoverEnabled: true
                        Accessible.name: quick.modelData.label
                        Accessible.selected: quick.modelData.selected
                        onClicked: sheetModel.pickQuickDay(quick.modelData.key)

                        background: Rectangle {
                            radius: 10
                            color: quick.modelData.selected ? body.colors.scheme.primaryContainer : quick.hovered ? body.colors.hoverFill : "transparent"
                            border.color: quick.modelData.selected ? "transparent" : body.colors.border
                        }
                        contentItem: Text {
                            text: quick.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: quick.modelData.selected ? body.colors.scheme.onPrimaryContainer : body.colors.text
                            font.bold: quick.modelData.selected
                        }
                    }
                }
            }

            Text {
                text: L10n.mealPlanMealLabel
                textFormat: Text.PlainText
                color: body.colors.textSecondary
                font.bold: true
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: sheetModel.mealTypeChips

                    AbstractButton {
                        id: chip

                        required property var modelData

                        objectName: "mealChip_" + chip.modelData.value
                        height: 36
                        leftPadding: 10
                        rightPadding: 14
                        hoverEnabled: true
                        Accessible.name: chip.modelData.label
                        Accessible.selected: chip.modelData.selected
                        onClicked: sheetModel.chooseMealType(chip.modelData.value)

                        background: Rectangle {
                            radius: 18
                            color: chip.modelData.selected ? body.colors.selectedFill : chip.hovered ? body.colors.hoverFill : "transparent"
                            border.color: chip.modelData.selected ? body.colors.primary : body.colors.hairline
                        }
                        contentItem: Row {
                            spacing: 6

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: chip.modelData.icon
                                size: 18
                                color: chip.modelData.selected ? body.colors.primary : body.colors.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.label
                                textFormat: Text.PlainText
                                color: chip.modelData.selected ? body.colors.primary : body.colors.text
                                font.bold: chip.modelData.selected
                            }
                        }
                    }
                }
            }
            AbstractButton {
                id: timeChip

                objectName: "addToMealPlanTime"
                implicitHeight: 40
                leftPadding: 12
                rightPadding: 12
                hoverEnabled: true
                Accessible.name: sheetModel.timeText
                onClicked: timePicker.open()

                background: Rectangle {
                    radius: 12
                    color: timeChip.hovered ? body.colors.hoverFill : "transparent"
                    border.color: body.colors.border
                }
                contentItem: Row {
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "schedule"
                        size: 18
                        color: body.colors.primary
                    }
                    Text {
                        objectName: "addToMealPlanTimeText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheetModel.timeText
                        textFormat: Text.PlainText
                        color: body.colors.text
                        font.pointSize: TextSizes.points(14 * body.colors.textScale)
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "edit"
                        size: 14
                        color: body.colors.textSecondary
                    }
                }
            }

            Text {
                text: L10n.plannedServingsHeading
                textFormat: Text.PlainText
                color: body.colors.textSecondary
                font.bold: true
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12

                PlannedServingsStepper {
                    objectName: "addToMealPlanServings"
                    planned: sheetModel.servings
                    recipeServings: sheetModel.recipeServings
                    onPicked: count => sheetModel.setServings(count)
                }
                PlannedServingsUsualAction {
                    objectName: "addToMealPlanUsual"
                    count: sheetModel.usualCount
                    usual: sheetModel.usual
                    onSaveRequested: count => sheetModel.saveUsual(count)
                }
            }
            Text {
                objectName: "addToMealPlanAsWritten"
                Layout.fillWidth: true
                visible: text.length > 0
                text: sheetModel.asWritten
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.textMuted
                font.pointSize: TextSizes.points(12 * body.colors.textScale)
            }
            Button {
                id: addButton

                objectName: "addToMealPlanButton"
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: 48
                enabled: !sheetModel.saving
                text: sheetModel.saving ? L10n.mealPlanAdding : L10n.mealPlanAddTitle
                onClicked: sheetModel.add()

                background: Rectangle {
                    radius: 12
                    color: body.colors.primary
                    opacity: addButton.enabled ? 1 : 0.6
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sheetModel.saving
                            running: sheetModel.saving
                            width: 20
                            height: 20
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !sheetModel.saving
                            name: "add"
                            size: 20
                            color: body.colors.onPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: addButton.text
                            textFormat: Text.PlainText
                            color: body.colors.onPrimary
                            font.bold: true
                            font.pointSize: TextSizes.points(15 * body.colors.textScale)
                        }
                    }
                }
            }
        }
    }

    DatePicker {
        id: datePicker

        readonly property var days: sheetModel.datePicker

        objectName: "addToMealPlanDatePicker"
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

    TimePicker {
        id: timePicker

        objectName: "addToMealPlanTimePicker"
        hour: sheetModel.hour
        minute: sheetModel.minute
        onPicked: (hour, minute) => sheetModel.pickTime(hour, minute)
    }
}
