import QtQuick
import Brindlewick

// Where the banners of App.snackbar appear: a layer over the page area, above pages and sheets, that
// takes no input itself. The window places one in its overlay; without a host no banner is shown.
Item {
    id: host

    // The theme colour scheme's surface and on-surface colours.
    required property color surfaceColor
    required property color onSurfaceColor

    Component.onCompleted: App.snackbar.addHost(host)

    Repeater {
        model: App.snackbar

        SnackbarBannerView {
            width: host.width
            surfaceColor: host.surfaceColor
            onSurfaceColor: host.onSurfaceColor
            dark: App.appearance.dark
        }
    }
}
