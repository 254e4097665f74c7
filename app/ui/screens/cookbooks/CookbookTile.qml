pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// One cookbook of the grid: the cover at three wide for four high (or the cookbook placeholder), the
// update badge, the members' avatars (more than one), the check mark of the selected cookbook and the
// menu button over it; the name and the recipe count under it. The menu button shows only while the
// tile is hovered on the desktop, always (and larger) on touch layouts. A right click on the desktop
// and a long press on touch layouts ask for the menu, too.
Item {
    id: tile

    required property string cookbookId
    required property string name
    required property string imagePath
    required property bool selected
    required property bool hasUpdate
    required property string recipeCountText
    required property var members
    property bool touch: false

    readonly property Appearance colors: App.appearance
    readonly property bool hovered: hover.hovered
    readonly property Item menuButton: menuButton
    readonly property bool showsCover: CookbookCoverFormat.showsCover(tile.imagePath)

    signal tapped
    // The menu opens at the point, in window coordinates: from the menu button, a right click
    // (desktop) or a long press (touch).
    signal menuRequested(point windowPoint)
    signal contextMenuRequested(point windowPoint)
    signal longPressed(point windowPoint)
    signal membersRequested

    // The tile's rectangle in window coordinates, where a sheet about it points.
    function windowRect() {
        const origin = tile.mapToItem(null, 0, 0);
        return Qt.rect(origin.x, origin.y, tile.width, tile.height);
    }

    implicitHeight: cover.height + 8 + nameLabel.implicitHeight + 2 + countLabel.implicitHeight

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: taps

        onTapped: tile.tapped()
        onLongPressed: {
            if (tile.touch)
                tile.longPressed(tile.mapToItem(null, taps.point.position.x, taps.point.position.y));
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: !tile.touch
        onTapped: (eventPoint, button) => tile.contextMenuRequested(tile.mapToItem(null, eventPoint.position.x, eventPoint.position.y))
    }

    Rectangle {
        id: shadow

        x: cover.x
        y: cover.y + (tile.hovered ? 4 : 2)
        width: cover.width
        height: cover.height
        radius: cover.radius
        color: Qt.rgba(0, 0, 0, tile.hovered ? 0.16 : 0.08)

        Behavior on y {
            NumberAnimation {
                duration: 120
            }
        }
    }

    Rectangle {
        id: cover

        objectName: "tileCover"
        y: tile.hovered ? -3 : 0
        width: tile.width
        height: Math.round(tile.width / 0.75)
        radius: 14
        color: tile.colors.surface
        clip: true

        Behavior on y {
            NumberAnimation {
                duration: 120
            }
        }

        Image {
            objectName: "tilePlaceholder"
            anchors.fill: parent
            visible: !tile.showsCover || picture.failed
            source: "qrc:/assets/images/cookbook_placeholder_normal.png"
            sourceSize.height: 440
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        FileImage {
            id: picture

            objectName: "tilePicture"
            anchors.fill: parent
            visible: tile.showsCover && !picture.failed
            reference: tile.showsCover ? tile.imagePath : ""
            cacheHeight: 440
            showsErrorView: false
        }

        CookbookUpdateBadge {
            objectName: "tileUpdateBadge"
            visible: tile.hasUpdate
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            width: Math.min(implicitWidth, cover.width - 16)
        }

        AvatarStack {
            objectName: "tileAvatars"
            visible: tile.members.length > 1
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 8
            members: tile.members
            ringColor: "white"
            restFill: Qt.rgba(0, 0, 0, 0.6)
            restTextColor: "white"

            TapHandler {
                onTapped: tile.membersRequested()
            }
        }

        Rectangle {
            objectName: "tileCheck"
            visible: tile.selected
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 8
            width: 26
            height: 26
            radius: 13
            color: tile.colors.primary

            AppIcon {
                anchors.centerIn: parent
                name: "check"
                size: 16
                color: tile.colors.onPrimary
            }
        }

        AbstractButton {
            id: menuButton

            objectName: "tileMenuButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 6
            width: tile.touch ? 36 : 30
            height: width
            opacity: tile.touch || tile.hovered || menuButton.hovered ? 1 : 0
            hoverEnabled: true
            Accessible.name: L10n.moreLabel
            AppToolTip {
                objectName: "toolTip"
                text: L10n.moreLabel
                delay: 500
                visible: menuButton.hovered
            }
            onClicked: tile.menuRequested(menuButton.mapToItem(null, 0, menuButton.height + 4))

            Behavior on opacity {
                NumberAnimation {
                    duration: 120
                }
            }

            background: Rectangle {
                radius: width / 2
                color: tile.colors.background
            }
            contentItem: AppIcon {
                name: "more_horiz"
                size: tile.touch ? 20 : 18
                color: tile.colors.text
            }
        }

        // The frame is drawn over the picture.
        Rectangle {
            objectName: "tileFrame"
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: tile.selected ? 2 : 1
            border.color: tile.selected ? tile.colors.primary : tile.colors.hairline
        }
    }

    Label {
        id: nameLabel

        objectName: "tileName"
        anchors.top: cover.bottom
        anchors.topMargin: 8
        width: tile.width
        text: tile.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: tile.colors.typography.titleSmall
        color: tile.colors.text
    }
    Label {
        id: countLabel

        objectName: "tileCount"
        anchors.top: nameLabel.bottom
        anchors.topMargin: 2
        width: tile.width
        visible: tile.recipeCountText !== ""
        text: tile.recipeCountText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: tile.colors.typography.bodySmall
        color: tile.colors.textSecondary
    }
}
