pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The generator's first step when lines link several recipes: which of them to include.
ColumnLayout {
    id: step

    required property ShoppingListGeneratorViewModel generator
    readonly property Appearance colors: App.appearance

    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        RowLayout {
            Layout.topMargin: 16
            spacing: 8

            AppIcon {
                name: "call_split"
                color: step.colors.primary
            }
            Text {
                text: L10n.listGenChooseLinked
                textFormat: Text.PlainText
                color: step.colors.text
                font: step.colors.typography.titleLarge
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            text: L10n.listGenChooseLinkedBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: step.colors.textSecondary
        }
    }

    ListView {
        id: list

        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 12
        boundsBehavior: Flickable.StopAtBounds
        // Rows kept across changes, so a tick neither rebuilds the cards nor scrolls back up.
        model: VariantRowsModel {
            values: step.generator.conflicts
        }
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: card

            required property var modelData
            required property int index

            width: step.width
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 12
            color: step.colors.surface
            border.color: step.colors.border

            ColumnLayout {
                id: cardColumn

                x: 12
                y: 12
                width: card.width - 24
                spacing: 8

                RowLayout {
                    spacing: 10

                    Rectangle {
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: 8
                        color: step.colors.selectedFill

                        AppIcon {
                            anchors.centerIn: parent
                            name: "link"
                            size: 18
                            color: step.colors.primary
                        }
                    }
                    ColumnLayout {
                        spacing: 0

                        Text {
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            color: step.colors.text
                            font.bold: true
                        }
                        Text {
                            text: card.modelData.inRecipe
                            textFormat: Text.PlainText
                            color: step.colors.textMuted
                            font: step.colors.typography.bodySmall
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.modelData.linksTo
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: step.colors.textSecondary
                }
                Repeater {
                    model: card.modelData.options

                    delegate: Rectangle {
                        id: option

                        required property var modelData

                        objectName: "conflictOption_" + option.modelData.recipeId
                        Layout.fillWidth: true
                        implicitHeight: 52
                        radius: 10
                        color: option.modelData.chosen ? step.colors.selectedFill : "transparent"

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            spacing: 10

                            GeneratorTick {
                                ticked: option.modelData.chosen
                            }
                            GeneratorThumbnail {
                                title: option.modelData.title
                                reference: option.modelData.imagePath
                                recipeId: option.modelData.recipeId
                                courseId: option.modelData.courseId
                                categoryId: option.modelData.categoryId
                                size: 36
                            }
                            Text {
                                Layout.fillWidth: true
                                text: option.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: step.colors.text
                                font.weight: option.modelData.chosen ? Font.DemiBold : Font.Normal
                            }
                            Rectangle {
                                objectName: "optionTag"
                                visible: option.modelData.tag.length > 0
                                implicitWidth: tagText.implicitWidth + 12
                                implicitHeight: tagText.implicitHeight + 4
                                radius: 6
                                color: step.colors.surfaceHigh

                                Text {
                                    id: tagText

                                    anchors.centerIn: parent
                                    text: option.modelData.tag
                                    textFormat: Text.PlainText
                                    color: step.colors.textSecondary
                                    font: step.colors.typography.labelSmall
                                }
                            }
                        }
                        // Every tap toggles, a quick second one too.
                        TapHandler {
                            cursorShape: Qt.PointingHandCursor
                            onTapped: step.generator.toggleConflictOption(card.index, option.modelData.recipeId)
                        }
                    }
                }
            }
        }
    }
}
