pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The caption over one group of the list: the label in upper case, then the count when given, and a
// trailing control at the right end (the row is then 32 high). With trailingWraps, trailing controls
// that would cut the label short go to a line of their own under it, at the end.
Item {
    id: groupLabel

    required property string label
    property int count: -1
    default property alias trailing: trailingRow.data
    // Whether the trailing control is shown.
    property bool hasTrailing: false
    // Whether the trailing controls may leave the label's line when the label would not fit beside them.
    property bool trailingWraps: false
    // Whether the trailing controls are on the line under the label.
    readonly property bool trailingBelow: groupLabel.hasTrailing && groupLabel.trailingWraps
        && caption.implicitWidth + (groupLabel.count >= 0 ? labelRow.columnSpacing + rowCount.implicitWidth : 0) + labelRow.columnSpacing
        + trailingRow.implicitWidth > groupLabel.width - labelRow.anchors.leftMargin - labelRow.anchors.rightMargin
    readonly property Appearance colors: App.appearance

    implicitHeight: 20 + 8 + (groupLabel.trailingBelow ? labelRow.implicitHeight : Math.max(groupLabel.hasTrailing ? 32 : 0, labelRow.implicitHeight))

    GridLayout {
        id: labelRow

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: groupLabel.hasTrailing ? 8 : 20
        anchors.bottomMargin: 8
        height: groupLabel.hasTrailing && !groupLabel.trailingBelow ? 32 : implicitHeight
        columnSpacing: 8
        rowSpacing: 4

        Text {
            id: caption

            objectName: "groupLabel"
            Layout.row: 0
            Layout.column: 0
            Layout.fillWidth: groupLabel.count < 0
            Layout.maximumWidth: labelRow.width - 60
            text: groupLabel.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: groupLabel.colors.textSecondary
            font.bold: true
            font.letterSpacing: 0.8
            font.pointSize: TextSizes.points(11 * groupLabel.colors.textScale)
        }
        RowCount {
            id: rowCount

            Layout.row: 0
            Layout.column: 1
            visible: groupLabel.count >= 0
            count: Math.max(0, groupLabel.count)
        }
        Item {
            Layout.row: 0
            Layout.column: 2
            Layout.fillWidth: true
            visible: groupLabel.count >= 0
        }
        // Under the label the line is 32 high too, the controls centred on it as beside the label.
        RowLayout {
            id: trailingRow

            Layout.row: groupLabel.trailingBelow ? 1 : 0
            Layout.column: groupLabel.trailingBelow ? 0 : 3
            Layout.columnSpan: groupLabel.trailingBelow ? 3 : 1
            Layout.alignment: groupLabel.trailingBelow ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignVCenter
            Layout.preferredHeight: groupLabel.trailingBelow ? 32 : -1
            visible: groupLabel.hasTrailing
            spacing: 4
        }
    }
}
