import QtQuick
import QtQuick.Controls
import Brindlewick

// The large server photo of the recipe screen: asks for its address each time it is made, shows a
// progress indicator meanwhile and the broken-image icon without an address or when the photo fails;
// a tap on the photo opens it full screen with the hero tag.
Item {
    id: serverImage

    required property string serverPath
    required property string heroTag
    property ServerImageUrls urls: App.serverImageUrls

    ServerImageState {
        id: state

        urls: serverImage.urls
        serverPath: serverImage.serverPath
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: state.loading
        visible: state.loading
    }

    FileImage {
        id: photo

        anchors.fill: parent
        visible: !state.loading && state.address !== ""
        reference: state.address

        TapHandler {
            enabled: photo.status === Image.Ready
            onTapped: ImageViewers.showFullScreenImage(serverImage, serverImage.heroTag, PhotoFiles.imageUrl(state.address))
        }
    }

    AppIcon {
        anchors.centerIn: parent
        visible: !state.loading && state.address === ""
        name: "broken_image"
        size: 48
        color: App.appearance.textMuted
    }
}
