import QtQuick
import QtQuick.Controls

// "/settings/account".
Page {
    id: root

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    AccountScreenBody {
        anchors.fill: parent
    }
}
