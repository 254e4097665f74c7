import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page of "/settings/account": the title bar "Account" over the account screen's body, which
// follows the sign-in state by itself.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property AccountScreenServices services: App.accountScreen
    readonly property Appearance colors: App.appearance

    objectName: "accountScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router && screen.router.canPop ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "accountBack"
                visible: screen.router !== null && screen.router.canPop
                router: screen.router
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.accountTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    AccountScreenBody {
        anchors.fill: parent
        services: screen.services
        router: screen.router
    }
}
