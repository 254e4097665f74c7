import QtQuick
import Brindlewick

// A step's photo: through the server's address for a server photo, else the local file, which opens
// full screen when tapped.
Item {
    id: stepPhoto

    property string photo
    property bool server: false

    RecipeImage {
        anchors.fill: parent
        visible: stepPhoto.server
        reference: stepPhoto.server ? stepPhoto.photo : ""
        cacheHeight: 600
    }
    RoundedPicture {
        objectName: "stepFilePhoto"
        anchors.fill: parent
        visible: !stepPhoto.server
        source: !stepPhoto.server && stepPhoto.photo !== "" ? PhotoFiles.imageUrl(stepPhoto.photo) : ""
        radius: 12

        TapHandler {
            onTapped: ImageViewers.showFullScreenImage(stepPhoto, "step_image_" + stepPhoto.photo, PhotoFiles.imageUrl(stepPhoto.photo))
        }
    }
}
