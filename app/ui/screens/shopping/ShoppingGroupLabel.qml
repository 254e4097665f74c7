pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The caption over one group of the list: the label in upper case, then the count when given, and a
// trailing control at the right end (the row is then 32 high).
Item {
    id: groupLabel

    required property string label
    property int count: -1
    default property alias trailing: trailingRow.data
    // Whether the trailing control is shown.
    property bool hasTrailing: false
    readonly property Appearance colors: App.appearance

    implicitHeight: 20 + 8 + Math.max(groupLabel.hasTrailing ? 32 : 0, labelRow.implicitHeight)

    RowLayout {
        id: labelRow

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: groupLabel.hasTrailing ? 8 : 20
        anchors.bottomMargin: 8
        height: groupLabel.hasTrailing ? 32 : implicitHeight
        spacing: 8

        Text {
            objectName: "groupLabel"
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
            visible: groupLabel.count >= 0
            count: Math.max(0, groupLabel.count)
        }
        Item {
            Layout.fillWidth: true
            visible: groupLabel.count >= 0
        }
        Row {
            id: trailingRow

            visible: groupLabel.hasTrailing
            spacing: 4
        }
    }
}
