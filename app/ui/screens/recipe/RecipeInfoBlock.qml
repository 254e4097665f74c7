import QtQuick
import Brindlewick

// The top of the recipe below its header: the title with the favourite and share buttons, the stars,
// the tags, the description, the source, the facts card and the action bar. The allergy warning that
// closes the block belongs to allergyWarning, which the screen fills.
Column {
    id: block

    required property RecipeScreenView view
    required property bool wide
    // The allergy warning at the end of the block; empty until the screen gives one.
    property alias allergyWarning: allergySlot.data

    readonly property Appearance colors: App.appearance
    readonly property RecipeTagsDisplay tags: tagsDisplay

    signal scaleRequested
    signal convertRequested

    spacing: 12
    topPadding: 16
    bottomPadding: 12

    Row {
        width: block.width
        spacing: 4

        Text {
            id: titleText

            objectName: "recipeTitle"
            width: block.width - favorite.width - shareButton.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: block.view.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: block.wide ? 6 : 8
            elide: Text.ElideRight
            color: block.colors.text
            font: block.colors.typography.headlineMedium

            HoverHandler {
                id: titleHover
            }
            AppToolTip {
                objectName: "toolTip"
                text: block.view.storedTitle
                delay: 700
                visible: titleHover.hovered
            }
        }
        FavoriteButton {
            id: favorite

            anchors.verticalCenter: parent.verticalCenter
            favorite: block.view.favorite
            onToggled: block.view.toggleFavorite()
        }
        ToolbarIconButton {
            id: shareButton

            objectName: "shareButton"
            visible: block.view.canShare
            anchors.verticalCenter: parent.verticalCenter
            icon: "share"
            tooltip: L10n.actionShare
            boxSize: 40
            iconSize: 22
            onClicked: block.view.share()
        }
    }

    RecipeRating {
        objectName: "recipeRating"
        visible: block.view.filledStars > 0
        filledStars: block.view.filledStars
    }

    RecipeTagsDisplay {
        id: tagsDisplay

        width: block.width
        recipeId: block.view.recipeId
        services: block.view.services
    }

    Text {
        objectName: "recipeDescription"
        visible: block.view.description.length > 0
        width: block.width
        text: block.view.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: block.colors.textSecondary
        font: block.colors.typography.bodyLarge
    }

    RecipeSourceLine {
        width: Math.min(block.width, implicitWidth)
        maxWidth: block.width
        label: block.view.sourceLabel
        isLink: block.view.sourceIsLink
        onClicked: block.view.openSource()
    }

    RecipeFactsCard {
        objectName: "factsCard"
        width: block.wide ? Math.min(block.width, implicitWidth) : block.width
        facts: block.view.facts
        wide: block.wide
        scaled: block.view.scale !== 1
        onServingsTapped: block.scaleRequested()
    }

    RecipeActionBar {
        objectName: "actionBar"
        width: block.width
        wide: block.wide
        converting: block.view.conversion !== 0
        onMealPlanClicked: block.view.addToMealPlan()
        onGroceriesClicked: block.view.addToShoppingList()
        onConvertClicked: block.convertRequested()
    }

    Item {
        id: allergySlot

        objectName: "allergyWarningSlot"
        width: block.width
        height: childrenRect.height
        visible: children.length > 0
    }
}
