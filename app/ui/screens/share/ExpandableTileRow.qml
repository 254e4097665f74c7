import QtQuick
import QtQuick.Layouts
import Brindlewick

// The header row of the shared recipe tiles: the course emoji, the title on one line and the arrow that
// shows whether the tile is open; a click, Enter or Space opens or closes the tile.
Clickable {
    id: row

    property string emoji
    property int emojiPoints: 20
    property string title
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    signal toggled()

    implicitHeight: 56
    semanticLabel: row.title
    onClicked: row.toggled()

    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: row.highlighted ? row.colors.hoverFill : "transparent"
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            spacing: 12

            Text {
                objectName: "tileEmoji"
                text: row.emoji
                textFormat: Text.PlainText
                font.pointSize: TextSizes.points(row.emojiPoints)
            }
            Text {
                objectName: "tileTitle"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: row.colors.text
            }
            AppIcon {
                name: row.expanded ? "expand_less" : "expand_more"
                size: 24
                color: row.colors.textMuted
            }
        }
    }
}
