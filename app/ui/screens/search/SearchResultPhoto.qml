import QtQuick
import Brindlewick

// A search result's photo: a 60 × 60 box with corners of 8 on the second surface step, the recipe's
// picture covering it, decoded at 320.
Rectangle {
    id: photo

    property string imagePath
    property string recipeId
    property string title
    property string courseId
    property string categoryId
    property real size: 60
    // What lies behind the box, for its rounded corners.
    property color backdrop: App.appearance.background
    property ServerImageUrls urls: App.serverImageUrls

    width: photo.size
    height: photo.size
    color: App.appearance.surfaceHigh

    RecipeImage {
        anchors.fill: parent
        reference: photo.imagePath
        recipeId: photo.recipeId
        title: photo.title
        courseId: photo.courseId
        categoryId: photo.categoryId
        cacheHeight: 320
        urls: photo.urls
    }
    CornerMask {
        radius: 8
        color: photo.backdrop
    }
}
