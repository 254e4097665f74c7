import QtQuick
import QtQuick.Controls
import Brindlewick

// One sort chip: selected when its key is the current one. On wide windows a pill whose selection
// fades over 180 ms, on narrower ones a TouchChip; any tap chooses its key, also the current one.
Item {
    id: chip

    required property string label
    required property string sortKey
    required property string currentKey
    property bool wide: false

    readonly property bool selected: chip.sortKey === chip.currentKey
    readonly property Appearance colors: App.appearance

    signal chosen(string key)

    implicitWidth: chip.wide ? pill.implicitWidth : touch.implicitWidth
    implicitHeight: chip.wide ? pill.implicitHeight : touch.implicitHeight

    AbstractButton {
        id: pill

        objectName: "sortPill_" + chip.sortKey
        visible: chip.wide
        anchors.fill: parent
        implicitWidth: pill.contentItem.implicitWidth + 28
        implicitHeight: 34
        Accessible.name: chip.label
        onClicked: chip.chosen(chip.sortKey)

        background: Rectangle {
            radius: 20
            color: chip.selected ? chip.colors.primary : chip.colors.surface
            border.width: 1
            border.color: chip.selected ? chip.colors.primary : chip.colors.hairline

            Behavior on color {
                ColorAnimation {
                    duration: 180
                }
            }
        }
        contentItem: Text {
            text: chip.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // 12.5 logical pixels, which pixelSize cannot hold.
            font.pointSize: 9.375
            font.weight: chip.selected ? Font.Bold : Font.Medium
            color: chip.selected ? chip.colors.onPrimary : chip.colors.textSecondary
        }
    }

    TouchChip {
        id: touch

        objectName: "sortChip_" + chip.sortKey
        visible: !chip.wide
        anchors.fill: parent
        label: chip.label
        selected: chip.selected
        onClicked: chip.chosen(chip.sortKey)
    }
}
