import QtQuick

// The picture of a recipe without photo, drawn in the placeholder style of the settings at the size of
// the view.
Image {
    id: placeholder

    source: "image://placeholder/recipe"
    sourceSize.width: Math.max(1, Math.ceil(placeholder.width))
    sourceSize.height: Math.max(1, Math.ceil(placeholder.height))
    fillMode: Image.PreserveAspectCrop
    // Drawn anew for each view, so a change of style shows on the next one.
    cache: false
    asynchronous: true
}
