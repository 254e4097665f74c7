import QtQuick
import Brindlewick

// The photo frame of the community cards: the photo at a fixed aspect ratio with rounded corners,
// an optional darkening gradient and the overlays given as children, placed by their own anchors.
Item {
    id: media

    property string publicationId
    property string photoPath
    // Width over height.
    property real aspectRatio: 1.5
    property real radius: 12
    // Rounds only the top corners (the cookbook card's frame).
    property bool topCornersOnly: false
    property bool darkening: true
    property int decodeWidth: 1200
    property CommunityWidgetServices services: App.communityWidgets
    // The photo's image address once it shows, for the frosted backdrops over it: by then the photo is
    // in the disk cache, so their blurred copy asks the backend nothing more.
    readonly property url photoSource: image.showsPhoto ? image.source : ""
    readonly property Item photoFrame: image
    default property alias overlays: overlayLayer.data

    implicitHeight: media.width / media.aspectRatio

    // Software rendering draws no masks: the corners are cut by a clipped, taller rounded frame.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            id: rounded

            width: parent.width
            height: parent.height + (media.topCornersOnly ? media.radius : 0)
            radius: media.radius
            clip: true
            color: "transparent"

            CommunityImage {
                id: image

                width: media.width
                height: media.height
                publicationId: media.publicationId
                photoPath: media.photoPath
                decodeWidth: media.decodeWidth
                themedPlaceholder: true
                services: media.services
            }

            Rectangle {
                width: media.width
                height: media.height
                visible: media.darkening
                gradient: Gradient {
                    GradientStop {
                        position: 0.3
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.87)
                    }
                }
            }
        }
    }

    Item {
        id: overlayLayer

        anchors.fill: parent
    }
}
