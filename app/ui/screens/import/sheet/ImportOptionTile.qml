import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One of the sheet's other ways in: an icon on a tinted square over its label, 92 wide.
AbstractButton {
    id: tile

    required property string iconName
    required property string label
    required property color accent

    readonly property Appearance colors: App.appearance

    width: 92
    implicitHeight: column.implicitHeight + 16
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.label

    background: Rectangle {
        radius: 14
        color: tile.hovered ? Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.08) : "transparent"
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 8
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 56
            implicitHeight: 56
            radius: 16
            color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 26
                color: tile.accent
            }
        }
        // Two lines where one does not hold the label, as "テキストを貼り付け" in a 92-wide tile.
        Label {
            objectName: "tileLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: tile.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: tile.colors.typography.labelLarge
            color: tile.colors.text
        }
    }
}
