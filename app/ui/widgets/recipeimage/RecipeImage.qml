import QtQuick
import Brindlewick

// A recipe's picture in a box of its size, cropped to it, whatever form the reference has: a server
// photo by the address looked up once per process, a local file that can be shown, or a web photo;
// otherwise, and while a photo is not there, the fallback: the starter recipe's picture for a starter's
// id, else the generated tile of the title, else the placeholder. Which branch shows is decided in C++
// (RecipeImageChoice) each time the reference, id or title changes.
Item {
    id: recipeImage

    // A server photo path, a web address or a local path; empty for none.
    property string reference
    property string recipeId
    property string title
    property string courseId
    property string categoryId
    // The height the photo is decoded at; 0 for its own size.
    property int cacheHeight: 0
    // Where server photo addresses come from; tests give a ServerImageUrls of their own.
    property ServerImageUrls urls: App.serverImageUrls

    // The branch shown: RecipeImageChoice.Server, File or Fallback.
    readonly property int branch: choice.branch
    // Whether the fallback shows: no photo, a server address not known (yet), or a photo that failed.
    readonly property bool showsFallback: recipeImage.branch === RecipeImageChoice.Fallback || photo.reference === "" || photo.failed
    // What stands in for the photo: RecipeImageChoice.Starter, Tile or Placeholder.
    readonly property int fallbackKind: choice.fallbackKind
    // The photo's state, as an Image's status.
    readonly property int photoStatus: photo.status
    // What the photo shows: the local path or web address, or a server photo's signed address once it
    // is known; empty while there is none.
    readonly property string photoReference: photo.reference

    clip: true

    RecipeImageChoice {
        id: choice

        reference: recipeImage.reference
        recipeId: recipeImage.recipeId
        title: recipeImage.title
    }

    ServerRecipeImageState {
        id: server

        urls: recipeImage.branch === RecipeImageChoice.Server ? recipeImage.urls : null
        serverPath: recipeImage.branch === RecipeImageChoice.Server ? recipeImage.reference : ""
    }

    // The fallback lies under the photo; while a photo loads, neither shows.
    Item {
        id: fallback

        anchors.fill: parent
        visible: recipeImage.showsFallback

        Image {
            anchors.fill: parent
            visible: recipeImage.fallbackKind === RecipeImageChoice.Starter
            source: choice.starterSource
            sourceSize.height: recipeImage.cacheHeight > 0 ? recipeImage.cacheHeight : undefined
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        RecipeTileView {
            anchors.fill: parent
            visible: recipeImage.fallbackKind === RecipeImageChoice.Tile
            title: recipeImage.fallbackKind === RecipeImageChoice.Tile ? recipeImage.title : ""
            courseId: recipeImage.courseId
            categoryId: recipeImage.categoryId
            givenHeight: recipeImage.height
        }
        Loader {
            anchors.fill: parent
            active: recipeImage.fallbackKind === RecipeImageChoice.Placeholder && fallback.visible
            sourceComponent: RecipePlaceholderImage {}
        }
    }

    FileImage {
        id: photo

        anchors.fill: parent
        reference: recipeImage.branch === RecipeImageChoice.File ? recipeImage.reference : recipeImage.branch === RecipeImageChoice.Server ? server.address : ""
        cacheHeight: recipeImage.cacheHeight
        showsErrorView: false
        onLoadFailed: {
            // A signed address that no longer loads is asked for again by the next view.
            if (recipeImage.branch === RecipeImageChoice.Server)
                server.loadFailed();
        }
    }
}
