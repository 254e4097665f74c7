pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// Where the banners of App.snackbar appear: a layer over the page area, above pages and sheets, that
// takes no input itself. The window places one in its overlay; without a host no banner is shown.
Item {
    id: host

    // The theme colour scheme's surface and on-surface colours.
    required property color surfaceColor
    required property color surfaceContentColor

    Component.onCompleted: App.snackbar.addHost(host)

    Repeater {
        model: App.snackbar

        SnackbarBannerView {
            width: host.width
            surfaceColor: host.surfaceColor
            surfaceContentColor: host.surfaceContentColor
            dark: App.appearance.dark
        }
    }
}
