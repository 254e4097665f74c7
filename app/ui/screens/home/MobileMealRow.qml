import QtQuick
import QtQuick.Controls
import Brindlewick

// A meal of the selected day: the 44 × 44 thumbnail (the recipe's picture, or a restaurant icon in the
// meal's colour on a faint fill of it), the meal type after a dot in that colour, the title and a
// chevron. The owner decides what a tap opens.
AbstractButton {
    id: row

    required property string title
    // The meal type as shown, in capitals.
    required property string typeLabel
    required property color mealColor
    required property bool hasRecipe
    // The recipe's, for its picture; empty without a recipe.
    required property string recipeId
    required property string recipeTitle
    required property string imagePath
    required property string courseId
    required property string categoryId

    readonly property Appearance colors: App.appearance

    implicitHeight: 60
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: row.title

    background: Rectangle {
        color: row.pressed ? row.colors.hairline : row.hovered ? row.colors.hoverFill : "transparent"
    }

    contentItem: content

    Item {
        id: content

        Accessible.ignored: true

        Rectangle {
            id: thumb

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 10
            clip: true
            color: row.hasRecipe ? "transparent" : Qt.rgba(row.mealColor.r, row.mealColor.g, row.mealColor.b, 0.14)

            RecipeImage {
                objectName: "mealThumb"
                visible: row.hasRecipe
                anchors.fill: parent
                reference: row.imagePath
                recipeId: row.recipeId
                title: row.recipeTitle
                courseId: row.courseId
                categoryId: row.categoryId
                cacheHeight: 320
            }

            AppIcon {
                objectName: "mealIcon"
                visible: !row.hasRecipe
                anchors.centerIn: parent
                name: "restaurant"
                size: 20
                color: row.mealColor
            }
        }

        Column {
            x: thumb.x + thumb.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, chevron.x - x - 8)
            spacing: 2

            Row {
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: row.mealColor
                }

                Text {
                    objectName: "mealType"
                    text: row.typeLabel
                    textFormat: Text.PlainText
                    color: row.colors.textMuted
                    font.pointSize: TextSizes.points(11 * row.colors.textScale)
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                }
            }

            Text {
                objectName: "mealTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.colors.text
                font.pointSize: TextSizes.points(15 * row.colors.textScale)
                font.weight: Font.DemiBold
            }
        }

        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 20
            color: row.colors.textMuted
        }
    }
}
