import QtQuick
import Brindlewick

// Under a browse grid, the recipes of the cookbook without a course (course mode) or without a
// category: their count, leading to the list of them. The count is the browse screen's watched one, so
// the tile goes away, taking no space, as soon as the last of them gets one.
Item {
    id: tile

    required property string cookbookId
    // LibraryEnums.BrowseMode.
    required property int mode
    required property string label
    required property int count
    property bool wide: tile.Responsive.useExpandedSidebar

    readonly property string countText: L10n.countRecipes(tile.count)
    readonly property string route: LibraryFormat.uncategorizedRoute(tile.cookbookId, tile.mode)

    // The location of the uncategorised recipes; pushed unless a test listens instead.
    signal opened(string location)

    visible: tile.count > 0
    implicitHeight: tile.count > 0 ? (tile.wide ? 12 + wideCard.height : 10 + touchGroup.implicitHeight) : 0

    Rectangle {
        id: wideCard

        objectName: "wideTile"
        y: 12
        width: parent.width
        height: 64
        visible: tile.wide
        radius: 12
        color: wideTap.pressed ? App.appearance.hairline : wideHover.hovered ? App.appearance.hoverFill : App.appearance.surface
        border.color: App.appearance.hairline
        Accessible.role: Accessible.Button
        Accessible.name: tile.label

        Rectangle {
            id: iconBox

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 8
            color: App.appearance.scheme.surfaceContainerHighest

            AppIcon {
                anchors.centerIn: parent
                name: "help_outline"
                size: 20
                color: App.appearance.textSecondary
            }
        }
        Column {
            anchors.left: iconBox.right
            anchors.leftMargin: 16
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: tile.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: App.appearance.text
                font.pointSize: TextSizes.points(14 * App.appearance.textScale)
                font.weight: Font.Bold
            }
            Text {
                objectName: "wideCount"
                width: parent.width
                text: tile.countText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: App.appearance.textSecondary
                font.pointSize: TextSizes.points(12.5 * App.appearance.textScale)
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 20
            color: App.appearance.textMuted
        }
        HoverHandler {
            id: wideHover

            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: wideTap

            onTapped: tile.opened(tile.route)
        }
    }

    TouchGroup {
        id: touchGroup

        objectName: "touchTile"
        y: 10
        width: parent.width
        visible: !tile.wide
        leftInset: 0
        rightInset: 0
        rows: [
            TouchRow {
                icon: "help_outline"
                title: tile.label
                subtitle: tile.countText
                chevron: true
                onClicked: tile.opened(tile.route)
            }
        ]
    }

    onOpened: location => App.router.push(location)
}
