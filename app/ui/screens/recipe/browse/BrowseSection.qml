pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// One section of the browse screen: its header, the grid of its entries (each { id, name, emoji,
// count, route }) at the height of its rows, and the tile of the recipes without its kind. Wide tiles
// are at most 240 wide at 1.8 times their height with 12 between them; narrower ones at most 250 wide
// and 60 high with 10 between them. The tile of the recipes without its kind opens its list itself.
Column {
    id: section

    required property string title
    required property string icon
    required property var entries
    required property string cookbookId
    // LibraryEnums.BrowseMode of the entries.
    required property int mode
    required property string uncategorizedLabel
    // The number of the cookbook's recipes without the entries' kind.
    required property int uncategorizedCount
    property bool wide: false

    readonly property real gap: section.wide ? 12 : 10
    readonly property real maxTile: section.wide ? 240 : 250
    readonly property int columns: Math.max(1, Math.ceil((section.width + section.gap) / (section.maxTile + section.gap)))
    readonly property real tileWidth: Math.max(0, (section.width - (section.columns - 1) * section.gap) / section.columns)
    readonly property real tileHeight: section.wide ? section.tileWidth / 1.8 : 60

    signal opened(string location)

    spacing: 10

    BrowseSectionHeader {
        width: section.width
        title: section.title
        icon: section.icon
        wide: section.wide
    }

    Grid {
        objectName: "grid"
        columns: section.columns
        spacing: section.gap

        Repeater {
            model: section.entries

            delegate: BrowseCard {
                required property var modelData

                objectName: "browseCard"
                width: section.tileWidth
                height: section.tileHeight
                emoji: modelData.emoji
                name: modelData.name
                count: modelData.count
                wide: section.wide
                onTapped: section.opened(modelData.route)
            }
        }
    }

    UncategorizedTile {
        objectName: "uncategorizedTile"
        width: section.width
        cookbookId: section.cookbookId
        mode: section.mode
        label: section.uncategorizedLabel
        count: section.uncategorizedCount
        wide: section.wide
    }
}
