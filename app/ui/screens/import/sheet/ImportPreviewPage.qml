import QtQuick
import QtQuick.Controls
import Brindlewick

// The page of the route "/import-preview": the preview of the recipes that a road of the add-recipe
// sheet has read, handed over as the route's model. A link that opens the route without one has
// nothing to show and goes back.
Page {
    id: page

    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    readonly property ImportPreviewModel model: page.routeArguments && page.routeArguments.model ? page.routeArguments.model as ImportPreviewModel : null

    background: Rectangle {
        color: App.appearance.background
    }

    Component.onCompleted: {
        if (page.model === null)
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Qt.callLater(() => App.router.popOrGo(App.router.homeLocation)); // qmllint disable type
    }
    Component.onDestruction: App.importSheets.releasePreview(page.model)

    Loader {
        anchors.fill: parent
        active: page.model !== null
        sourceComponent: ImportPreviewScreen {
            model: page.model // qmllint disable unqualified
            onLeave: App.router.popOrGo(App.router.homeLocation)
        }
    }
}
