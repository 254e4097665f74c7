pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Meal plan, groceries and convert below the facts: compact outlined buttons that wrap in the wide
// form, three equal buttons across the width otherwise. Convert is marked while a conversion is in
// force.
Item {
    id: bar

    required property bool wide
    required property bool converting

    readonly property Appearance colors: App.appearance
    readonly property var buttons: [{
            "id": "mealPlan",
            "icon": "calendar_month",
            "label": L10n.mealPlanButton
        }, {
            "id": "groceries",
            "icon": "add_shopping_cart",
            "label": L10n.groceriesButton
        }, {
            "id": "convert",
            "icon": "swap_horiz",
            "label": L10n.convertUnitsButton
        }]

    signal mealPlanClicked
    signal groceriesClicked
    signal convertClicked

    function run(id: string) {
        if (id === "mealPlan")
            bar.mealPlanClicked();
        else if (id === "groceries")
            bar.groceriesClicked();
        else
            bar.convertClicked();
    }

    implicitWidth: bar.wide ? wideFlow.implicitWidth : 320
    implicitHeight: bar.wide ? wideFlow.implicitHeight : 46

    Flow {
        id: wideFlow

        visible: bar.wide
        width: bar.width
        spacing: 8

        Repeater {
            model: bar.wide ? bar.buttons : []

            AbstractButton {
                id: wideButton

                required property var modelData

                readonly property bool active: wideButton.modelData.id === "convert" && bar.converting

                objectName: "action_" + wideButton.modelData.id
                implicitHeight: 34
                implicitWidth: wideButton.contentItem.children[0].implicitWidth + 28
                hoverEnabled: true
                onClicked: bar.run(wideButton.modelData.id)
                background: Rectangle {
                    radius: 8
                    color: wideButton.active ? bar.colors.selectedFill : wideButton.hovered ? bar.colors.hoverFill : "transparent"
                    border.width: 1
                    border.color: wideButton.active ? Qt.rgba(bar.colors.primary.r, bar.colors.primary.g, bar.colors.primary.b, 0.5) : Qt.rgba(bar.colors.text.r, bar.colors.text.g, bar.colors.text.b, 0.16)
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: wideButton.modelData.icon
                            size: 17
                            color: bar.colors.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: wideButton.modelData.label
                            textFormat: Text.PlainText
                            color: wideButton.active ? bar.colors.primary : bar.colors.text
                            font.family: bar.colors.typography.labelLarge.family
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    Row {
        id: touchRow

        visible: !bar.wide
        width: bar.width
        spacing: 8

        Repeater {
            model: bar.wide ? [] : bar.buttons

            AbstractButton {
                id: touchButton

                required property var modelData

                readonly property bool active: touchButton.modelData.id === "convert" && bar.converting

                objectName: "action_" + touchButton.modelData.id
                width: (touchRow.width - 16) / 3
                height: 46
                onClicked: bar.run(touchButton.modelData.id)
                background: Rectangle {
                    radius: 12
                    color: touchButton.active ? bar.colors.selectedFill : touchButton.pressed ? bar.colors.hoverFill : "transparent"
                    border.width: 1
                    border.color: touchButton.active ? Qt.rgba(bar.colors.primary.r, bar.colors.primary.g, bar.colors.primary.b, 0.5) : Qt.rgba(bar.colors.text.r, bar.colors.text.g, bar.colors.text.b, 0.14)
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, touchButton.width - 12)
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: touchButton.modelData.icon
                            size: 18
                            color: bar.colors.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, touchButton.width - 12 - 18 - 6)
                            text: touchButton.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: touchButton.active ? bar.colors.primary : bar.colors.text
                            font.family: bar.colors.typography.labelLarge.family
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
