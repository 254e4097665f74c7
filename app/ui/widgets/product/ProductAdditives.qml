pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The additives card's content: the title with the number found, the caution and moderate counts as
// chips, then each additive with a dot in its level's colour (faint for one the table does not know),
// its name and what it is, divided by thin indented lines.
ColumnLayout {
    id: additives

    required property ProductSheetView view

    readonly property Appearance colors: App.appearance

    spacing: 12

    NutritionSectionTitle {
        Layout.fillWidth: true
        title: L10n.barcodeAdditives
        icon: "science"
        trailing: Text {
            objectName: "additivesFound"
            text: additives.view.additivesFound
            textFormat: Text.PlainText
            color: additives.colors.textMuted
            font.pixelSize: additives.colors.typography.bodySmall.pixelSize
            font.weight: Font.DemiBold
        }
    }

    Flow {
        objectName: "additiveChips"
        Layout.fillWidth: true
        visible: additives.view.additiveChips.length > 0
        spacing: 8

        Repeater {
            model: additives.view.additiveChips

            Rectangle {
                id: countChip

                required property var modelData

                objectName: "additiveChip"
                width: countText.implicitWidth + 2 * 12
                height: countText.implicitHeight + 2 * 5
                radius: countChip.height / 2
                color: Qt.rgba(countChip.modelData.color.r, countChip.modelData.color.g, countChip.modelData.color.b, 0.12)
                border.width: 1
                border.color: Qt.rgba(countChip.modelData.color.r, countChip.modelData.color.g, countChip.modelData.color.b, 0.30)

                Text {
                    id: countText

                    objectName: "additiveChipText"
                    anchors.centerIn: parent
                    text: countChip.modelData.text
                    textFormat: Text.PlainText
                    color: countChip.modelData.color
                    font.pixelSize: additives.colors.typography.bodySmall.pixelSize
                    font.weight: Font.Bold
                }
            }
        }
    }

    ColumnLayout {
        objectName: "additiveItems"
        Layout.fillWidth: true
        spacing: 0

        Repeater {
            model: additives.view.additives

            ColumnLayout {
                id: item

                required property var modelData
                required property int index

                objectName: "additiveItem"
                Layout.fillWidth: true
                spacing: 0

                Rectangle {
                    visible: item.index > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    implicitHeight: 1
                    color: additives.colors.hairline
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    spacing: 10

                    Rectangle {
                        objectName: "additiveDot"
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 5
                        implicitWidth: 10
                        implicitHeight: 10
                        radius: 5
                        color: item.modelData.known ? item.modelData.dotColor : Qt.rgba(additives.colors.text.r, additives.colors.text.g, additives.colors.text.b, 0.3)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "additiveName"
                            Layout.fillWidth: true
                            text: item.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: additives.colors.text
                            font.pixelSize: additives.colors.typography.bodyMedium.pixelSize
                            font.weight: Font.Bold
                        }
                        Text {
                            objectName: "additiveDescription"
                            Layout.fillWidth: true
                            text: item.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: additives.colors.textMuted
                            font.pixelSize: additives.colors.typography.bodySmall.pixelSize
                        }
                    }
                }
            }
        }
    }
}
