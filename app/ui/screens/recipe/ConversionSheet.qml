pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The conversion sheet's body: metric to imperial, imperial to metric (the one in force marked), and
// a reset while either applies. Choosing closes the sheet with the choice: 1 or 2 for an entry, 0 for
// the reset.
Item {
    id: body

    // 0 as written, 1 imperial shown as metric, 2 metric shown as imperial.
    property int conversion: RecipeSheets.view ? RecipeSheets.view.conversion : 0

    readonly property Appearance colors: App.appearance
    readonly property color markTone: body.colors.scheme.tertiary.a > 0 ? body.colors.scheme.tertiary : body.colors.secondary

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column

        x: 20
        y: 20
        width: body.width - 40
        spacing: 0

        SheetHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            bottomGap: 20
        }
        Text {
            width: parent.width
            text: L10n.convertUnitsTitle
            textFormat: Text.PlainText
            color: body.colors.text
            font.family: body.colors.typography.titleLarge.family
            font.pixelSize: body.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }
        Item {
            width: 1
            height: 16
        }
        Repeater {
            model: [{
                    "value": 2,
                    "icon": "straighten",
                    "title": L10n.convertMetricToImperial,
                    "detail": L10n.convertMetricToImperialDesc
                }, {
                    "value": 1,
                    "icon": "square_foot",
                    "title": L10n.convertImperialToMetric,
                    "detail": L10n.convertImperialToMetricDesc
                }]

            ItemDelegate {
                id: option

                required property var modelData

                readonly property bool inForce: body.conversion === option.modelData.value

                objectName: option.modelData.value === 2 ? "toImperialEntry" : "toMetricEntry"
                width: column.width
                height: 64
                onClicked: option.Sheet.close(option.modelData.value)
                contentItem: Item {
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        spacing: 16

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: option.modelData.icon
                            size: 24
                            color: option.inForce ? body.markTone : body.colors.textSecondary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 24 - 16 - (option.inForce ? 40 : 0)

                            Text {
                                width: parent.width
                                text: option.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: body.colors.text
                                font: body.colors.typography.bodyLarge
                            }
                            Text {
                                width: parent.width
                                text: option.modelData.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: body.colors.textMuted
                                font: body.colors.typography.bodySmall
                            }
                        }
                        AppIcon {
                            objectName: "inForceMark"
                            visible: option.inForce
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check_circle"
                            size: 24
                            color: body.markTone
                        }
                    }
                }
            }
        }
        Item {
            visible: body.conversion !== 0
            width: 1
            height: 8
        }
        Button {
            id: reset

            objectName: "resetConversion"
            visible: body.conversion !== 0
            flat: true
            text: L10n.convertResetToOriginal
            onClicked: reset.Sheet.close(0)
        }
        Item {
            width: 1
            height: 16
        }
    }
}
