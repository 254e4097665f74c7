import QtQuick
import Brindlewick

// A recipe's picture on the generator's cards: a square with corners rounded by a quarter of its side.
Rectangle {
    id: thumbnail

    required property string title
    property string reference
    property string recipeId
    property string courseId
    property string categoryId
    property real size: 48
    // The colour around the picture, which the rounded corners take.
    property color backdrop: App.appearance.surface

    implicitWidth: thumbnail.size
    implicitHeight: thumbnail.size
    color: App.appearance.surfaceHigh

    RecipeImage {
        anchors.fill: parent
        reference: thumbnail.reference
        recipeId: thumbnail.recipeId
        title: thumbnail.title
        courseId: thumbnail.courseId
        categoryId: thumbnail.categoryId
        cacheHeight: 320
    }
    CornerMask {
        radius: thumbnail.size / 4
        color: thumbnail.backdrop
    }
}
