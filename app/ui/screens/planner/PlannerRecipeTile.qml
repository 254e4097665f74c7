import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A recipe to choose in the planning sheets: its picture, the cleaned title on at most two lines (the
// full title as its tooltip), the preparation and cooking times, and an add mark. The whole row is
// the tap target.
ItemDelegate {
    id: tile

    // { id, title, fullTitle, meta, imagePath, courseId, categoryId }.
    required property var recipe

    readonly property Appearance colors: App.appearance

    leftPadding: 20
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    AppToolTip {
        objectName: "toolTip"
        text: tile.recipe.fullTitle
        delay: 600
        visible: tile.hovered && tile.recipe.fullTitle !== tile.recipe.title
    }
    Accessible.name: tile.recipe.fullTitle

    contentItem: RowLayout {
        spacing: 12

        RecipeImage {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            reference: tile.recipe.imagePath
            recipeId: tile.recipe.id
            title: tile.recipe.fullTitle
            courseId: tile.recipe.courseId
            categoryId: tile.recipe.categoryId
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "recipeTileTitle"
                Layout.fillWidth: true
                text: tile.recipe.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: tile.colors.text
                font.pointSize: TextSizes.points(14 * tile.colors.textScale)
                font.weight: Font.Medium
            }
            Text {
                objectName: "recipeTileMeta"
                Layout.fillWidth: true
                visible: text.length > 0
                text: tile.recipe.meta
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.textSecondary
                font.pointSize: TextSizes.points(12 * tile.colors.textScale)
            }
        }
        AppIcon {
            name: "add_circle_outline"
            size: 24
            color: tile.colors.primary
        }
    }
}
