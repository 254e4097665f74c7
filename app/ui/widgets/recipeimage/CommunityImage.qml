import QtQuick
import Brindlewick

// A community recipe's photo in a box of its size. The community's photo addresses come with its
// client; until then, and for a photo path that is absent or empty, it shows the placeholder picture.
Item {
    id: communityImage

    // The publication that holds the photo and the photo's path within it; empty for none.
    property string publicationId
    property string photoPath
    // The height the photo is decoded at; 0 for its own size.
    property int cacheHeight: 0

    clip: true

    RecipePlaceholderImage {
        objectName: "communityImagePlaceholder"
        anchors.fill: parent
    }
}
