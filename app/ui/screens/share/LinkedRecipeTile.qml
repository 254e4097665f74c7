import QtQuick
import QtQuick.Layouts
import Brindlewick

// One recipe that a shared recipe includes: a card collapsed to its course emoji and title, expanded to
// its full view. It has no save button: included recipes are saved with the recipe that includes them.
ColumnLayout {
    id: tile

    property SharedRecipeModel recipe
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    spacing: 0

    Rectangle {
        objectName: "linkedRecipeTile"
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
                objectName: "linkedRecipeTileRow"
                Layout.fillWidth: true
                emoji: tile.recipe ? tile.recipe.courseEmoji : ""
                emojiPoints: 20
                title: tile.recipe ? tile.recipe.linkedTitle : ""
                expanded: tile.expanded
                onToggled: tile.expanded = !tile.expanded
            }
            // The full view is made only when opened; it may hold included recipes of its own, so it is
            // loaded by address rather than named here.
            Loader {
                id: body

                objectName: "linkedRecipeBody"
                active: tile.expanded
                visible: active
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                source: "FullRecipeView.qml"
            }
            Binding {
                target: body.item
                property: "recipe"
                value: tile.recipe
                when: body.status === Loader.Ready
            }
        }
    }
}
