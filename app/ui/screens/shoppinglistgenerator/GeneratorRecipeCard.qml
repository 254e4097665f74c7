pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One resolved recipe on the generator's second step: its ingredients to tick, its scale, and its
// lines that stand for linked recipes further down.
Rectangle {
    id: card

    required property ShoppingListGeneratorViewModel generator
    // The card's fields, as the generator's recipeCards gives them.
    required property var card
    readonly property Appearance colors: App.appearance
    // The generator goes before its cards when it closes.
    readonly property bool columnar: card.generator !== null && card.generator.columnarIngredients

    // Asks the list to show the linked recipe's card.
    signal revealRequested(string recipeId)

    implicitHeight: cardColumn.implicitHeight + 24
    radius: 12
    color: card.colors.surface
    border.color: card.colors.border

    ColumnLayout {
        id: cardColumn

        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            TapHandler {
                onTapped: card.generator.toggleExpanded(card.card.recipeId)
            }
            GeneratorThumbnail {
                title: card.card.title
                reference: card.card.imagePath
                recipeId: card.card.recipeId
                courseId: card.card.courseId
                categoryId: card.card.categoryId
                size: 48
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: card.card.title
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: card.colors.text
                    font.bold: true
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        text: card.card.detail
                        textFormat: Text.PlainText
                        color: card.colors.textMuted
                        font: card.colors.typography.bodySmall
                    }
                    Text {
                        visible: card.card.linked
                        text: card.card.linkedBadge
                        textFormat: Text.PlainText
                        color: card.colors.primary
                        font: card.colors.typography.labelSmall
                    }
                    Text {
                        visible: card.card.servingsBadge.length > 0
                        text: card.card.servingsBadge
                        textFormat: Text.PlainText
                        color: card.colors.primary
                        font: card.colors.typography.labelSmall
                    }
                    Text {
                        visible: card.card.scaleTag.length > 0
                        text: card.card.scaleTag
                        textFormat: Text.PlainText
                        color: card.colors.textSecondary
                        font: card.colors.typography.labelSmall
                    }
                }
            }
            Rectangle {
                implicitWidth: Math.max(28, countText.implicitWidth + 12)
                implicitHeight: 24
                radius: 12
                color: card.card.selectedCount > 0 ? card.colors.primary : card.colors.surfaceHigh

                Text {
                    id: countText

                    anchors.centerIn: parent
                    text: card.card.selectedCount
                    textFormat: Text.PlainText
                    color: card.card.selectedCount > 0 ? card.colors.onPrimary : card.colors.textMuted
                    font: card.colors.typography.labelMedium
                }
            }
            AppIcon {
                name: "expand_more"
                color: card.colors.textMuted
                rotation: card.card.expanded ? 180 : 0

                Behavior on rotation {
                    NumberAnimation {
                        duration: 200
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: card.card.expanded
            spacing: 4

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: card.colors.hairline
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6

                Button {
                    objectName: "selectAll"
                    flat: true
                    text: L10n.all
                    icon.name: "check_box"
                    onClicked: card.generator.selectAll(card.card.recipeId)
                }
                Button {
                    objectName: "selectNone"
                    flat: true
                    text: L10n.none
                    onClicked: card.generator.selectNone(card.card.recipeId)
                }
                Row {
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "straighten"
                        size: 18
                        color: card.colors.textMuted
                    }
                    Repeater {
                        model: card.card.scales

                        delegate: TouchChip {
                            required property var modelData

                            objectName: "scaleChip_" + modelData.value
                            label: modelData.label
                            selected: modelData.selected
                            onClicked: card.generator.setUserScale(card.card.recipeId, modelData.value)
                        }
                    }
                }
            }
            Repeater {
                objectName: "ingredientRows"
                model: card.card.ingredients

                // Placed by hand rather than by a row layout: Qt 6.4's layouts left the tick and the
                // emoji where a text's first, narrower wrap had put them, off their row and over the
                // next one. The tick, the emoji and the pantry tag stand centred on the first line.
                delegate: Item {
                    id: row

                    required property var modelData
                    // The first line's box: the tick, the emoji and one line of text side by side.
                    readonly property real lineBox: Math.max(tick.implicitHeight, emoji.implicitHeight, lineMetrics.height)
                    readonly property real textX: emoji.x + emoji.width + 10
                    readonly property real textWidth: Math.max(0, row.width - row.textX - (pantryTag.visible ? pantryTag.width + 10 : 0))

                    Layout.fillWidth: true
                    implicitHeight: Math.max(row.lineBox, texts.y + texts.height)

                    FontMetrics {
                        id: lineMetrics

                        font: inlineText.font
                    }
                    GeneratorTick {
                        id: tick

                        objectName: "ingredientTick"
                        y: (row.lineBox - tick.height) / 2
                        ticked: row.modelData.selected
                    }
                    // A fixed width, so the quantity column lines up whatever the emoji's width.
                    Text {
                        id: emoji

                        x: tick.width + 10
                        y: (row.lineBox - emoji.height) / 2
                        width: 26
                        horizontalAlignment: Text.AlignHCenter
                        text: row.modelData.emoji
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        opacity: row.modelData.selected ? 1 : 0.4
                    }
                    Item {
                        id: texts

                        x: row.textX
                        y: (row.lineBox - lineMetrics.height) / 2
                        width: row.textWidth
                        height: card.columnar ? Math.max(quantityText.height, nameText.height) : inlineText.height

                        // Columnar: the quantity in a column of its own, the name beside it.
                        Text {
                            id: quantityText

                            objectName: "ingredientQuantity"
                            width: 72
                            visible: card.columnar
                            text: row.modelData.quantity
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.weight: Font.DemiBold
                            color: row.modelData.selected ? card.colors.text : card.colors.textMuted
                        }
                        Text {
                            id: nameText

                            objectName: "ingredientName"
                            x: quantityText.width + 10
                            width: Math.max(0, texts.width - nameText.x)
                            visible: card.columnar
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.strikeout: row.modelData.struck
                            color: row.modelData.selected ? card.colors.text : card.colors.textMuted
                        }
                        // Inline: quantity and name as one text, which wraps under the quantity too.
                        Text {
                            id: inlineText

                            objectName: "ingredientInline"
                            width: texts.width
                            visible: !card.columnar
                            text: row.modelData.inlineText
                            textFormat: Text.StyledText
                            wrapMode: Text.Wrap
                            color: row.modelData.selected ? card.colors.text : card.colors.textMuted
                        }
                    }
                    Rectangle {
                        id: pantryTag

                        x: row.width - pantryTag.width
                        y: (row.lineBox - pantryTag.height) / 2
                        visible: row.modelData.pantry
                        width: pantryText.implicitWidth + 10
                        height: pantryText.implicitHeight + 4
                        radius: 6
                        color: card.colors.selectedFill

                        Text {
                            id: pantryText

                            anchors.centerIn: parent
                            text: L10n.listGenPantryBadge
                            textFormat: Text.PlainText
                            color: card.colors.primary
                            font: card.colors.typography.labelSmall
                        }
                    }
                    TapHandler {
                        onTapped: card.generator.toggleIngredient(card.card.recipeId, row.modelData.id)
                    }
                }
            }
            Repeater {
                model: card.card.linkedLines

                delegate: RowLayout {
                    id: linkedRow

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: 10

                    AppIcon {
                        name: "link"
                        size: 22
                        color: card.colors.primary
                    }
                    ColumnLayout {
                        spacing: 0

                        Text {
                            text: linkedRow.modelData.name
                            textFormat: Text.PlainText
                            font.italic: true
                            color: card.colors.text
                        }
                        Text {
                            text: "↳ " + linkedRow.modelData.seeBelow
                            textFormat: Text.PlainText
                            font.underline: true
                            color: card.colors.primary

                            TapHandler {
                                onTapped: card.revealRequested(linkedRow.modelData.targetId)
                            }
                        }
                    }
                }
            }
        }
    }
}
