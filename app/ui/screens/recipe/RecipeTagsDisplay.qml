pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The recipe's tags as coloured pills that wrap, 6 apart; nothing until the first answer arrives or
// when the recipe has none. The tags are asked for when the display is made and on refresh().
Flow {
    id: display

    required property string recipeId
    property RecipeScreenServices services: App.recipeScreens

    readonly property Appearance colors: App.appearance
    readonly property RecipeTagsModel tags: tagsModel

    function refresh() {
        tagsModel.refresh();
    }

    spacing: 6
    visible: tagsModel.tags.length > 0

    RecipeTagsModel {
        id: tagsModel

        services: display.services
        recipeId: display.recipeId
    }

    Repeater {
        model: tagsModel.tags

        Rectangle {
            id: chip

            required property var modelData

            readonly property color tone: chip.modelData.color ?? display.colors.primary

            objectName: "tagChip"
            width: Math.min(display.width, (chip.modelData.icon.length > 0 ? 18 : 0) + nameText.implicitWidth + 20)
            height: 28
            radius: 14
            color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, 0.12 * chip.tone.a)
            border.width: 1
            border.color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, 0.25 * chip.tone.a)

            Row {
                id: chipRow

                anchors.verticalCenter: parent.verticalCenter
                x: 10
                width: chip.width - 20
                spacing: 4

                AppIcon {
                    objectName: "tagIcon"
                    visible: chip.modelData.icon.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: chip.modelData.icon
                    size: 14
                    color: chip.tone
                }
                Text {
                    id: nameText

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(nameText.implicitWidth, chipRow.width - (chip.modelData.icon.length > 0 ? 18 : 0))
                    text: chip.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: chip.tone
                    font: display.colors.typography.labelMedium
                }
            }
        }
    }
}
