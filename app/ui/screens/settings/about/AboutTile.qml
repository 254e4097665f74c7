import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One row of an about group: the icon in the primary colour, the title above the subtitle and a
// chevron; the whole row takes a tap.
AbstractButton {
    id: tile

    required property string glyph
    required property string title
    required property string subtitle

    readonly property Appearance colors: App.appearance

    hoverEnabled: true
    leftPadding: 16
    rightPadding: 12
    topPadding: 12
    bottomPadding: 12
    Accessible.role: Accessible.Link
    Accessible.name: tile.title

    background: Rectangle {
        color: tile.pressed ? tile.colors.hairline : tile.hovered ? tile.colors.hoverFill : "transparent"
    }

    contentItem: RowLayout {
        spacing: 16

        AppIcon {
            name: tile.glyph
            size: 22
            color: tile.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "aboutTileTitle"
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.text
                font.family: tile.colors.typography.bodyLarge.family
                font.pixelSize: tile.colors.typography.bodyLarge.pixelSize
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: tile.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.scheme.outline
                font: tile.colors.typography.bodySmall
            }
        }
        AppIcon {
            name: "chevron_right"
            size: 20
            color: tile.colors.scheme.outline
        }
    }
}
