import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The publish wizard ("/community/publish"): signed out, only the way to the settings; signed in, the
// step indicator (hidden while publishing; 48 high, centred and at most 800 wide from 900 pixels on)
// over the current step: choose a cookbook, configure, publish. A single recipe has no choose step. The
// back arrow leads to the choose step from the later ones in cookbook mode while nothing publishes;
// elsewhere it leaves the wizard, and a publish that runs goes on without it.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own.
    property CommunityScreens services: App.community

    readonly property CommunityPublishState wizard: publishState
    readonly property Appearance colors: App.appearance
    readonly property bool wide: page.Responsive.useExpandedSidebar
    readonly property real bodyWidth: page.wide ? Math.min(page.width, 800) : page.width

    function argument(name: string): string {
        const value = page.routeArguments ? page.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }

    objectName: "communityPublishScreen"
    background: Rectangle {
        color: page.colors.background
    }

    CommunityPublishState {
        id: publishState

        services: page.services
        recipe: page.argument("recipe")
        republish: page.argument("republish")
        cookbook: page.argument("cookbook")
        initialCookbookId: page.argument("initialCookbookId")
    }

    // The preselection waits for the first frame, which always shows step 1.
    NextFrame {
        id: firstFrame

        item: page
        onShown: publishState.firstFrameShown()
    }

    Component.onCompleted: {
        publishState.start();
        firstFrame.request();
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                id: backToChooseButton

                objectName: "backToChooseButton"
                visible: publishState.signedIn && publishState.backToChooseVisible
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: publishState.backToChoose()
            }
            ToolbarIconButton {
                id: leaveButton

                objectName: "leaveButton"
                visible: publishState.canLeave && !(publishState.signedIn && publishState.backToChooseVisible)
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: publishState.leave()
            }
            TouchPageTitle {
                objectName: "publishTitle"
                Layout.fillWidth: true
                Layout.leftMargin: backToChooseButton.visible || leaveButton.visible ? 0 : 12
                text: publishState.appBarTitle
            }
        }
    }

    // Signed out.
    ColumnLayout {
        objectName: "publishSignIn"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !publishState.signedIn
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "login"
            size: 72
            color: page.colors.scheme.outline
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.communitySignInToPublish
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: page.colors.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.communitySignInToPublishMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: page.colors.textSecondary
        }
        Button {
            objectName: "goToSettingsButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            highlighted: true
            text: L10n.communityGoToSettings
            onClicked: publishState.openSettings()
        }
    }

    // Signed in: the wizard.
    Item {
        id: wizard

        objectName: "publishWizard"
        anchors.fill: parent
        visible: publishState.signedIn

        StepIndicator {
            id: indicator

            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.bodyWidth
            height: publishState.indicatorVisible ? 48 : 0
            visible: publishState.indicatorVisible
            items: publishState.indicatorItems
        }

        Item {
            id: body

            anchors.top: indicator.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.bodyWidth

            PublishChooseStep {
                anchors.fill: parent
                visible: publishState.step === 1
                wizard: publishState
            }
            PublishConfigureStep {
                anchors.fill: parent
                visible: publishState.step === 2
                wizard: publishState
            }
            PublishProgressStep {
                anchors.fill: parent
                visible: publishState.step !== 1 && publishState.step !== 2
                wizard: publishState
            }
        }
    }
}
