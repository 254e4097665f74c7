import QtQuick
import QtQuick.Controls
import Brindlewick

// The bottom bar of a narrow full-window recipe screen: the servings stepper, whose label opens the
// scale sheet, and the button that starts cooking mode at the scale shown.
Rectangle {
    id: bar

    property RecipeScreenView view: null
    // The window's insets the bar keeps clear of.
    property real leftInset: 0
    property real rightInset: 0
    property real bottomInset: 0

    readonly property RecipeScreenLists lists: bar.view ? bar.view.lists : null
    readonly property Appearance colors: App.appearance

    // The label was tapped: the screen opens its scale sheet.
    signal scaleSheetRequested

    objectName: "recipeCookBar"
    implicitHeight: 48 + 24 + bar.bottomInset
    color: bar.colors.background

    Rectangle {
        width: bar.width
        height: 1
        color: bar.colors.hairline
    }

    Row {
        x: 16 + bar.leftInset
        y: 12
        width: bar.width - 32 - bar.leftInset - bar.rightInset
        height: 48
        spacing: 12

        Rectangle {
            id: stepper

            width: minus.width + label.width + plus.width
            height: 48
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: bar.colors.border

            Row {
                anchors.fill: parent

                ToolbarIconButton {
                    id: minus

                    objectName: "cookBarMinus"
                    anchors.verticalCenter: parent.verticalCenter
                    boxSize: 44
                    iconSize: 22
                    icon: "remove"
                    tooltip: L10n.scaleRecipe
                    enabled: bar.lists !== null && bar.lists.canStepDown
                    onClicked: bar.lists.stepServings(-1)
                }
                TextMetrics {
                    id: labelMetrics

                    text: bar.lists ? bar.lists.cookBarLabel : ""
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                AbstractButton {
                    id: label

                    objectName: "cookBarLabel"
                    width: Math.max(56, Math.min(120, labelMetrics.advanceWidth + 12))
                    height: 48
                    onClicked: bar.scaleSheetRequested()
                    contentItem: Column {
                        topPadding: 5

                        Text {
                            objectName: "cookBarLabelText"
                            width: label.width
                            horizontalAlignment: Text.AlignHCenter
                            text: bar.lists ? bar.lists.cookBarLabel : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: bar.lists && bar.lists.scaled ? bar.colors.primary : bar.colors.text
                        }
                        Text {
                            width: label.width
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.recipeFieldServings.toLowerCase()
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            color: bar.colors.textMuted
                        }
                    }
                }
                ToolbarIconButton {
                    id: plus

                    objectName: "cookBarPlus"
                    anchors.verticalCenter: parent.verticalCenter
                    boxSize: 44
                    iconSize: 22
                    icon: "add"
                    tooltip: L10n.scaleRecipe
                    enabled: bar.lists !== null
                    onClicked: bar.lists.stepServings(1)
                }
            }
        }
        Button {
            id: start

            objectName: "startCookingButton"
            width: parent.width - stepper.width - 12
            height: 48
            text: L10n.startCooking
            onClicked: bar.lists.startCooking()
            background: Rectangle {
                radius: 24
                color: bar.colors.primary
                opacity: start.pressed ? 0.85 : 1
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "local_fire_department"
                        size: 20
                        color: bar.colors.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.startCooking
                        textFormat: Text.PlainText
                        font: bar.colors.typography.labelLarge
                        color: bar.colors.onPrimary
                    }
                }
            }
        }
    }
}
