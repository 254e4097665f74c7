import QtQuick
import QtQuick.Controls
import Brindlewick

// What the recipe list shows when it has no recipe to show: without a filter the invitation to add the
// first recipe, with a search text or tag filter "No recipes found" and no button.
Item {
    id: empty

    // Whether the list has a search text or a tag filter.
    required property bool filtered
    // The cookbook new recipes go to.
    required property string cookbookId

    readonly property Appearance colors: App.appearance

    // The add button asks for the new-recipe dialog of the cookbook.
    signal addRecipeRequested(string cookbookId)

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, empty.width - 64)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.filtered ? "search_off" : "restaurant_menu"
            size: 64
            color: empty.colors.textMuted
        }

        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: empty.filtered ? L10n.searchNoResults : L10n.recipesEmpty
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: empty.colors.text
            font.pointSize: TextSizes.points(20 * empty.colors.textScale)
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "emptyMessage"
            width: parent.width
            text: empty.filtered ? L10n.searchNoResults : L10n.recipesEmptySubtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: empty.colors.textMuted
            font.pointSize: TextSizes.points(14 * empty.colors.textScale)
        }

        Button {
            objectName: "addRecipeButton"
            visible: !empty.filtered
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            text: L10n.recipeAdd
            onClicked: empty.addRecipeRequested(empty.cookbookId)

            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 18
                    color: empty.colors.onPrimary
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.recipeAdd
                    textFormat: Text.PlainText
                    color: empty.colors.onPrimary
                    font.pointSize: TextSizes.points(14 * empty.colors.textScale)
                    font.weight: Font.Medium
                }
            }
        }
    }
}
