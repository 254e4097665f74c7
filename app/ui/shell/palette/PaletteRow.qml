import QtQuick
import QtQuick.Layouts
import Brindlewick

// One row of the command palette: icon, label with an optional subtitle under it, and the command's
// shortcut as a key cap. The pointer selects the row it enters; a click runs it.
Rectangle {
    id: row

    required property string icon
    required property string label
    required property string subtitle
    required property string shortcut
    required property bool selected

    signal hovered
    signal clicked


    implicitHeight: row.subtitle === "" ? 38 : 46
    radius: 8
    color: row.selected ? App.appearance.selectedFill : "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12

        AppIcon {
            name: row.icon
            size: 17
            color: row.selected ? App.appearance.primary : App.appearance.textMuted
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                Layout.fillWidth: true
                text: row.label
                textFormat: Text.PlainText
                color: App.appearance.text
                font.pointSize: TextSizes.points(13.5)
                font.weight: row.selected ? Font.DemiBold : Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                textFormat: Text.PlainText
                color: App.appearance.textMuted
                font.pointSize: TextSizes.points(11.5)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Keycap {
            visible: row.shortcut !== ""
            label: row.shortcut
            compact: true
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: row.hovered()
        onClicked: row.clicked()
    }
}
