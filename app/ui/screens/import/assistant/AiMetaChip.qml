import QtQuick
import Brindlewick

// A small rounded tag of an icon and a text on a faint tint, only as wide as its content.
Rectangle {
    id: chip

    required property string icon
    required property string text

    readonly property Appearance colors: App.appearance

    implicitWidth: chipRow.implicitWidth + 12
    implicitHeight: chipRow.implicitHeight + 6
    radius: 8
    color: Qt.rgba(chip.colors.scheme.onSurface.r, chip.colors.scheme.onSurface.g, chip.colors.scheme.onSurface.b, 0.05)

    Row {
        id: chipRow

        anchors.centerIn: parent
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 14
            color: chip.colors.scheme.outline
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            font: chip.colors.typography.labelSmall
            color: chip.colors.textSecondary
        }
    }
}
