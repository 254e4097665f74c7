import QtQuick
import QtQuick.Layouts
import Brindlewick

// A meal in a week-grid column: a bar in its card colour, the recipe's photo, the meal type's emoji,
// the title on at most two lines and the planned servings. A tap opens the recipe (a meal without one
// does nothing); a long press asks to remove the meal.
Rectangle {
    id: card

    required property plannerCard row

    readonly property Appearance colors: App.appearance

    signal removeRequested(string mealPlanId, string name)

    objectName: "compactCard_" + card.row.id
    implicitHeight: Math.max(40, content.implicitHeight + 14)
    radius: 8
    color: card.colors.background
    border.color: card.colors.hairline
    clip: true

    Rectangle {
        width: 3
        height: parent.height
        color: card.row.color
    }

    RowLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 9
        anchors.rightMargin: 6
        spacing: 5

        RecipeImage {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.alignment: Qt.AlignTop
            visible: card.row.hasRecipe && card.row.imagePath.length > 0
            reference: card.row.imagePath
            recipeId: card.row.recipeId
            title: card.row.recipeTitle
            courseId: card.row.courseId
            categoryId: card.row.categoryId
            cacheHeight: 320
        }
        Text {
            Layout.alignment: Qt.AlignTop
            text: card.row.emoji
            textFormat: Text.PlainText
            font.pointSize: TextSizes.points(11)
        }
        Text {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: card.row.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: card.colors.text
            font.pointSize: TextSizes.points(11.5 * card.colors.textScale)
        }
        PlannedServingsBadge {
            Layout.alignment: Qt.AlignTop
            visible: card.row.badge > 0
            count: card.row.badge
            color: card.colors.primary
            size: 11
        }
    }

    TapHandler {
        id: tap

        // A press that became a long press is no tap when it ends.
        property bool held: false

        onPressedChanged: {
            if (tap.pressed)
                tap.held = false;
        }
        onTapped: {
            if (!tap.held && card.row.hasRecipe)
                App.router.push(card.row.location);
        }
        onLongPressed: {
            tap.held = true;
            card.removeRequested(card.row.id, card.row.rawTitle);
        }
    }
}
