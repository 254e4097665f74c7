import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The recipes an assistant's answer holds, as cards to expand and, when there are several, to untick.
// The button closes the sheet with the chosen positions; any other way of closing it gives nothing.
Item {
    id: body

    required property AiPreviewRecipes recipes
    property color amber: "#E8A860"

    readonly property Appearance colors: App.appearance

    implicitWidth: 560
    implicitHeight: Math.max(320, (body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : body.Responsive.height) * 0.75)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 12
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "auto_awesome"
                size: 26
                color: body.amber
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "recipesFound"
                    Layout.fillWidth: true
                    text: L10n.aiRecipesFound(body.recipes.count)
                    textFormat: Text.PlainText
                    font: body.colors.typography.titleLarge
                    color: body.colors.text
                }
                Text {
                    objectName: "selectionLine"
                    Layout.fillWidth: true
                    visible: body.recipes.multiple
                    text: body.recipes.selectionLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: body.colors.typography.bodySmall
                    color: body.colors.textSecondary
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        ListView {
            id: cards

            objectName: "previewCards"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            topMargin: 12
            bottomMargin: 12
            model: body.recipes
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {}

            delegate: AiRecipePreviewCard {
                width: cards.width - 32 // qmllint disable unqualified
                x: 16
                multiple: body.recipes.multiple // qmllint disable unqualified
                onToggled: (row, selected) => body.recipes.setSelected(row, selected) // qmllint disable unqualified
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        Button {
            id: importButton

            objectName: "sheetImportButton"
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: 52
            enabled: body.recipes.canImport
            text: body.recipes.buttonText
            onClicked: body.Sheet.close(body.recipes.chosenPositions())

            background: Rectangle {
                radius: 12
                color: importButton.enabled ? body.amber : body.colors.scheme.surfaceContainer
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "add"
                        size: 20
                        color: importButton.enabled ? "#3A2A10" : body.colors.textMuted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: importButton.text
                        textFormat: Text.PlainText
                        font: body.colors.typography.titleSmall
                        color: importButton.enabled ? "#3A2A10" : body.colors.textMuted
                    }
                }
            }
        }
    }
}
