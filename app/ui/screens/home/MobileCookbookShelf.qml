pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The narrow home's cookbook shelf: "Cookbooks" with "See all" over a sideways row of 3:4 covers with
// their names, the selected cookbook framed in the primary colour, then a tile that starts a new
// cookbook; nothing at all without a cookbook. A cover selects its cookbook, stores it and opens all
// recipes.
Column {
    id: shelf

    required property HomeScreenModel home
    required property real inset
    required property real coverWidth
    property AppRouter router: App.router

    readonly property real coverHeight: 4 * shelf.coverWidth / 3
    readonly property Appearance colors: App.appearance

    visible: shelf.home.cookbooks.count > 0

    MobileSectionTitle {
        objectName: "shelfTitle"
        width: parent.width
        sideInset: shelf.inset
        text: L10n.navCookbooks
        onActionTriggered: shelf.router.push("/cookbooks")
    }

    Flickable {
        id: tiles

        objectName: "shelfTiles"
        width: parent.width
        height: shelf.coverHeight + 8 + 22
        contentWidth: tileRow.width + 2 * shelf.inset
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tileRow

            x: shelf.inset
            spacing: 12

            Repeater {
                model: shelf.home.cookbooks

                Clickable {
                    id: tile

                    required property string cookbookId
                    required property string name
                    required property string imagePath
                    required property bool selected

                    objectName: "shelfTile"
                    width: shelf.coverWidth
                    height: tiles.height
                    hoverEnabled: false
                    semanticLabel: tile.name
                    onClicked: {
                        shelf.home.selectCookbook(tile.cookbookId);
                        shelf.router.push("/recipes");
                    }

                    contentItem: tileContent

                    Item {
                        id: tileContent

                        MobileCookbookCover {
                            objectName: "shelfCover"
                            width: shelf.coverWidth
                            height: shelf.coverHeight
                            radius: 12
                            imagePath: tile.imagePath
                            frameWidth: tile.selected ? 2 : 1
                            frameColor: tile.selected ? shelf.colors.primary : shelf.colors.hairline
                        }

                        Text {
                            objectName: "shelfName"
                            y: shelf.coverHeight + 8
                            width: parent.width
                            text: tile.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: shelf.colors.text
                            font.pointSize: TextSizes.points(13.5 * shelf.colors.textScale)
                            font.weight: tile.selected ? Font.DemiBold : Font.Normal
                            Accessible.ignored: true
                        }
                    }
                }
            }

            Clickable {
                id: newTile

                objectName: "shelfNewCookbook"
                width: shelf.coverWidth
                height: tiles.height
                hoverEnabled: false
                semanticLabel: L10n.cookbookNew
                onClicked: NewCookbookChoosers.showNewCookbookChooser(newTile.Responsive, shelf.router)

                contentItem: newTileContent

                Item {
                    id: newTileContent

                    Rectangle {
                        width: shelf.coverWidth
                        height: shelf.coverHeight
                        radius: 12
                        color: Qt.rgba(shelf.colors.text.r, shelf.colors.text.g, shelf.colors.text.b, 0.03)
                        border.width: 1
                        border.color: shelf.colors.hairline

                        AppIcon {
                            anchors.centerIn: parent
                            name: "add"
                            size: 28
                            color: shelf.colors.textSecondary
                        }
                    }

                    Text {
                        y: shelf.coverHeight + 8
                        width: parent.width
                        text: L10n.cookbookNew
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: shelf.colors.textSecondary
                        font.pointSize: TextSizes.points(13.5 * shelf.colors.textScale)
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
