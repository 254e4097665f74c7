pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The publication's tags as rounded chips in a wrapping row: a built-in tag by its emoji and name,
// any other as it is (the labels come worked out from C++).
Flow {
    id: chips

    required property var labels

    readonly property Appearance colors: App.appearance

    objectName: "detailTagChips"
    spacing: 6

    Repeater {
        model: chips.labels

        Rectangle {
            id: chip

            required property string modelData

            objectName: "tagChip"
            implicitWidth: chipLabel.implicitWidth + 20
            implicitHeight: chipLabel.implicitHeight + 10
            radius: chip.implicitHeight / 2
            color: Qt.rgba(chips.colors.scheme.primaryContainer.r, chips.colors.scheme.primaryContainer.g, chips.colors.scheme.primaryContainer.b, 0.5)

            Label {
                id: chipLabel

                anchors.centerIn: parent
                text: chip.modelData
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: chips.colors.scheme.onPrimaryContainer
            }
        }
    }
}
