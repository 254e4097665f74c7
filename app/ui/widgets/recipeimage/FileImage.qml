import QtQuick
import Brindlewick

// A photo by its reference: a local path read as a file, a web address through the guarded web photo
// provider and its disk cache. The photo takes the fill mode (cover by default) and is decoded at
// cacheHeight pixels of height when that is above 0. When it cannot be loaded, the error view shows,
// or without one the broken-image icon at 48.
Item {
    id: fileImage

    // A web address or a local path; empty for none.
    property string reference
    property int fillMode: Image.PreserveAspectCrop
    // The height the photo is decoded at; 0 decodes it at its own size.
    property int cacheHeight: 0
    // Shown when the photo cannot be loaded; null for the broken-image icon.
    property Component errorView: null
    // Whether this view shows the icon or the error view itself when loading fails; a view that stacks
    // its own fallback under the photo turns it off.
    property bool showsErrorView: true

    readonly property int status: image.status
    readonly property bool failed: image.status === Image.Error

    signal loadFailed

    Image {
        id: image

        anchors.fill: parent
        source: PhotoFiles.imageUrl(fileImage.reference)
        fillMode: fileImage.fillMode
        sourceSize.height: fileImage.cacheHeight > 0 ? fileImage.cacheHeight : undefined
        asynchronous: true
        clip: true
        smooth: true
        visible: image.status === Image.Ready
        onStatusChanged: {
            if (image.status === Image.Error)
                fileImage.loadFailed();
        }
    }

    Loader {
        anchors.fill: parent
        active: fileImage.showsErrorView && fileImage.failed && fileImage.errorView !== null
        sourceComponent: fileImage.errorView
    }

    AppIcon {
        anchors.centerIn: parent
        visible: fileImage.showsErrorView && fileImage.failed && fileImage.errorView === null
        name: "broken_image"
        size: 48
        color: App.appearance.textMuted
    }
}
