pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The recipe share sheet, the body of an adaptive sheet: "Share Recipe" with a close button, the
// recipe's title on one line, and the five ways out as round buttons in a row that scrolls sideways
// when the window is narrow. Each takes its anchor from the sheet before the sheet closes.
Item {
    id: body

    required property RecipeShareSheets services
    // { recipeId, title }.
    required property var recipe

    readonly property Appearance colors: App.appearance
    readonly property RecipeShareSheetModel model: sheetModel

    objectName: "recipeShareSheet"
    implicitWidth: 480
    implicitHeight: content.implicitHeight + 24

    RecipeShareSheetModel {
        id: sheetModel

        services: body.services
        recipe: body.recipe
        onCloseRequested: body.Sheet.close(true)
    }

    ColumnLayout {
        id: content

        x: 20
        width: body.width - 40
        spacing: 12

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 12
            spacing: 10

            AppIcon {
                name: "share"
                size: 24
                color: body.colors.primary
            }
            Text {
                objectName: "recipeShareHeading"
                Layout.fillWidth: true
                text: sheetModel.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.text
                font.family: body.colors.typography.titleLarge.family
                font.pixelSize: body.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
            }
            ToolbarIconButton {
                objectName: "closeRecipeShare"
                icon: "close"
                tooltip: L10n.actionCancel
                boxSize: 36
                iconSize: 22
                onClicked: body.Sheet.close()
            }
        }
        Text {
            objectName: "recipeShareTitle"
            Layout.fillWidth: true
            text: sheetModel.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: body.colors.textSecondary
            font: body.colors.typography.bodyMedium
        }
        Flickable {
            id: optionRow

            Layout.fillWidth: true
            Layout.preferredHeight: options.implicitHeight
            Layout.bottomMargin: 8
            contentWidth: options.implicitWidth
            contentHeight: options.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentWidth > width

            Row {
                id: options

                // Each option takes an equal slot, so all five fit a narrow window's width; only below
                // the circles' own width does the row scroll.
                readonly property real slot: Math.max(60, Math.min(82, optionRow.width / Math.max(1, sheetModel.options.length)))

                x: Math.max(0, (optionRow.width - implicitWidth) / 2)
                spacing: 0

                Repeater {
                    model: sheetModel.options

                    delegate: Clickable {
                        id: option

                        required property var modelData

                        objectName: "recipeShareOption_" + option.modelData.name
                        width: options.slot
                        height: circle.height + 6 + label.implicitHeight
                        semanticLabel: option.modelData.label
                        onClicked: sheetModel.choose(option.modelData.option, ShareAnchor.of(body))

                        Rectangle {
                            id: circle

                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 56
                            height: 56
                            radius: 28
                            color: option.highlighted ? Qt.darker(body.colors.scheme.primaryContainer, 1.06) : body.colors.scheme.primaryContainer

                            AppIcon {
                                anchors.centerIn: parent
                                name: option.modelData.icon
                                size: 26
                                color: body.colors.scheme.onPrimaryContainer
                            }
                        }
                        Text {
                            id: label

                            anchors.top: circle.bottom
                            anchors.topMargin: 6
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 6
                            text: option.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: body.colors.text
                            font: body.colors.typography.bodySmall
                        }
                    }
                }
            }
        }
    }
}
