import QtQuick
import QtQuick.Layouts
import Brindlewick

// The list pane beside an open recipe: the title with the grid button (which closes the recipe) and
// the add button, the compact toolbar, and the recipes as rows, the open one drawn as current.
Item {
    id: pane

    required property RecipeListView view
    property string searchText

    readonly property Appearance colors: App.appearance

    signal searchEdited(string text)
    signal tagsRequested
    signal sortRequested(Item anchor)

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 12
            Layout.topMargin: 14
            spacing: 4

            Text {
                objectName: "masterTitle"
                Layout.fillWidth: true
                text: pane.view.pageTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: pane.colors.text
                font.family: pane.colors.headlineFamily
                font.pointSize: TextSizes.points(18 * pane.colors.textScale)
                font.weight: Font.DemiBold
            }
            ToolbarIconButton {
                objectName: "closeRecipeButton"
                icon: "grid_view"
                tooltip: L10n.viewSizeMedium
                shortcut: L10n.keyEsc
                onClicked: pane.view.closeRecipe()
            }
            ToolbarIconButton {
                objectName: "masterAddButton"
                visible: pane.view.editable
                icon: "add"
                tooltip: L10n.shortcutNewRecipe
                shortcut: "N"
                onClicked: pane.view.addRecipe()
            }
        }
        RecipeListToolbar {
            objectName: "compactToolbar"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            view: pane.view
            searchText: pane.searchText
            fillsRow: true
            onSearchEdited: text => pane.searchEdited(text)
            onTagsRequested: pane.tagsRequested()
            onSortRequested: anchor => pane.sortRequested(anchor)
        }
        RecipeListRows {
            objectName: "masterRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            view: pane.view
            touch: false
            highlightOpen: true
            sideMargin: 8
            bottomMargin: 96
            scrollKey: "recipe_list_master"
        }
    }
}
