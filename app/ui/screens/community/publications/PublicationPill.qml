import QtQuick
import Brindlewick

// The pill of a publication card's chips: a 6-pixel dot and an 11-pixel semi-bold label, given the
// chip's texts and colours.
Rectangle {
    id: pill

    // A publicationChip value.
    required property var chip

    implicitWidth: row.implicitWidth + 16
    implicitHeight: Math.max(22, row.implicitHeight + 6)
    radius: pill.height / 2
    color: pill.chip.fill
    border.width: 1
    border.color: pill.chip.border

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: pill.chip.dot
        }
        Text {
            objectName: "pillLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.chip.label
            textFormat: Text.PlainText
            color: pill.chip.labelColor
            font.pointSize: TextSizes.points(11 * App.appearance.textScale)
            font.weight: Font.DemiBold
        }
    }
}
