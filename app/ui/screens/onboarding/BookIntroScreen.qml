pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The onboarding book, over the whole window on first run: an illustrated recipe book on parchment
// that turns its pages by itself and offers the starter recipes or an empty collection. Either choice
// records that the offer was made and closes the screen; adding reports its outcome with a banner.
Rectangle {
    id: bookScreen

    // What the router view hands every page; the book reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Whether the book's clock runs by itself; a test holds it and sets the time.
    property bool playing: true
    // Scales every text of the book, as the text size setting does everywhere.
    property real textScale: App.appearance.textScale
    readonly property BookIntroViewModel viewModel: bookModel

    color: "#1A1206"
    // The page itself fades in as it opens, the book more slowly after it.

    NumberAnimation on opacity {
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    BookIntroViewModel {
        id: bookModel

        onboarding: App.onboarding
        router: App.router

        onStarterRecipesAdded: count => App.snackbar.success(L10n.starterRecipesAdded(count))
        onAddingFailed: App.snackbar.error(L10n.starterRecipesAddFailed)
    }

    // The book's clock moves only when a page is due to turn: between turns nothing runs, so the book
    // costs nothing while it stands still.
    Timer {
        id: clock

        objectName: "turnTimer"
        interval: bookModel.turnInterval
        repeat: true
        running: bookScreen.playing && !bookModel.adding
        onTriggered: bookModel.elapsed = bookModel.nextTurnAt
    }
    Connections {
        target: bookModel

        function onTurnScheduled() {
            if (clock.running)
                clock.restart();
        }
    }

    RecipeBookViewer {
        id: viewer

        objectName: "viewer"
        anchors.fill: parent
        viewModel: bookModel
        textScale: bookScreen.textScale

        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: 800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }
}
