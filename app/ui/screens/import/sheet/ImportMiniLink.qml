import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A small link of the sheet: an icon and a label in the primary colour.
AbstractButton {
    id: link

    required property string iconName
    required property string label

    readonly property Appearance colors: App.appearance

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 36
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: link.label

    background: Rectangle {
        radius: 18
        color: link.hovered ? link.colors.hoverFill : "transparent"
    }

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            name: link.iconName
            size: 18
            color: link.colors.primary
        }
        Label {
            text: link.label
            textFormat: Text.PlainText
            font: link.colors.typography.labelLarge
            color: link.colors.primary
        }
    }
}
