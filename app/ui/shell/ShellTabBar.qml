pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The bottom tab bar of the compact layout: the tabs shown, of equal width, on the chrome colour,
// under a hairline.
Rectangle {
    id: bar

    required property MobileTabsModel tabs
    // The bottom safe area; none on the desktop.
    property real bottomInset: 0

    signal tabTapped(int tab)
    signal menuRequested(Item source)

    implicitHeight: 64 + bar.bottomInset
    color: App.appearance.chrome

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: App.appearance.hairline
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64

        Repeater {
            id: items

            model: bar.tabs

            ShellTabItem {
                width: bar.width / Math.max(1, items.count)
                height: 64
                onTabTapped: tab => bar.tabTapped(tab)
                onMenuRequested: source => bar.menuRequested(source)
            }
        }
    }
}
