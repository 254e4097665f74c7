import QtQuick
import Brindlewick

// The account screen's content without its page: the route's page shows it, and the wide settings
// screen's pane shows it as its account view. Signed out it invites to sign in; signed in it shows the
// profile header, the community and cloud sync cards and the danger zone. A change of the sign-in
// state switches the body, and the signed-in body's cards are made anew each time it shows.
Item {
    id: body

    property AccountScreenServices services: App.accountScreen
    property AppRouter router: App.router
    readonly property AccountScreenModel model: accountModel
    // Which body the loader holds: the state switches it only when it changes.
    property bool showsSignedIn: false

    function showBody() {
        body.showsSignedIn = accountModel.signedIn;
        if (body.showsSignedIn)
            loader.setSource(Qt.resolvedUrl("AccountSignedInBody.qml"), {
                model: accountModel,
                services: body.services
            });
        else
            loader.setSource(Qt.resolvedUrl("AccountSignedOutBody.qml"), {
                model: accountModel
            });
    }

    objectName: "accountScreenBody"
    implicitWidth: 400
    implicitHeight: loader.implicitHeight
    Component.onCompleted: body.showBody()

    AccountScreenModel {
        id: accountModel

        services: body.services
        onStateChanged: {
            if (accountModel.signedIn !== body.showsSignedIn)
                body.showBody();
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
    }
}
