pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The built-in courses or categories as tiles (the emoji large, the name under it); a tile closes the
// sheet with its id.
Item {
    id: sheet

    // { title, tiles: [{ id, emoji, name }] }.
    required property var prompt

    readonly property Appearance colors: App.appearance

    implicitWidth: 440
    // As high as the tiles need, at most 0.8 of the window's height, where they scroll.
    implicitHeight: Math.min(sheet.Responsive.height * 0.8, column.implicitHeight)

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        Text {
            objectName: "tileSheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.bottomMargin: 8
            text: sheet.prompt.title
            textFormat: Text.PlainText
            color: sheet.colors.text
            font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
            font.weight: Font.Bold
        }
        GridView {
            id: tiles

            objectName: "tiles"
            readonly property int columns: Math.max(3, Math.floor(tiles.width / 110))

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: tiles.contentHeight
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            implicitHeight: tiles.contentHeight
            clip: true
            cellWidth: tiles.width / tiles.columns
            cellHeight: 92
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.prompt.tiles
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: tile

                required property var modelData

                width: tiles.cellWidth
                height: tiles.cellHeight

                ItemDelegate {
                    objectName: "tile"
                    anchors.fill: parent
                    anchors.margins: 4
                    onClicked: tile.Sheet.close(tile.modelData.id)

                    background: Rectangle {
                        radius: 12
                        color: sheet.colors.surfaceHigh
                    }
                    contentItem: Column {
                        spacing: 4

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tile.modelData.emoji
                            textFormat: Text.PlainText
                            font.pixelSize: 28
                        }
                        Text {
                            width: parent.width
                            text: tile.modelData.name
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            color: sheet.colors.text
                            font.pointSize: TextSizes.points(12 * sheet.colors.textScale)
                        }
                    }
                }
            }
        }
    }
}
