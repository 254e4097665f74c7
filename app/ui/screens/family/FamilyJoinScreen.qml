import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page of the route "/family/join/:code", which family invite links open: once the sign-in state
// has settled, the invite's family and a button to join it, or the panel of why not. The model decides
// the panel and what its buttons do; this page shows it and carries out where the buttons lead.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The page's services and router; the program's own unless a test hands others in.
    property FamilyJoinScreenServices services: App.familyJoinScreen
    property AppRouter router: App.router

    readonly property FamilyJoinScreenModel model: joinModel
    readonly property Appearance colors: App.appearance

    // Back where the screen came from; home when a link opened it first.
    function close() {
        if (page.router)
            page.router.popOrGo("/");
    }

    objectName: "familyJoinScreen"

    background: Rectangle {
        color: page.colors.background
    }

    FamilyJoinScreenModel {
        id: joinModel

        services: page.services
        code: page.routeArguments && typeof page.routeArguments.code === "string" ? page.routeArguments.code : ""
        onNavigationRequested: location => {
            if (page.router)
                page.router.go(location);
        }
        onCloseRequested: page.close()
        onAnotherLinkRequested: App.shell.requestJoinWithLink("family", true)
    }

    Component.onCompleted: joinModel.load()

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "familyJoinClose"
                icon: "close"
                tooltip: L10n.closeTooltip
                onClicked: page.close()
            }
            TouchPageTitle {
                Layout.fillWidth: true
                text: L10n.familyJoinScreenTitle
            }
        }
    }

    BusyIndicator {
        objectName: "familyJoinLoading"
        anchors.centerIn: parent
        visible: joinModel.loading
        running: joinModel.loading
    }

    Flickable {
        id: scroller

        objectName: "familyJoinScroll"
        anchors.fill: parent
        visible: !joinModel.loading
        contentWidth: width
        contentHeight: Math.max(height, statePanel.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        FamilyJoinStatePanel {
            id: statePanel

            objectName: "familyJoinPanel"
            anchors.centerIn: parent
            width: Math.min(scroller.width - 64, 480)
            icon: joinModel.icon
            showsAvatar: joinModel.showsAvatar
            avatarSource: joinModel.avatarSource
            title: joinModel.title
            body: joinModel.body
            detail: joinModel.detail
            primaryLabel: joinModel.primaryLabel
            primaryEnabled: joinModel.primaryEnabled
            primaryBusy: joinModel.primaryBusy
            secondaryLabel: joinModel.secondaryLabel
            secondaryEnabled: joinModel.secondaryEnabled
            onPrimaryClicked: joinModel.activatePrimary()
            onSecondaryClicked: joinModel.activateSecondary()
        }
    }
}
