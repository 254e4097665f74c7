import QtQuick
import QtQuick.Controls
import Brindlewick

// One cell of the selection bar's narrow form: the icon over its one-line label, in the error colour
// when the action deletes.
AbstractButton {
    id: cell

    required property string iconName
    required property string label
    property bool destructive: false

    readonly property Appearance colors: App.appearance

    height: 56
    padding: 4
    Accessible.role: Accessible.Button
    Accessible.name: cell.label

    background: Rectangle {
        radius: 10
        color: cell.pressed ? cell.colors.hairline : (cell.hovered ? cell.colors.hoverFill : "transparent")
    }

    contentItem: Column {
        spacing: 3

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: cell.iconName
            size: 21
            color: cell.destructive ? cell.colors.error : cell.colors.text
        }

        Text {
            objectName: "cellLabel"
            width: parent.width
            text: cell.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: cell.destructive ? cell.colors.error : cell.colors.textSecondary
            font.pointSize: TextSizes.points(11.5 * cell.colors.textScale)
            font.weight: Font.Medium
        }
    }
}
