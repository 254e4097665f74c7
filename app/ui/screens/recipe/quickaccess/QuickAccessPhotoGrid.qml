pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Quick access at the medium view size: square photo tiles, 5 columns from 1200 of available width, 4
// from 900, 3 from 600, else 2, each with the source badge, a heart for a favourite and the title and
// time over a dark gradient. Tiles are made as they scroll into view and decode their photos at 240.
// The model's rows carry recipeId, title, prepTimeMinutes, cookTimeMinutes, imagePath, courseId,
// categoryId, isFavorite and source (LibraryEnums.ItemSource).
GridView {
    id: grid

    readonly property int columns: LibraryFormat.gridColumns(grid.width)
    readonly property real tileSize: Math.max(0, (grid.width - 12 + 4) / grid.columns - 4)
    property ServerImageUrls urls: App.serverImageUrls

    signal recipeOpened(string location)

    leftMargin: 6
    // The last column's 4 pixels of spacing lie inside its cell, so the 6 on the right take 2 more.
    rightMargin: 2
    topMargin: 4
    bottomMargin: 80
    cellWidth: grid.tileSize + 4
    cellHeight: grid.tileSize + 4
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: cell

        required property var model
        required property int index

        readonly property var item: cell.model.modelData !== undefined ? cell.model.modelData : cell.model
        readonly property string timeText: LibraryFormat.cardTime(cell.item.prepTimeMinutes, cell.item.cookTimeMinutes, false)

        width: grid.cellWidth
        height: grid.cellHeight

        Rectangle {
            id: tile

            width: grid.tileSize
            height: grid.tileSize
            radius: 8
            color: App.appearance.scheme.primaryContainer
            clip: true
            Accessible.role: Accessible.Button
            Accessible.name: RecipeCardFormat.displayTitle(cell.item.title ?? "")

            RecipeImage {
                anchors.fill: parent
                reference: cell.item.imagePath ?? ""
                recipeId: cell.item.recipeId ?? ""
                title: cell.item.title ?? ""
                courseId: cell.item.courseId ?? ""
                categoryId: cell.item.categoryId ?? ""
                cacheHeight: 240
                urls: grid.urls
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Math.min(90, parent.height)
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.75)
                    }
                }
            }
            QuickAccessSourceBadge {
                objectName: "sourceBadge"
                x: 6
                y: 6
                source: cell.item.source ?? LibraryEnums.ItemSource.Recent
            }
            Rectangle {
                objectName: "heart"
                anchors.right: parent.right
                anchors.rightMargin: 6
                y: 6
                visible: cell.item.isFavorite ?? false
                width: 18
                height: 18
                radius: 6
                color: Qt.rgba(0, 0, 0, 0.54)

                AppIcon {
                    anchors.centerIn: parent
                    name: "favorite"
                    size: 12
                    color: App.appearance.danger
                }
            }
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                spacing: 2

                QuickAccessTitle {
                    objectName: "title"
                    width: parent.width
                    rawTitle: cell.item.title ?? ""
                    color: "white"
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.45)
                    font.pointSize: TextSizes.points(13)
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "time"
                    width: parent.width
                    visible: cell.timeText !== ""
                    text: cell.timeText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pointSize: TextSizes.points(10)
                }
            }

            TapHandler {
                onTapped: grid.recipeOpened("/recipe/" + cell.item.recipeId)
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    onRecipeOpened: location => App.router.push(location)
}
