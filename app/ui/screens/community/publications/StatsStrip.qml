pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// A publication's figures in one bordered row of three equal cells: its recipes, its saves and its
// rating ("Not rated" alone in a smaller type while nobody has rated it).
Rectangle {
    id: strip

    required property int recipeCount
    required property int downloadCount
    required property real averageRating
    required property int ratingCount

    readonly property Appearance colors: App.appearance
    readonly property color line: Qt.rgba(strip.colors.border.r, strip.colors.border.g, strip.colors.border.b, 0.35)
    readonly property var cells: PublicationFormat.texts.statCells(strip.recipeCount, strip.downloadCount, strip.averageRating, strip.ratingCount)

    objectName: "statsStrip"
    implicitHeight: 58
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: strip.line

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: strip.cells

            delegate: Item {
                id: cell

                required property var modelData
                required property int index

                Layout.fillWidth: true
                Layout.fillHeight: true
                // Equal cells whatever their texts' widths.
                Layout.preferredWidth: 1

                Rectangle {
                    visible: cell.index > 0
                    width: 1
                    height: cell.height
                    color: strip.line
                }
                Column {
                    objectName: "statCell" + cell.index
                    x: 6
                    width: cell.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1

                    Text {
                        objectName: "statValue"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: cell.modelData.small ? strip.colors.textSecondary : strip.colors.text
                        font.pointSize: TextSizes.points((cell.modelData.small ? 13 : 17) * strip.colors.textScale)
                        font.weight: cell.modelData.small ? Font.Normal : Font.DemiBold
                    }
                    Text {
                        objectName: "statCaption"
                        width: parent.width
                        visible: cell.modelData.caption !== ""
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.caption
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: strip.colors.textMuted
                        font.pointSize: TextSizes.points(11 * strip.colors.textScale)
                    }
                }
            }
        }
    }
}
