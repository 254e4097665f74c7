import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One tag of the tag sheet: a square in its colour, its icon, its name and a check box; a tap on the
// row or the box flips it.
ItemDelegate {
    id: row

    // { id, name, color, icon, checked }.
    required property var entry

    readonly property Appearance colors: App.appearance

    signal toggled

    objectName: "tagRow_" + row.entry.id
    leftPadding: 12
    rightPadding: 4
    onClicked: row.toggled()
    background: Rectangle {
        radius: 12
        color: row.hovered ? row.colors.hoverFill : "transparent"
    }
    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            radius: 6
            color: row.entry.color
        }
        Label {
            visible: row.entry.icon.length > 0
            text: row.entry.icon
            textFormat: Text.PlainText
            font.pixelSize: 20
        }
        Label {
            Layout.fillWidth: true
            text: row.entry.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.colors.text
        }
        CheckBox {
            objectName: "tagCheck"
            checked: row.entry.checked
            onClicked: row.toggled()
        }
    }
}
