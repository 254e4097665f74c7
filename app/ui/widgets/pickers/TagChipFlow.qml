pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brindlewick

// The chosen tags as chips in their colours, each with its icon, its name and a close mark that asks
// for its removal.
Flow {
    id: flow

    // Each { id, name, color, icon }.
    required property var chips

    signal removeRequested(string id)

    objectName: "tagChips"
    spacing: 8

    Repeater {
        model: flow.chips

        delegate: Rectangle {
            id: chip

            required property var modelData

            objectName: "tagChip_" + chip.modelData.id
            width: chipRow.implicitWidth + 20
            height: 32
            radius: 16
            color: Qt.alpha(chip.modelData.color, 0.15)
            border.width: 1
            border.color: Qt.alpha(chip.modelData.color, 0.5)

            Row {
                id: chipRow

                anchors.centerIn: parent
                spacing: 4

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: chip.modelData.icon.length > 0
                    text: chip.modelData.icon
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                }
                Label {
                    objectName: "tagChipName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.name
                    textFormat: Text.PlainText
                    font.weight: Font.Medium
                    color: chip.modelData.color
                }
                AppIcon {
                    objectName: "tagChipRemove"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "close"
                    size: 18
                    color: chip.modelData.color

                    TapHandler {
                        onTapped: flow.removeRequested(chip.modelData.id)
                    }
                }
            }
        }
    }
}
