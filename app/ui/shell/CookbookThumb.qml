import QtQuick
import Brindlewick

// A cookbook's picture: its own, or the placeholder when it has none or it cannot be read; a square with
// corners rounded by 0.24 of its side.
RoundedPicture {
    id: thumb

    // The cookbook's picture as a file address; empty for none.
    property url image
    property real size: 26

    width: thumb.size
    height: thumb.size
    source: thumb.image
    fallback: "qrc:/assets/images/cookbook_placeholder_normal.png"
    radius: 0.24 * thumb.size
}
