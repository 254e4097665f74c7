import QtQuick
import QtQuick.Controls
import Brindlewick

// Every community photo: the publication's photo at its public address through the web photo
// provider (the guarded client and its disk cache), cropped to fill the box and decoded at the given
// size. While it loads, a small spinner on a neutral box; with no path (no request is made) or a photo
// that fails, the placeholder: the themed box with an outlined restaurant icon, or the recipe
// placeholder picture and, when that cannot be read, the theme's gradient with a white icon.
Item {
    id: communityImage

    // The publication that holds the photo and the photo's path within it; empty for none.
    property string publicationId
    property string photoPath
    // The size the photo is decoded at; 0 leaves that side to the photo.
    property int decodeWidth: 0
    property int cacheHeight: 0
    // The neutral box with the outlined icon (the cards) rather than the placeholder picture.
    property bool themedPlaceholder: false
    property CommunityWidgetServices services: App.communityWidgets
    // The placeholder picture among the assets.
    property url placeholderAsset: "qrc:/assets/images/recipe_placeholder_normal.png"

    // The address asked for; empty when there is nothing to ask.
    readonly property url source: photo.source
    // The address the publication and path name now. A card a view reuses for another row takes the
    // row's publication and path one after the other: the photo is asked for only once both are in,
    // not for the mix of the new publication and the old path in between.
    readonly property url wantedSource: communityImage.services && communityImage.photoPath !== "" ? communityImage.services.photoSource(communityImage.publicationId, communityImage.photoPath) : ""

    function settleSource() {
        photo.source = communityImage.wantedSource;
    }

    // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
    onWantedSourceChanged: Qt.callLater(communityImage.settleSource) // qmllint disable type
    Component.onCompleted: communityImage.settleSource()
    readonly property bool loading: photo.status === Image.Loading
    readonly property bool showsPhoto: photo.status === Image.Ready
    readonly property bool showsPlaceholder: !communityImage.showsPhoto && !communityImage.loading

    clip: true

    Rectangle {
        anchors.fill: parent
        color: App.appearance.scheme.surfaceContainerHighest
        visible: !communityImage.showsPhoto
    }

    Image {
        id: photo

        objectName: "communityPhoto"
        anchors.fill: parent
        sourceSize.width: communityImage.decodeWidth > 0 ? communityImage.decodeWidth : undefined
        sourceSize.height: communityImage.cacheHeight > 0 ? communityImage.cacheHeight : undefined
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: communityImage.showsPhoto
    }

    BusyIndicator {
        objectName: "communityPhotoSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        running: communityImage.loading
        visible: communityImage.loading
    }

    Rectangle {
        objectName: "communityThemedPlaceholder"
        anchors.fill: parent
        visible: communityImage.showsPlaceholder && communityImage.themedPlaceholder
        color: App.appearance.scheme.surfaceContainerHighest

        AppIcon {
            anchors.centerIn: parent
            name: "restaurant_outlined"
            size: 32
            color: App.appearance.textMuted
        }
    }

    Image {
        id: asset

        objectName: "communityAssetPlaceholder"
        anchors.fill: parent
        // Read only while it stands in, so a photo that shows costs no second picture.
        source: communityImage.showsPlaceholder && !communityImage.themedPlaceholder ? communityImage.placeholderAsset : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: asset.status === Image.Ready
    }

    Rectangle {
        id: gradientBox

        objectName: "communityGradientPlaceholder"
        anchors.fill: parent
        visible: communityImage.showsPlaceholder && !communityImage.themedPlaceholder && asset.status === Image.Error
        color: "transparent"
        clip: true

        // A rectangle's gradient runs only along an axis: a square over the diagonal, turned by 45
        // degrees, runs it from the top left corner to the bottom right one.
        Rectangle {
            id: diagonal

            readonly property real side: Math.ceil(Math.sqrt(gradientBox.width * gradientBox.width + gradientBox.height * gradientBox.height))

            anchors.centerIn: parent
            width: diagonal.side
            height: diagonal.side
            rotation: 45
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: App.appearance.scheme.primaryContainer
                }
                GradientStop {
                    position: 1
                    color: App.appearance.scheme.primary
                }
            }
        }

        AppIcon {
            objectName: "communityGradientIcon"
            anchors.centerIn: parent
            name: "restaurant"
            size: CommunityCardFormat.fallbackIconSize(communityImage.height)
            color: "white"
        }
    }
}
