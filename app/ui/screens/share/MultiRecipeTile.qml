import QtQuick
import QtQuick.Layouts
import Brindlewick

// One recipe of a shared cookbook: a card collapsed to its course emoji and title, expanded to the full
// view with its own save button.
ColumnLayout {
    id: tile

    property SharedRecipeModel recipe
    // While the viewer saves, copies or joins, the save button is disabled and spins.
    property bool busy: false
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    signal saveRequested()

    spacing: 0

    Rectangle {
        objectName: "multiRecipeTile"
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        radius: 12
        color: tile.colors.surface
        border.color: tile.colors.border

        ColumnLayout {
            id: card

            width: parent.width
            spacing: 0

            ExpandableTileRow {
                objectName: "multiRecipeTileRow"
                Layout.fillWidth: true
                emoji: tile.recipe ? tile.recipe.courseEmoji : ""
                emojiPoints: 22
                title: tile.recipe ? tile.recipe.title : ""
                expanded: tile.expanded
                onToggled: tile.expanded = !tile.expanded
            }
            Loader {
                objectName: "multiRecipeBody"
                active: tile.expanded
                visible: active
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16

                // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component
                // outside its creation context"): this one stays unbound, which qmllint reads as
                // unqualified access.
                // qmllint disable unqualified
                sourceComponent: ColumnLayout {
                    spacing: 16

                    FullRecipeView {
                        Layout.fillWidth: true
                        recipe: tile.recipe
                    }
                    ShareViewerActionButton {
                        objectName: "multiRecipeSave"
                        Layout.fillWidth: true
                        iconName: "bookmark"
                        busy: tile.busy
                        text: L10n.shortcutSaveRecipe
                        onClicked: tile.saveRequested()
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
