pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The touch search before anything is typed: the ten most recently viewed recipes of every cookbook
// under their caption, at most 720 wide and 8 from each side; the prompt while they load and when there are none. Dragging
// the list takes the focus from the query field, which closes an on-screen keyboard.
Item {
    id: recent

    property LibraryLists library: App.library
    // The rows; App.library's recently viewed recipes unless given.
    property RecipeCollectionModel recipes: ownRecipes

    readonly property bool showsPrompt: recent.recipes.loading || recent.recipes.count === 0

    signal recipeOpened(string location)

    RecipeCollectionModel {
        id: ownRecipes

        library: recent.library
        collection: RecipeCollectionModel.RecentEverywhere
    }

    SearchPrompt {
        objectName: "prompt"
        anchors.fill: parent
        visible: recent.showsPrompt
    }

    // At most ten rows, so they are made at once, under their caption.
    Flickable {
        id: list

        objectName: "recentList"
        readonly property real contentWidthCap: Math.min(720, recent.width - 16)

        anchors.fill: parent
        visible: !recent.showsPrompt
        contentWidth: width
        contentHeight: rows.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: list.forceActiveFocus()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows

            x: (list.width - list.contentWidthCap) / 2
            width: list.contentWidthCap

            GroupLabel {
                objectName: "recentCaption"
                width: rows.width
                text: L10n.homeRecentRecipes
                leftInset: 16
                topInset: 16
                bottomInset: 8
            }
            Repeater {
                model: recent.recipes

                RecipeListRow {
                    id: row

                    required property var model

                    width: rows.width
                    recipeId: row.model.recipeId
                    title: row.model.title
                    servings: row.model.servings
                    prepTimeMinutes: row.model.prepTimeMinutes
                    cookTimeMinutes: row.model.cookTimeMinutes
                    imagePath: row.model.imagePath ?? ""
                    courseId: row.model.courseId ?? ""
                    categoryId: row.model.categoryId ?? ""
                    isFavorite: row.model.isFavorite
                    onTapped: recent.recipeOpened("/recipe/" + row.model.recipeId)
                }
            }
        }
    }

    onRecipeOpened: location => App.router.push(location)
}
