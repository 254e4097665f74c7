import QtQuick
import Brindlewick

// Keeps a tab bar from stretching across a wide page: beside the expanded sidebar the bar, its only
// child, is at most 820 wide and centred at the bottom; otherwise it has the full width. The wrapper
// asks for the bar's own height.
Item {
    id: wrapper

    default property Item tabBar

    implicitWidth: wrapper.tabBar ? wrapper.tabBar.implicitWidth : 0
    implicitHeight: wrapper.tabBar ? wrapper.tabBar.implicitHeight : 0

    onTabBarChanged: {
        if (wrapper.tabBar)
            wrapper.tabBar.parent = wrapper;
    }

    Binding {
        when: wrapper.tabBar !== null
        target: wrapper.tabBar
        property: "width"
        value: Responsive.useExpandedSidebar ? Math.min(wrapper.width, 820) : wrapper.width
    }
    Binding {
        when: wrapper.tabBar !== null
        target: wrapper.tabBar
        property: "x"
        value: (wrapper.width - wrapper.tabBar.width) / 2
    }
    Binding {
        when: wrapper.tabBar !== null
        target: wrapper.tabBar
        property: "y"
        value: wrapper.height - wrapper.tabBar.height
    }
}
