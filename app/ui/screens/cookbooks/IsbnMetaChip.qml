import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A small rounded chip with an icon and a text: one fact of the book.
Rectangle {
    id: chip

    required property string icon
    required property string text
    readonly property Appearance colors: App.appearance

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: chip.colors.background
    border.width: 1
    border.color: chip.colors.hairline

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            name: chip.icon
            size: 14
            color: chip.colors.textSecondary
        }
        Label {
            objectName: "chipText"
            text: chip.text
            textFormat: Text.PlainText
            font: chip.colors.typography.labelMedium
            color: chip.colors.text
        }
    }
}
