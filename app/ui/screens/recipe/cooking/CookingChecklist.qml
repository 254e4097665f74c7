pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Every ingredient row of the recipe, headings too, as a checklist at most 700 wide: a tap ticks a row
// or takes the tick away; a ticked row is struck through and muted.
Item {
    id: checklistView

    required property CookingChecklistModel checklist
    property real fontScale: 1

    readonly property Appearance colors: App.appearance

    ListView {
        id: list

        objectName: "checklistList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(700, parent.width - 32)
        height: parent.height
        topMargin: 8
        // Room below the last row for the floating voice button of narrow windows.
        bottomMargin: 88
        spacing: 4
        clip: true
        model: checklistView.checklist

        delegate: ItemDelegate {
            id: row

            required property string rowId
            required property string label
            required property bool heading
            required property bool ticked

            objectName: "checklistRow"
            width: list.width
            focusPolicy: Qt.NoFocus
            opacity: row.ticked ? 0.5 : 1
            Accessible.role: row.heading ? Accessible.Heading : Accessible.CheckBox
            Accessible.name: row.label
            Accessible.checkable: !row.heading
            Accessible.checked: row.ticked
            onClicked: checklistView.checklist.toggle(row.rowId)

            contentItem: Row {
                spacing: 12

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.ticked ? "check_circle" : "radio_button_unchecked"
                    size: 24
                    color: row.ticked ? checklistView.colors.primary : checklistView.colors.textMuted
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 24 - 12 - row.leftPadding - row.rightPadding
                    text: row.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.strikeout: row.ticked
                    font.bold: row.heading
                    color: row.ticked ? checklistView.colors.textMuted : checklistView.colors.text
                    font.pointSize: TextSizes.points(18 * checklistView.fontScale)
                }
            }
        }
    }
}
