pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The ingredient edit dialog's body, shown as an adaptive sheet 0.75 of the window high: the row it
// corrects, and two tabs, the food search ("Search USDA") and typed values ("Enter Manually"). A tap on
// a food or "Apply Manual Values" answers through the model, which closes the sheet; the cross, Esc or a
// press outside answer nothing.
Item {
    id: dialog

    required property IngredientEditDialogModel model

    readonly property Appearance colors: App.appearance

    implicitWidth: 480
    implicitHeight: Math.round(dialog.Responsive.height * 0.75)
    Material.accent: dialog.colors.primary

    Connections {
        target: dialog.model

        function onAnswered() {
            dialog.Sheet.close();
        }

        function onWarning(message: string) {
            App.snackbar.warning(message);
        }
    }

    // However the sheet closes, a dialog that has not answered answers nothing.
    Component.onDestruction: {
        if (dialog.model)
            dialog.model.cancel();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: L10n.nutritionEditIngredient
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: dialog.colors.text
                    font: dialog.colors.typography.titleLarge
                }
                Text {
                    objectName: "editDialogRowText"
                    Layout.fillWidth: true
                    text: dialog.model.rowText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: dialog.colors.textMuted
                    font: dialog.colors.typography.bodyMedium
                }
            }
            ToolButton {
                objectName: "editDialogClose"
                Layout.alignment: Qt.AlignTop
                Accessible.name: L10n.closeTooltip
                onClicked: dialog.model.cancel()

                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: dialog.colors.textSecondary
                }
            }
        }
        TabBar {
            id: tabs

            objectName: "editDialogTabs"
            Layout.fillWidth: true
            Layout.topMargin: 8
            background: Rectangle {
                color: "transparent"

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: dialog.colors.hairline
                }
            }

            Repeater {
                model: [L10n.nutritionSearchUsda, L10n.nutritionEnterManually]

                TabButton {
                    id: tabButton

                    required property string modelData
                    required property int index

                    objectName: "editDialogTab_" + tabButton.index
                    text: tabButton.modelData
                    contentItem: Label {
                        text: tabButton.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        font.pixelSize: 13
                        color: tabButton.checked ? dialog.colors.primary : dialog.colors.textSecondary
                    }
                }
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            currentIndex: tabs.currentIndex

            // The food search.
            ColumnLayout {
                spacing: 8

                FoodSearchField {
                    Layout.fillWidth: true
                    model: dialog.model
                }
                Text {
                    objectName: "foodResultsCount"
                    Layout.fillWidth: true
                    visible: dialog.model.results.count > 0
                    text: dialog.model.countText
                    textFormat: Text.PlainText
                    color: dialog.colors.textMuted
                    font: dialog.colors.typography.bodySmall
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Text {
                        objectName: "foodResultsEmpty"
                        anchors.centerIn: parent
                        width: parent.width
                        visible: dialog.model.results.count === 0
                        text: dialog.model.emptyText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: dialog.colors.textMuted
                        font: dialog.colors.typography.bodyMedium
                    }
                    ListView {
                        id: results

                        objectName: "foodResults"
                        anchors.fill: parent
                        visible: dialog.model.results.count > 0
                        clip: true
                        spacing: 8
                        boundsBehavior: Flickable.StopAtBounds
                        model: dialog.model.results
                        ScrollBar.vertical: ScrollBar {}

                        delegate: ItemDelegate {
                            id: food

                            required property int index
                            required property string description
                            required property string category
                            required property string calorieLine

                            objectName: "foodResult_" + food.index
                            width: results.width
                            padding: 12
                            onClicked: dialog.model.pickFood(food.index)

                            background: Rectangle {
                                radius: 12
                                color: food.hovered ? dialog.colors.hoverFill : dialog.colors.surface
                                border.width: 1
                                border.color: dialog.colors.hairline
                            }
                            contentItem: RowLayout {
                                spacing: 8

                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2

                                    Text {
                                        Layout.fillWidth: true
                                        text: food.description
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: dialog.colors.text
                                        font: dialog.colors.typography.bodyMedium
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: food.category !== ""
                                        text: food.category
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: dialog.colors.textMuted
                                        font: dialog.colors.typography.bodySmall
                                    }
                                    Text {
                                        objectName: "foodCalorieLine"
                                        Layout.fillWidth: true
                                        visible: food.calorieLine !== ""
                                        text: food.calorieLine
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: dialog.colors.primary
                                        font: dialog.colors.typography.bodySmall
                                    }
                                }
                                AppIcon {
                                    name: "chevron_right"
                                    size: 20
                                    color: dialog.colors.textMuted
                                }
                            }
                        }
                    }
                }
            }

            // The typed values, scrolling above the button that applies them.
            ColumnLayout {
                spacing: 8

                Flickable {
                    id: manual

                    objectName: "manualEntry"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: manual.width
                    contentHeight: manualColumn.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: manualColumn

                        width: manual.width
                        spacing: 8

                        NutritionNote {
                            Layout.fillWidth: true
                            icon: "info_outline"
                            iconColor: dialog.colors.primary
                            color: Qt.rgba(dialog.colors.primary.r, dialog.colors.primary.g, dialog.colors.primary.b, 0.08)
                            text: L10n.nutritionManualIngredientHint
                        }
                        Repeater {
                            model: dialog.model.fields

                            RowLayout {
                                id: fieldRow

                                required property var modelData
                                required property int index

                                Layout.fillWidth: true
                                spacing: 12

                                Text {
                                    Layout.fillWidth: true
                                    text: fieldRow.modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: dialog.colors.text
                                    font: dialog.colors.typography.bodyMedium
                                }
                                TextField {
                                    id: field

                                    objectName: "manualField_" + fieldRow.modelData.key
                                    Layout.preferredWidth: 150
                                    implicitHeight: 40
                                    topPadding: 8
                                    bottomPadding: 8
                                    leftPadding: 12
                                    rightPadding: unit.implicitWidth + 20
                                    text: dialog.model.fieldTexts[fieldRow.index]
                                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                                    horizontalAlignment: TextInput.AlignRight
                                    color: dialog.colors.text
                                    selectByMouse: true
                                    Accessible.name: fieldRow.modelData.label
                                    onTextEdited: dialog.model.setFieldText(fieldRow.index, field.text)

                                    background: Rectangle {
                                        radius: 8
                                        color: "transparent"
                                        border.width: field.activeFocus ? 1.5 : 1
                                        border.color: field.activeFocus ? dialog.colors.primary : dialog.colors.border
                                    }

                                    Text {
                                        id: unit

                                        anchors.right: parent.right
                                        anchors.rightMargin: 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: fieldRow.modelData.unit
                                        textFormat: Text.PlainText
                                        color: dialog.colors.textMuted
                                        font: dialog.colors.typography.bodySmall
                                    }
                                }
                            }
                        }
                    }
                }
                Button {
                    objectName: "applyManualButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: L10n.nutritionApplyManual
                    onClicked: dialog.model.applyManual()
                }
            }
        }
    }
}
