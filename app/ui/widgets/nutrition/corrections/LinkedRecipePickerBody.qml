pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// What the linked-recipe picker shows, top to bottom: the header with the row's name, the count of
// linked recipes, one option per recipe, the preview of the chosen one at the scale, the scale chips,
// and "Open <title>" for a chosen recipe without nutrition. The body scrolls; the sheet around it is
// dragged to its size.
Flickable {
    id: body

    required property LinkedRecipePickerModel model

    readonly property Appearance colors: App.appearance
    readonly property CustomScaleDialog customScaleDialog: customScale

    objectName: "linkedRecipePicker"
    implicitWidth: 480
    contentWidth: body.width
    contentHeight: column.implicitHeight + 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Material.accent: body.colors.primary
    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: body.model

        function onCustomScaleRequested() {
            customScale.open();
        }
    }

    ColumnLayout {
        id: column

        x: 16
        width: body.width - 32
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 12
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: Qt.rgba(body.colors.primary.r, body.colors.primary.g, body.colors.primary.b, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: "link"
                    size: 22
                    color: body.colors.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: L10n.nutriSheetLinkedRecipe
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: body.colors.text
                    font: body.colors.typography.titleMedium
                }
                Text {
                    objectName: "pickerIngredientName"
                    Layout.fillWidth: true
                    text: body.model.ingredientName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: body.colors.textMuted
                    font: body.colors.typography.bodySmall
                }
            }
            ToolButton {
                objectName: "pickerClose"
                Accessible.name: L10n.closeTooltip
                onClicked: body.model.cancel()

                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: body.colors.textSecondary
                }
            }
        }
        Text {
            objectName: "pickerCount"
            Layout.fillWidth: true
            Layout.topMargin: 12
            visible: body.model.countText !== ""
            text: body.model.countText
            textFormat: Text.PlainText
            color: body.colors.textMuted
            font: body.colors.typography.bodySmall
        }
        Repeater {
            model: body.model.options

            AbstractButton {
                id: option

                required property int index
                required property string recipeId
                required property string title
                required property string imagePath
                required property string courseId
                required property string categoryId
                required property string servings
                required property bool hasNutrition
                required property string calorieLine
                required property bool selected

                readonly property color fill: option.selected ? Qt.tint(body.colors.surface, Qt.rgba(body.colors.primary.r, body.colors.primary.g, body.colors.primary.b, 0.08)) : body.colors.surface

                objectName: "pickerOption_" + option.index
                Layout.fillWidth: true
                Layout.topMargin: 8
                padding: 10
                Accessible.name: option.title
                Accessible.selected: option.selected
                onClicked: body.model.select(option.index)

                background: Rectangle {
                    radius: 12
                    color: option.fill
                    border.width: option.selected ? 2 : 1
                    border.color: option.selected ? body.colors.primary : body.colors.hairline
                }
                contentItem: RowLayout {
                    spacing: 12

                    Item {
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52

                        RecipeImage {
                            anchors.fill: parent
                            reference: option.imagePath
                            recipeId: option.recipeId
                            title: option.title
                            courseId: option.courseId
                            categoryId: option.categoryId
                            cacheHeight: 156
                        }
                        CornerMask {
                            radius: 10
                            color: option.fill
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: option.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: body.colors.text
                            font: body.colors.typography.bodyMedium
                        }
                        RowLayout {
                            visible: option.servings !== ""
                            spacing: 4

                            AppIcon {
                                name: "restaurant"
                                size: 13
                                color: body.colors.textMuted
                            }
                            Text {
                                Layout.fillWidth: true
                                text: option.servings
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: body.colors.textMuted
                                font: body.colors.typography.bodySmall
                            }
                        }
                        RowLayout {
                            spacing: 4

                            AppIcon {
                                visible: option.hasNutrition
                                name: "local_fire_department"
                                size: 13
                                color: body.colors.primary
                            }
                            Text {
                                objectName: "pickerOptionCalories"
                                Layout.fillWidth: true
                                text: option.calorieLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: option.hasNutrition ? body.colors.textSecondary : body.colors.error
                                font: body.colors.typography.bodySmall
                            }
                        }
                    }
                    AppIcon {
                        objectName: "pickerOptionCheck"
                        visible: option.selected
                        name: "check_circle"
                        size: 22
                        color: body.colors.primary
                    }
                }
            }
        }

        // The preview of the chosen recipe at the scale.
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: preview.implicitHeight + 24
            radius: 12
            color: Qt.rgba(body.colors.primary.r, body.colors.primary.g, body.colors.primary.b, 0.06)
            border.width: 1
            border.color: Qt.rgba(body.colors.primary.r, body.colors.primary.g, body.colors.primary.b, 0.2)

            ColumnLayout {
                id: preview

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                NutritionSectionTitle {
                    objectName: "pickerPreviewTitle"
                    Layout.fillWidth: true
                    icon: "local_fire_department"
                    title: body.model.previewTitle
                    trailing: body.model.scaleBadge !== "" ? badge : null

                    Rectangle {
                        id: badge

                        objectName: "pickerScaleBadge"
                        visible: body.model.scaleBadge !== ""
                        implicitWidth: badgeText.implicitWidth + 16
                        implicitHeight: badgeText.implicitHeight + 6
                        radius: height / 2
                        color: body.colors.primary

                        Text {
                            id: badgeText

                            anchors.centerIn: parent
                            text: body.model.scaleBadge
                            textFormat: Text.PlainText
                            color: body.colors.onPrimary
                            font: body.colors.typography.labelSmall
                        }
                    }
                }
                Repeater {
                    model: body.model.previewRows

                    RowLayout {
                        id: previewRow

                        required property var modelData

                        objectName: "pickerPreview_" + previewRow.modelData.key
                        Layout.fillWidth: true
                        spacing: 8

                        Text {
                            Layout.fillWidth: true
                            text: previewRow.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: body.colors.textSecondary
                            font: body.colors.typography.bodyMedium
                        }
                        Text {
                            objectName: "pickerPreviewValue"
                            text: previewRow.modelData.value + " " + previewRow.modelData.unit
                            textFormat: Text.PlainText
                            color: body.colors.text
                            font.family: body.colors.typography.bodyMedium.family
                            font.pixelSize: body.colors.typography.bodyMedium.pixelSize
                            font.weight: Font.DemiBold
                        }
                    }
                }
                Text {
                    objectName: "pickerNoData"
                    Layout.fillWidth: true
                    visible: !body.model.hasPreview
                    text: L10n.nutriSheetNoDataOpenRecipe
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: body.colors.error
                    font: body.colors.typography.bodySmall
                }
            }
        }

        NutritionSectionTitle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            title: L10n.nutriSheetRecipeScale
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 2
            text: L10n.nutriSheetRecipeScaleHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.colors.textMuted
            font: body.colors.typography.bodySmall
        }
        Flow {
            objectName: "pickerScaleChips"
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8

            Repeater {
                model: body.model.chips

                TouchChip {
                    id: chip

                    required property var modelData
                    required property int index

                    objectName: "scaleChip_" + chip.index
                    label: chip.modelData.label
                    selected: chip.modelData.selected
                    onClicked: body.model.tapChip(chip.index)
                }
            }
        }
        Button {
            objectName: "pickerOpenRecipe"
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: body.model.showsOpenButton
            flat: true
            text: body.model.openLabel
            onClicked: body.model.openRecipe()

            background: Rectangle {
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: body.colors.primary
            }
            contentItem: RowLayout {
                spacing: 6

                Item {
                    Layout.fillWidth: true
                }
                AppIcon {
                    name: "open_in_new"
                    size: 18
                    color: body.colors.primary
                }
                Text {
                    Layout.maximumWidth: column.width - 80
                    text: body.model.openLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: body.colors.primary
                    font: body.colors.typography.labelLarge
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    CustomScaleDialog {
        id: customScale

        model: body.model
    }
}
