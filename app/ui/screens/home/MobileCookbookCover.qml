import QtQuick
import Brindlewick

// A cookbook's cover in a box of the caller's size with rounded corners: the cookbook's picture when it
// has one that is on this device and can be read, else the cookbook placeholder; framed by a line of
// the given width and colour.
Rectangle {
    id: cover

    required property string imagePath
    // The height the picture is decoded at.
    property int decodeHeight: 360
    property real frameWidth: 1
    property color frameColor: App.appearance.hairline

    readonly property bool showsCover: CookbookCoverFormat.showsCover(cover.imagePath)

    radius: 8
    color: App.appearance.surface
    clip: true

    Image {
        objectName: "coverPlaceholder"
        anchors.fill: parent
        visible: !cover.showsCover || picture.failed
        source: "qrc:/assets/images/cookbook_placeholder_normal.png"
        sourceSize.height: cover.decodeHeight
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    FileImage {
        id: picture

        objectName: "coverPicture"
        anchors.fill: parent
        visible: cover.showsCover && !picture.failed
        reference: cover.showsCover ? cover.imagePath : ""
        cacheHeight: cover.decodeHeight
        showsErrorView: false
    }
    Rectangle {
        objectName: "coverFrame"
        anchors.fill: parent
        radius: cover.radius
        color: "transparent"
        border.width: cover.frameWidth
        border.color: cover.frameColor
    }
}
