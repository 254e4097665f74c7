import QtQuick
import QtQuick.Controls
import Brindlewick

// A community recipe opened from its address alone, or with only part of it: the publication is read
// and the recipe picked from it. A recipe the route handed over shows at once and is replaced by the
// complete one; without one a spinner, then the full page, or an error page: gone (no Retry) or failed
// (Retry).
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property CommunityScreens services: App.community
    property CommunityWidgetServices widgetServices: App.communityWidgets

    readonly property CommunityRecipeLoader loader: recipeLoader
    readonly property Appearance colors: App.appearance
    // The full page, shown once there is a recipe to show.
    readonly property CommunityRecipeFullScreen fullPage: fullPageSlot

    objectName: "communityRecipeLoaderScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CommunityRecipeLoader {
        id: recipeLoader

        services: page.services
        publicationId: page.routeArguments ? (page.routeArguments.id ?? "") : ""
        recipeId: page.routeArguments ? (page.routeArguments.recipeId ?? null) : null
        position: page.routeArguments ? (page.routeArguments.position ?? null) : null
        knownRecipe: page.routeArguments ? (page.routeArguments.recipe ?? null) : null
    }

    Component.onCompleted: recipeLoader.start()

    CommunityRecipeFullScreen {
        id: fullPageSlot

        anchors.fill: parent
        visible: recipeLoader.hasRecipe
        services: page.services
        widgetServices: page.widgetServices
        recipe: recipeLoader.recipe
        publicationId: recipeLoader.publicationId
    }

    BusyIndicator {
        objectName: "recipeLoading"
        anchors.centerIn: parent
        visible: !recipeLoader.hasRecipe && recipeLoader.loading
        running: visible
    }

    // The error page: an empty bar with the way back, the icon and the text, Retry only for a failure.
    Item {
        objectName: "recipeErrorPage"
        anchors.fill: parent
        visible: !recipeLoader.hasRecipe && !recipeLoader.loading

        ToolbarIconButton {
            objectName: "recipeErrorBack"
            x: 8
            y: 8
            icon: "arrow_back_rounded"
            tooltip: L10n.backButtonTooltip
            onClicked: recipeLoader.leave()
        }
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 480)
            spacing: 16

            AppIcon {
                objectName: "recipeErrorIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: recipeLoader.gone ? "search_off" : "cloud_off"
                size: 48
                color: page.colors.textMuted
            }
            Label {
                objectName: "recipeErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: recipeLoader.errorText
                font: page.colors.typography.bodyLarge
                color: page.colors.text
            }
            Button {
                objectName: "recipeRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !recipeLoader.gone
                highlighted: true
                icon.name: "refresh"
                text: L10n.actionRetry
                onClicked: recipeLoader.load()
            }
        }
    }
}
