import QtQuick
import Brindlewick

// One cookbook on the desktop home's shelf: its cover at three wide for four high (the placeholder
// without one, or when the file is missing or unreadable), framed 2 pixels in the primary colour when
// it is the selected cookbook, else by a hairline, rising 2 pixels under the pointer; the name below on
// one line.
Clickable {
    id: tile

    required property string cookbookId
    required property string name
    required property string imagePath
    required property bool selected

    readonly property bool showsCover: CookbookCoverFormat.showsCover(tile.imagePath)
    readonly property Appearance colors: App.appearance

    semanticLabel: tile.name
    implicitHeight: cover.height + 8 + nameText.implicitHeight

    // A child of the tile rather than its content item, so that its parts can be named.
    Item {
        anchors.fill: parent

        Rectangle {
            id: cover

            objectName: "shelfCover"
            y: tile.hovered ? -2 : 0
            width: tile.width
            height: tile.width / 0.75
            radius: 10
            color: tile.colors.surface
            clip: true

            Behavior on y {
                NumberAnimation {
                    duration: 120
                }
            }

            Image {
                objectName: "shelfPlaceholder"
                anchors.fill: parent
                visible: !tile.showsCover || picture.failed
                source: "qrc:/assets/images/cookbook_placeholder_normal.png"
                sourceSize.height: 360
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            FileImage {
                id: picture

                objectName: "shelfPicture"
                anchors.fill: parent
                visible: tile.showsCover && !picture.failed
                reference: tile.showsCover ? tile.imagePath : ""
                cacheHeight: 360
                showsErrorView: false
            }
            // The frame, over the picture.
            Rectangle {
                objectName: "shelfFrame"
                anchors.fill: parent
                radius: cover.radius
                color: "transparent"
                border.width: tile.selected ? 2 : 1
                border.color: tile.selected ? tile.colors.primary : tile.colors.hairline
            }
        }
        Text {
            id: nameText

            objectName: "shelfName"
            y: tile.width / 0.75 + 8
            width: tile.width
            text: tile.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: tile.colors.text
            font.weight: tile.selected ? Font.DemiBold : Font.Medium
            font.pointSize: TextSizes.points(13 * tile.colors.textScale)
        }
    }
}
