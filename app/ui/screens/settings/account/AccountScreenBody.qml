import QtQuick
import QtQuick.Controls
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

    objectName: "accountScreenBody"
    implicitWidth: 400
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    AccountScreenModel {
        id: accountModel

        services: body.services
    }

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: accountModel.signedIn ? signedIn : signedOut
    }

    Component {
        id: signedOut

        AccountSignedOutBody {
            model: accountModel
        }
    }

    Component {
        id: signedIn

        AccountSignedInBody {
            model: accountModel
            services: body.services
        }
    }
}
