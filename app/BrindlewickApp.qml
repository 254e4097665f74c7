import QtQuick
import QtQuick.Controls.Material
import Brindlewick

// The root of the user interface: the window in the user's theme, language and text size, with the
// application's own title bar over the router's pages; while the router is on the splash route, the
// splash screen covers the pages. The keyboard shortcuts take the key presses that nothing inside the
// page area handled; the title bar stays outside them.
ApplicationWindow {
    id: root

    readonly property Appearance appearance: App.appearance

    width: 1280
    height: 840
    minimumWidth: 940
    minimumHeight: 640
    visible: true
    title: "Brindlewick"

    Material.theme: root.appearance.dark ? Material.Dark : Material.Light
    // The appearance moves its colours to a new theme over 200 ms, so the controls follow smoothly.
    Material.primary: root.appearance.primary
    Material.accent: root.appearance.primary
    Material.background: root.appearance.background
    Material.foreground: root.appearance.text
    font.pixelSize: root.appearance.bodyPixelSize

    Component.onCompleted: L10n.setLanguage(root.appearance.languageSetting)

    Connections {
        target: root.appearance

        function onLanguageSettingChanged() {
            L10n.setLanguage(root.appearance.languageSetting);
        }
    }

    NativeWindowManager {
        id: windowManager

        window: root
    }

    // The application's own title bar over the page area, on every page.
    TitleBar {
        id: titleBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        windowManager: windowManager
        chromeColor: root.appearance.chrome
        titleColor: root.appearance.textMuted
        iconColor: root.appearance.textSecondary
        hoverColor: root.appearance.hoverFill
        errorColor: root.appearance.error
        errorContentColor: root.appearance.onError
    }

    AppShortcuts {
        id: shortcuts

        router: App.router
    }

    Item {
        id: pageArea

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        focus: true

        Keys.onPressed: event => event.accepted = shortcuts.handleKey(event.key, event.modifiers)

        AppRouterView {
            anchors.fill: parent
            router: App.router
        }

        Loader {
            anchors.fill: parent
            active: App.router.location === "/splash"
            sourceComponent: splashScreen
        }
    }

    Component {
        id: splashScreen

        SplashScreen {
            router: App.router
            links: App.links
            textScale: App.appearance.textScale
        }
    }
}
