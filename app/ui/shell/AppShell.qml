import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Brindlewick

// The frame around the shell's pages (its children, the shell navigator among them). From 900 wide the
// desktop sidebar stands beside a rounded content panel; from 600 the navigation rail; below that the
// tab bar. The narrow layouts show an editor alone. The pages stay in one place while the frame around
// them changes, so they keep their state across a resize.
NavigatorFrame {
    id: root

    required property AppRouter router
    // Whether the second back on the home screen quits; a test that only watches exitRequested turns
    // it off.
    property bool quitsOnExit: true

    default property alias content: pageSlot.data
    readonly property alias model: shellModel
    readonly property bool desktop: root.Responsive.useExpandedSidebar
    // "desktop", "rail", "compact", or "alone" for an editor in the narrow layouts.
    readonly property string layout: root.desktop ? "desktop" : shellModel.immersive ? "alone" : root.Responsive.useNavRail ? "rail" : "compact"
    readonly property Appearance colors: App.appearance

    signal exitRequested

    AppShellModel {
        id: shellModel

        router: root.router
        shell: App.shell
        desktop: root.desktop
        onBannerRequested: (kind, message, durationMs) => {
            if (kind === AppShellModel.SuccessBanner)
                App.snackbar.success(message);
            else if (kind === AppShellModel.ErrorBanner)
                App.snackbar.error(message);
            else if (durationMs > 0)
                App.snackbar.info(message, durationMs);
            else
                App.snackbar.info(message);
        }
        onBannerDismissRequested: App.snackbar.dismissCurrent()
        onSelectionFeedbackRequested: App.haptics.selectionClick()
        onExitRequested: {
            root.exitRequested();
            if (root.quitsOnExit)
                Qt.quit();
        }
    }

    QtObject {
        id: _private

        property bool started: false
        readonly property real sidebarWidth: sidebarLoader.item ? (sidebarLoader.item as Item).width : 0
        // The width beside the sidebar once it has reached the width it moves to.
        readonly property real contentWidth: root.width - (App.shell.sidebarCollapsed ? 60 : 244)
        readonly property bool selectionPublished: App.shell.selectionBar !== null
        readonly property bool tabBarShown: root.layout === "compact" && !(shellModel.readingRecipe && !_private.selectionPublished)
    }

    // The sign-in banners start once the shell has been drawn.
    Connections {
        target: root.Window.window
        enabled: !_private.started

        function onFrameSwapped() {
            _private.started = true;
            shellModel.start();
        }
    }

    // The system back action: the mouse's back button, or the Back key while the focus is inside.
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: shellModel.systemBack()
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back) {
            shellModel.systemBack();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.layout !== "alone"
        color: root.colors.chrome
    }

    Loader {
        id: sidebarLoader

        active: root.desktop
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        sourceComponent: DesktopSidebar {
            objectName: "desktopSidebar"
            // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
            router: root.router // qmllint disable unqualified
            destination: shellModel.highlightedDestination // qmllint disable unqualified
            badgeCount: shellModel.badgeCount // qmllint disable unqualified
            onSearchRequested: {
                if (App.overlays)
                    App.overlays.openCommandPalette();
            }
        }
    }

    Loader {
        id: railLoader

        active: root.layout === "rail"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        sourceComponent: ShellTabRail {
            // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
            tabs: shellModel.tabs // qmllint disable unqualified
            onTabTapped: tab => shellModel.selectTab(tab) // qmllint disable unqualified
            onMenuRequested: source => moreMenu.openAt(source) // qmllint disable unqualified
            onSearchRequested: root.router.push("/search") // qmllint disable unqualified
        }
    }

    // The content panel: on the desktop a rounded card on the chrome, 8 from the window's right and
    // bottom edges.
    Item {
        id: panel

        objectName: "contentPanel"
        x: root.desktop ? _private.sidebarWidth : (root.layout === "rail" ? 84 : 0)
        width: root.width - panel.x - (root.desktop ? 8 : 0)
        height: root.height - (root.desktop ? 8 : 0) - bottomBar.height
        ShellMetrics.contentWidth: _private.contentWidth
        ShellMetrics.active: root.desktop

        BoxShadow {
            visible: root.desktop
            radius: 12
            offsetY: 2
            blur: 12
            color: Qt.rgba(0, 0, 0, 0.06)
        }

        Rectangle {
            anchors.fill: parent
            color: root.colors.background
        }

        Item {
            id: pageSlot

            objectName: "pageSlot"
            width: panel.width
            height: panel.height - railSelection.height
            clip: true
        }

        // The selection bar in the rail layout: the bottom bar of the panel.
        SelectionBarSlot {
            id: railSelection

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: railSelection.occupied ? implicitHeight : 0
            animated: false
            bar: root.layout === "rail" ? App.shell.selectionBar : null
        }

        // The selection bar on the desktop: floating 16 above the panel's bottom, centred.
        SelectionBarSlot {
            id: desktopSelection

            objectName: "desktopSelection"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: Math.min(implicitWidth, panel.width)
            height: implicitHeight
            slideFraction: 0.4
            fades: true
            bar: root.desktop && !shellModel.immersive ? App.shell.selectionBar : null
        }

        // The rounded clip of the desktop panel: the corners outside the rounded shape are painted in
        // the chrome colour around the panel.
        Repeater {
            model: root.desktop ? 4 : 0

            Shape {
                id: corner

                required property int index

                // The corners stand in the panel.
                x: corner.index === 1 || corner.index === 2 ? corner.parent.width - 12 : 0
                y: corner.index >= 2 ? corner.parent.height - 12 : 0
                width: 12
                height: 12
                rotation: 90 * corner.index
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    strokeWidth: -1
                    fillColor: App.appearance.chrome
                    startX: 0
                    startY: 0
                    PathLine {
                        x: 12
                        y: 0
                    }
                    PathArc {
                        x: 0
                        y: 12
                        radiusX: 12
                        radiusY: 12
                        direction: PathArc.Counterclockwise
                    }
                    PathLine {
                        x: 0
                        y: 0
                    }
                }
            }
        }

        Rectangle {
            objectName: "panelBorder"
            visible: root.desktop
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: root.colors.hairline
        }

        Rectangle {
            visible: root.layout === "rail"
            width: 1
            height: parent.height
            color: root.colors.hairline
        }
    }

    // What the more tab opens while the more screen is not built.
    MoreTabMenu {
        id: moreMenu

        objectName: "moreTabMenu"
        parent: Overlay.overlay
        model: shellModel
        besideRail: root.layout === "rail"
    }

    // The compact layout's bottom bar: the tab bar, or the selection bar while one is published; left
    // out while a recipe is read.
    Item {
        id: bottomBar

        objectName: "bottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: _private.tabBarShown ? (compactSelection.occupied ? compactSelection.implicitHeight : tabBar.implicitHeight) : 0
        visible: _private.tabBarShown
        clip: true
        state: _private.selectionPublished ? "selection" : ""

        ShellTabBar {
            id: tabBar

            objectName: "tabBar"
            width: bottomBar.width
            height: implicitHeight
            tabs: shellModel.tabs
            onTabTapped: tab => shellModel.selectTab(tab)
            onMenuRequested: source => moreMenu.openAt(source)
        }

        SelectionBarSlot {
            id: compactSelection

            anchors.fill: parent
            bar: root.layout === "compact" ? App.shell.selectionBar : null
        }

        states: State {
            name: "selection"

            PropertyChanges {
                tabBar.y: tabBar.height
            }
        }
        transitions: [
            Transition {
                to: "selection"

                NumberAnimation {
                    property: "y"
                    duration: 180
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.0, 0.0, 0.0, 1.0, 1.0, 1.0]
                }
            },
            Transition {
                from: "selection"

                NumberAnimation {
                    property: "y"
                    duration: 180
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.32, 0.72, 0.0, 1.0, 1.0, 1.0]
                }
            }
        ]
    }
}
