pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The cookbook shelf of the desktop home: the first cookbooks by name as 3:4 covers with their names,
// as many as the width holds, 16 apart, under "Cookbooks" with "See all". The selected cookbook is
// framed in the primary colour; a cover rises a little under the pointer. A tap selects the cookbook,
// stores it and opens all recipes. Without cookbooks the shelf takes no space.
Column {
    id: shelf

    required property HomeCookbooksModel cookbooks
    required property HomeScreenModel home
    // The content width W of the home's body.
    required property real contentWidth
    property AppRouter router: App.router

    readonly property int tiles: HomeLayout.shelfTileCount(shelf.contentWidth)
    readonly property real tileWidth: HomeLayout.shelfTileWidth(shelf.contentWidth)

    visible: shelf.cookbooks.count > 0
    width: shelf.contentWidth

    HomeSectionTitle {
        objectName: "shelfTitle"
        width: shelf.width
        text: L10n.navCookbooks
        hasAction: true
        onActionTriggered: shelf.router.guardedGo("/cookbooks")
    }
    Flow {
        objectName: "shelfTiles"
        width: shelf.width
        spacing: 16

        Repeater {
            model: shelf.cookbooks

            HomeShelfTile {
                id: tile

                required property int index

                objectName: "homeShelfTile"
                visible: tile.index < shelf.tiles
                width: shelf.tileWidth
                onClicked: {
                    shelf.home.selectCookbook(tile.cookbookId);
                    shelf.router.guardedGo("/recipes");
                }
            }
        }
    }
}
