pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// A miniature screen of the program drawn only from the colours it is given, never from the theme in
// force, so that each tab of the custom theme editor shows its own brightness: a title bar, a recipe
// card, three chips, a row of buttons and a bar of the palette's colours. Nothing in it takes a tap.
Item {
    id: card

    // The palette's roles and what the card makes of them (CustomThemeEditorModel's previews).
    required property themePreviewColors preview

    implicitHeight: frame.implicitHeight
    implicitWidth: 320

    // A pill of the fill colour with the label in the text colour.
    component MockChip: Rectangle {
        id: chip

        required property string label
        required property color textColor

        implicitWidth: chipLabel.implicitWidth + 24
        implicitHeight: chipLabel.implicitHeight + 10
        radius: 20

        Text {
            id: chipLabel

            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            color: chip.textColor
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    BoxShadow {
        objectName: "previewShadow"
        radius: 20
        offsetY: 4
        blur: 16
        color: Qt.rgba(0, 0, 0, card.preview.shadowOpacity)
    }

    Rectangle {
        id: frame

        objectName: "previewFrame"
        anchors.fill: parent
        implicitHeight: column.implicitHeight + 2
        radius: 20
        color: card.preview.background
        border.width: 1
        border.color: Qt.alpha(card.preview.text, 0.08)
        clip: true

        ColumnLayout {
            id: column

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            // Inside the border.
            anchors.margins: 1
            spacing: 0

            // The title bar: its top corners follow the card's (a clip is square), its bottom ones are
            // square.
            Rectangle {
                objectName: "previewTitleBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                color: card.preview.surface
                radius: 19

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 20
                    color: card.preview.surface
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 10

                    AppIcon {
                        name: "menu_book"
                        size: 20
                        color: card.preview.primary
                    }
                    Text {
                        objectName: "previewProductName"
                        Layout.fillWidth: true
                        // The product's name, never translated.
                        text: "Brindlewick"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.preview.text
                        font.pixelSize: 15
                        font.bold: true
                    }
                    AppIcon {
                        name: "search"
                        size: 20
                        color: Qt.alpha(card.preview.text, 0.5)
                    }
                    AppIcon {
                        name: "notifications"
                        size: 20
                        color: Qt.alpha(card.preview.text, 0.5)
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Qt.alpha(card.preview.text, 0.06)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 14
                spacing: 12

                // The recipe card.
                Rectangle {
                    objectName: "previewRecipeCard"
                    Layout.fillWidth: true
                    Layout.preferredHeight: recipeRow.implicitHeight + 20
                    radius: 14
                    color: card.preview.surface
                    border.width: 1
                    border.color: Qt.alpha(card.preview.text, 0.06)

                    RowLayout {
                        id: recipeRow

                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 12

                        Rectangle {
                            Layout.preferredWidth: 56
                            Layout.preferredHeight: 56
                            radius: 10
                            color: card.preview.primaryContainer

                            AppIcon {
                                anchors.centerIn: parent
                                name: "restaurant"
                                size: 26
                                color: card.preview.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4

                            Text {
                                objectName: "previewRecipeTitle"
                                Layout.fillWidth: true
                                text: L10n.themePreviewRecipe
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: card.preview.text
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                AppIcon {
                                    name: "timer"
                                    size: 14
                                    color: Qt.alpha(card.preview.text, 0.5)
                                }
                                Text {
                                    objectName: "previewDuration"
                                    text: L10n.durationMinutes(45)
                                    textFormat: Text.PlainText
                                    color: Qt.alpha(card.preview.text, 0.5)
                                    font.pixelSize: 11
                                }
                                Item {
                                    Layout.preferredWidth: 6
                                }
                                AppIcon {
                                    name: "people"
                                    size: 14
                                    color: Qt.alpha(card.preview.text, 0.5)
                                }
                                Text {
                                    objectName: "previewServings"
                                    Layout.fillWidth: true
                                    text: L10n.countServings(4)
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Qt.alpha(card.preview.text, 0.5)
                                    font.pixelSize: 11
                                }
                            }
                        }
                        AppIcon {
                            name: "favorite"
                            size: 20
                            color: card.preview.accent
                        }
                    }
                }

                // The chips' labels stay in English in every language.
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    MockChip {
                        objectName: "previewChipDinner"
                        label: "Dinner"
                        color: card.preview.primaryContainer
                        textColor: card.preview.primary
                    }
                    MockChip {
                        objectName: "previewChipIndian"
                        label: "Indian"
                        color: card.preview.secondaryContainer
                        textColor: card.preview.secondary
                    }
                    MockChip {
                        objectName: "previewChipSpicy"
                        label: "Spicy"
                        color: card.preview.spicyFill
                        textColor: card.preview.accent
                    }
                }

                // The buttons, none of which does anything.
                RowLayout {
                    id: buttonRow

                    Layout.fillWidth: true
                    spacing: 8

                    Rectangle {
                        objectName: "previewPrimaryButton"
                        // The two blocks share the width the square leaves.
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 40
                        radius: 10
                        color: card.preview.primary

                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 6
                            text: L10n.themePreviewPrimary
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: card.preview.onPrimary
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                    Rectangle {
                        objectName: "previewSecondaryButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 40
                        radius: 10
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.alpha(card.preview.primary, 0.5)

                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 6
                            text: L10n.themePreviewSecondary
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: card.preview.primary
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                    Rectangle {
                        objectName: "previewPlusButton"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: 10
                        color: card.preview.accent

                        AppIcon {
                            objectName: "previewPlusIcon"
                            anchors.centerIn: parent
                            name: "add"
                            size: 22
                            color: card.preview.plusIcon
                        }
                    }
                }

                // The palette's colours by weight.
                Rectangle {
                    id: colorBar

                    objectName: "previewColorBar"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 6
                    radius: 3
                    color: "transparent"

                    readonly property var weights: [3, 2, 2, 2, 1]
                    readonly property var fills: [card.preview.primary, card.preview.secondary, card.preview.accent, card.preview.primaryContainer, card.preview.surface]

                    Row {
                        id: bars

                        anchors.fill: parent

                        Repeater {
                            model: colorBar.weights.length

                            Rectangle {
                                id: barPiece

                                required property int index

                                objectName: "previewColorBar_" + barPiece.index
                                width: colorBar.width * colorBar.weights[barPiece.index] / 10
                                height: colorBar.height
                                color: colorBar.fills[barPiece.index]
                                // The strip's rounded ends.
                                radius: barPiece.index === 0 || barPiece.index === colorBar.weights.length - 1 ? 3 : 0
                            }
                        }
                    }
                }
            }
        }
    }
}
