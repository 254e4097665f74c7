import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One recipe of an assistant's answer: title, counts and taxonomy, expanded to its description,
// times, tags, first ingredients and first steps. With several recipes it has a checkbox, and an
// unticked card is drawn at half opacity.
Rectangle {
    id: card

    required property int index
    required property string title
    required property bool selected
    required property string checkLabel
    required property int ingredientCount
    required property int stepCount
    required property string course
    required property string category
    required property string description
    required property string servings
    required property string prepMinutes
    required property string cookMinutes
    required property var tags
    required property var ingredientLines
    required property int moreIngredients
    required property var stepLines
    required property int moreSteps
    property bool multiple: false
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    signal toggled(int row, bool selected)

    implicitHeight: cardColumn.implicitHeight + 24
    radius: 14
    color: card.colors.scheme.surfaceContainerLow
    border.color: card.colors.scheme.outlineVariant
    opacity: !card.multiple || card.selected ? 1 : 0.5

    Behavior on opacity {
        NumberAnimation {
            duration: 200
        }
    }

    ColumnLayout {
        id: cardColumn

        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TapHandler {
                onTapped: card.expanded = !card.expanded
            }

            CheckBox {
                objectName: "recipeCheck"
                Layout.alignment: Qt.AlignTop
                visible: card.multiple
                checked: card.selected
                Accessible.name: card.checkLabel
                onToggled: card.toggled(card.index, checked)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: card.colors.typography.titleSmall
                    color: card.colors.text
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6

                    AiMetaChip {
                        objectName: "ingredientChip"
                        icon: "egg"
                        text: L10n.ingredientCount(card.ingredientCount)
                    }
                    AiMetaChip {
                        icon: "format_list_numbered"
                        text: L10n.stepCount(card.stepCount)
                    }
                    AiMetaChip {
                        visible: card.course.length > 0
                        icon: "restaurant_menu"
                        text: card.course
                    }
                    AiMetaChip {
                        visible: card.category.length > 0
                        icon: "category"
                        text: card.category
                    }
                }
            }
            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "expand_more"
                size: 22
                color: card.colors.textSecondary
                rotation: card.expanded ? 180 : 0

                Behavior on rotation {
                    NumberAnimation {
                        duration: 200
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "cardBody"
            Layout.fillWidth: true
            visible: card.expanded
            opacity: card.expanded ? 1 : 0
            spacing: 6

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: card.colors.hairline
            }
            Text {
                Layout.fillWidth: true
                visible: card.description.length > 0
                text: card.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.italic: true
                font.pixelSize: card.colors.typography.bodySmall.pixelSize
                color: card.colors.textSecondary
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6

                AiMetaChip {
                    visible: card.servings.length > 0
                    icon: "people"
                    text: L10n.aiServingsLabel(card.servings)
                }
                AiMetaChip {
                    visible: card.prepMinutes.length > 0
                    icon: "timer"
                    text: L10n.aiPrepLabel(card.prepMinutes)
                }
                AiMetaChip {
                    visible: card.cookMinutes.length > 0
                    icon: "local_fire_department"
                    text: L10n.aiCookLabel(card.cookMinutes)
                }
                Repeater {
                    model: card.tags

                    AiMetaChip {
                        id: tagChip

                        required property string modelData

                        icon: "label"
                        text: tagChip.modelData
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: L10n.aiIngredientsCount(card.ingredientCount)
                textFormat: Text.PlainText
                font: card.colors.typography.labelLarge
                color: card.colors.text
            }
            Repeater {
                objectName: "ingredientLines"
                model: card.ingredientLines

                Text {
                    id: ingredientLine

                    required property var modelData

                    Layout.fillWidth: true
                    text: ingredientLine.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: ingredientLine.modelData.heading ? card.colors.typography.labelSmall.pixelSize : card.colors.typography.bodySmall.pixelSize
                    font.bold: ingredientLine.modelData.heading
                    color: ingredientLine.modelData.heading ? card.colors.text : card.colors.textSecondary
                }
            }
            Text {
                objectName: "moreIngredients"
                Layout.fillWidth: true
                visible: card.moreIngredients > 0
                text: L10n.homeAndMore(card.moreIngredients)
                textFormat: Text.PlainText
                font.italic: true
                font.pixelSize: card.colors.typography.bodySmall.pixelSize
                color: card.colors.textMuted
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: L10n.aiStepsCount(card.stepCount)
                textFormat: Text.PlainText
                font: card.colors.typography.labelLarge
                color: card.colors.text
            }
            Repeater {
                model: card.stepLines

                Text {
                    id: stepLine

                    required property string modelData

                    Layout.fillWidth: true
                    text: stepLine.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: card.colors.typography.bodySmall.pixelSize // qmllint disable unqualified
                    color: card.colors.textSecondary // qmllint disable unqualified
                }
            }
            Text {
                objectName: "moreSteps"
                Layout.fillWidth: true
                visible: card.moreSteps > 0
                text: L10n.importMoreSteps(card.moreSteps)
                textFormat: Text.PlainText
                font.italic: true
                font.pixelSize: card.colors.typography.bodySmall.pixelSize
                color: card.colors.textMuted
            }
        }
    }
}
