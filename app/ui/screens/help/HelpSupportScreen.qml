import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The help destination: the community chat, a mail to support, the import guides, the FAQ and the
// website, and under the feedback caption a suggestion and a bug report. Wide windows (with the
// expanded sidebar) get cards on a capped, left-aligned list; narrower ones the touch-style groups.
// A link that cannot be opened is reported in an error banner.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The desktop's opener; tests give a fake.
    property UrlLauncher launcher: App.urlLauncher
    // Where the import guides and the FAQ are pushed.
    property AppRouter router: App.router

    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property HelpSupportModel entries: helpModel
    readonly property Appearance colors: App.appearance

    background: Rectangle {
        color: screen.colors.background
    }

    HelpSupportModel {
        id: helpModel

        catalogue: App.catalogue
        launcher: screen.launcher

        onPushRequested: location => screen.router.push(location)
        onFailed: message => App.snackbar.error(message)
    }

    header: screen.wide ? wideHeader : touchHeader

    ToolBar {
        id: wideHeader

        visible: screen.wide
        Material.elevation: 0
        Material.background: screen.colors.background

        Label {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            text: L10n.menuHelpSupport
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: screen.colors.text
            font: screen.colors.typography.appBarTitle
        }
    }

    ToolBar {
        id: touchHeader

        visible: !screen.wide
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router && screen.router.canPop ? 4 : 20
            spacing: 0

            HeaderBackButton {
                visible: screen.router && screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                Layout.fillWidth: true
                text: L10n.menuHelpSupport
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.wide ? wideBody : touchBody
    }

    Component {
        id: wideBody

        HelpWideList {
            // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
            entries: helpModel // qmllint disable unqualified
        }
    }

    Component {
        id: touchBody

        HelpTouchList {
            // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
            entries: helpModel // qmllint disable unqualified
        }
    }
}
