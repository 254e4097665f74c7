// No `pragma ComponentBehavior: Bound` here: Qt 6.4 cannot present a bound component as an adaptive
// sheet, so the meal-type sheet's body reads the card by id from its enclosing context, which qmllint
// calls unqualified.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The final step's offer to put the starting recipes into the meal plan as well: the switch, the note
// on recipes planned already, and while it is on the day and the meal type.
Rectangle {
    id: card

    required property ShoppingListGeneratorViewModel generator
    readonly property Appearance colors: App.appearance
    // The day's picker.
    readonly property Popup dayPicker: datePicker
    // The meal-type sheet while it shows, else null.
    readonly property QtObject mealTypeSheet: _private.sheet

    objectName: "mealPlanCard"
    implicitHeight: mealPlan.implicitHeight + 24
    radius: 12
    color: card.colors.surface
    border.color: card.colors.border

    QtObject {
        id: _private

        property QtObject sheet: null
    }

    function chooseMealType() {
        const sheet = card.Responsive.showAdaptiveSheet(mealTypeSheetBody);
        if (sheet === null)
            return;
        _private.sheet = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(result => { // qmllint disable type
            _private.sheet = null;
            // Dismissed, the sheet gives undefined and changes nothing.
            if (typeof result === "string")
                card.generator.mealType = result;
        });
    }

    ColumnLayout {
        id: mealPlan

        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TapHandler {
                onTapped: card.generator.addsMealPlan = !card.generator.addsMealPlan
            }
            AppIcon {
                name: card.generator.addsMealPlan ? "event_available" : "calendar_today"
                size: 20
                color: card.colors.primary
            }
            Text {
                Layout.fillWidth: true
                verticalAlignment: Text.AlignVCenter
                text: L10n.shoppingAlsoAddToMealPlan
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: card.colors.text
            }
            Switch {
                objectName: "mealPlanSwitch"
                checked: card.generator.addsMealPlan
                onToggled: card.generator.addsMealPlan = checked
            }
        }
        Text {
            objectName: "alreadyPlannedNote"
            Layout.fillWidth: true
            visible: card.generator.alreadyPlannedNote.length > 0
            text: card.generator.alreadyPlannedNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: card.colors.textMuted
            font: card.colors.typography.bodySmall
        }
        RowLayout {
            Layout.fillWidth: true
            visible: card.generator.addsMealPlan
            spacing: 8

            GeneratorInlineButton {
                objectName: "mealPlanDate"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "calendar_today"
                label: card.generator.mealPlanDateText
                onClicked: datePicker.open()

                DatePicker {
                    id: datePicker

                    objectName: "mealPlanDatePicker"
                    year: card.generator.mealPlanYear
                    month: card.generator.mealPlanMonth
                    day: card.generator.mealPlanDay
                    firstMonth: card.generator.firstPickableMonth
                    lastMonth: card.generator.lastPickableMonth
                    allows: (year, month, day) => card.generator.isPickableDay(year, month, day)
                    onPicked: (year, month, day) => card.generator.pickMealPlanDay(year, month, day)
                }
            }
            GeneratorInlineButton {
                objectName: "mealPlanType"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "restaurant"
                label: card.generator.mealTypeText
                onClicked: card.chooseMealType()
            }
        }
    }

    Component {
        id: mealTypeSheetBody

        Column {
            id: sheetBody

            objectName: "mealTypeSheet"
            topPadding: 8
            bottomPadding: 8
            width: parent ? parent.width : 320

            Repeater {
                model: MealTypeChoicesModel {
                    choices: card.generator.mealTypeChoices // qmllint disable unqualified
                }

                ItemDelegate {
                    id: choice

                    required property mealTypeChoice row

                    objectName: "mealType_" + choice.row.value
                    width: sheetBody.width // qmllint disable unqualified
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: choice.row.label
                    Accessible.checked: choice.row.selected
                    onClicked: sheetBody.Sheet.close(choice.row.value) // qmllint disable unqualified

                    contentItem: Row {
                        spacing: 16
                        leftPadding: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: choice.row.selected ? "radio_button_checked" : "radio_button_unchecked"
                            size: 22
                            color: choice.row.selected ? card.colors.primary : card.colors.textMuted // qmllint disable unqualified
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.row.label
                            textFormat: Text.PlainText
                            color: card.colors.text // qmllint disable unqualified
                            font.pointSize: TextSizes.points(15 * card.colors.textScale) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
