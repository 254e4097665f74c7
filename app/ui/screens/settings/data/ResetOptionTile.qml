import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One choice of the reset dialog: the icon, the title over its description and a chevron, all in the
// tile's colour, inside a rounded box with a faint border of that colour; the whole tile is one tap.
AbstractButton {
    id: tile

    required property string iconName
    required property string title
    required property string description
    property color tint: App.appearance.error

    readonly property Appearance colors: App.appearance

    hoverEnabled: true
    padding: 12
    Accessible.name: tile.title

    background: Rectangle {
        radius: 12
        color: tile.hovered ? tile.colors.hoverFill : "transparent"
        border.width: 1
        border.color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.3)
    }

    contentItem: RowLayout {
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.iconName
            size: 24
            color: tile.tint
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.tint
                font.weight: Font.DemiBold
                font.pointSize: TextSizes.points(15 * tile.colors.textScale)
            }
            Text {
                Layout.fillWidth: true
                text: tile.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.colors.textSecondary
                font.pointSize: TextSizes.points(13 * tile.colors.textScale)
            }
        }
        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right"
            size: 20
            color: tile.tint
        }
    }
}
