import QtQuick
import Brindlewick

// A cookbook's square cover picture with corners rounded by 0.24 of its side: the cover decoded at three
// times the side, or the cookbook placeholder when the cookbook has none, its file is not on this
// device or it cannot be read. The corners are painted in the colour behind the thumbnail.
Item {
    id: thumb

    // The cookbook's image path or web address; empty for none.
    required property string imagePath
    property real size: 40
    // What lies behind the thumbnail, for its rounded corners.
    property color backdrop: App.appearance.background

    readonly property bool showsCover: CookbookCoverFormat.showsCover(thumb.imagePath)
    readonly property int decodeHeight: CookbookCoverFormat.decodeHeight(thumb.size)
    readonly property real radius: CookbookCoverFormat.radius(thumb.size)

    width: thumb.size
    height: thumb.size

    Image {
        objectName: "coverPlaceholder"
        anchors.fill: parent
        visible: !thumb.showsCover || cover.failed
        source: "qrc:/assets/images/cookbook_placeholder_normal.png"
        sourceSize.height: thumb.decodeHeight
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    FileImage {
        id: cover

        objectName: "cover"
        anchors.fill: parent
        visible: thumb.showsCover
        reference: thumb.showsCover ? thumb.imagePath : ""
        cacheHeight: thumb.decodeHeight
        showsErrorView: false
    }

    CornerMask {
        radius: thumb.radius
        color: thumb.backdrop
    }
}
