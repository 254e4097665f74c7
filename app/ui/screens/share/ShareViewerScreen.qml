import QtQuick
import QtQuick.Controls
import Brindlewick

// The page of the route "/s/:code" (built by the share viewer's step).
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property ShareViewerServices services: App.shareViewer

    objectName: "shareViewerScreen"

    ShareViewerModel {
        id: viewerModel

        services: page.services
        code: page.routeArguments && typeof page.routeArguments.code === "string" ? page.routeArguments.code : ""
    }
}
