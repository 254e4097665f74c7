import QtQuick
import QtQuick.Layouts
import Brindlewick

// One queue's count on the moderation screen: the count in bold and the label beside it, both in the
// chip's colour, on that colour at 15 %. Without a count (the queues could not be read) only the label
// shows, so that no number claims what is not known.
Rectangle {
    id: chip

    required property string label
    required property int count
    required property color tone
    property bool counted: true

    readonly property Appearance colors: App.appearance

    implicitWidth: row.implicitWidth + 24
    implicitHeight: Math.max(36, row.implicitHeight + 12)
    radius: 8
    color: Qt.rgba(chip.tone.r, chip.tone.g, chip.tone.b, 0.15)

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 6

        Text {
            objectName: "chipCount"
            visible: chip.counted
            text: String(chip.count)
            textFormat: Text.PlainText
            color: chip.tone
            font.pointSize: TextSizes.points(18 * chip.colors.textScale)
            font.bold: true
        }
        Text {
            objectName: "chipLabel"
            text: chip.label
            textFormat: Text.PlainText
            color: chip.tone
            font.pointSize: TextSizes.points(12 * chip.colors.textScale)
        }
    }
}
