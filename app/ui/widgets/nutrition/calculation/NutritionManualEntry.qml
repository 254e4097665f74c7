pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The manual tab of the nutrition sheet: the known values of one serving, typed into seven fields
// (calories, protein, carbohydrates, fat, fiber, sugar, sodium), each kept to its leading number.
Flickable {
    id: entry

    required property NutritionSheetModel sheet

    readonly property Appearance colors: App.appearance

    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component Field: ColumnLayout {
        id: field

        required property int index
        required property string label
        required property string unit

        spacing: 4

        Label {
            text: field.label
            textFormat: Text.PlainText
            color: entry.colors.textSecondary
            font.pixelSize: 12
        }
        TextField {
            id: input

            objectName: "sheetField_" + field.index
            Layout.fillWidth: true
            text: entry.sheet.manualFields[field.index]
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            rightPadding: suffix.implicitWidth + 16
            selectByMouse: true
            onTextEdited: {
                const kept = entry.sheet.setManualField(field.index, input.text);
                if (kept !== input.text)
                    input.text = kept;
            }

            Label {
                id: suffix

                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: field.unit
                textFormat: Text.PlainText
                color: entry.colors.textMuted
            }
        }
    }

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: entry.width - 32
        spacing: 16

        Rectangle {
            objectName: "manualIntro"
            Layout.fillWidth: true
            implicitHeight: intro.implicitHeight + 24
            radius: 12
            color: Qt.rgba(entry.colors.primary.r, entry.colors.primary.g, entry.colors.primary.b, 0.08)

            RowLayout {
                id: intro

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "edit_note"
                    size: 20
                    color: entry.colors.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    Label {
                        Layout.fillWidth: true
                        text: L10n.nutritionManualEntryTitle
                        textFormat: Text.PlainText
                        font.weight: Font.Bold
                        color: entry.colors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: L10n.nutritionManualEntryDescription
                        textFormat: Text.PlainText
                        color: entry.colors.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Button {
            objectName: "copyFromAuto"
            Layout.fillWidth: true
            visible: entry.sheet.hasResult
            flat: true
            text: L10n.nutritionCopyFromAuto
            onClicked: entry.sheet.copyFromAutoCalculate()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: fields.implicitHeight + 32
            radius: 12
            color: entry.colors.surface
            border.color: entry.colors.hairline

            GridLayout {
                id: fields

                x: 16
                y: 16
                width: parent.width - 32
                columns: 2
                columnSpacing: 12
                rowSpacing: 12

                NutritionSectionTitle {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    title: L10n.nutritionMainNutrients
                    trailing: Label {
                        text: L10n.perServing
                        textFormat: Text.PlainText
                        color: entry.colors.textMuted
                        font.pixelSize: 12
                    }
                }
                Field {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    index: NutritionSheetModel.Calories
                    label: L10n.nutritionCalories
                    unit: "kcal"
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Protein
                    label: L10n.nutritionProtein
                    unit: "g"
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Carbohydrates
                    label: L10n.nutritionCarbs
                    unit: "g"
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Fat
                    label: L10n.nutritionFat
                    unit: "g"
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
                Rectangle {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: entry.colors.hairline
                }
                NutritionSectionTitle {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    title: L10n.nutritionOtherNutrients
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Fiber
                    label: L10n.nutritionFiber
                    unit: "g"
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Sugar
                    label: L10n.nutritionSugar
                    unit: "g"
                }
                Field {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    index: NutritionSheetModel.Sodium
                    label: L10n.nutritionSodium
                    unit: "mg"
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
        }
    }
}
