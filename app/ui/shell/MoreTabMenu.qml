pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The more tab's menu while the more screen is not built: the destinations that have no tab of their
// own, so that the narrow layouts reach every screen there is. Beside the rail's tab it opens to the
// right, above the tab bar's it opens upwards; it stays inside the window either way.
SidebarMenu {
    id: menu

    required property AppShellModel model
    // The tab stands in the rail rather than the tab bar.
    property bool besideRail: false

    minimumWidth: 200
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Opens at the tab, an item in the same window as the menu's parent.
    function openAt(source: Item) {
        const corner = source.mapToItem(menu.parent, 0, 0);
        if (menu.besideRail) {
            menu.x = corner.x + source.width + 4;
            menu.y = corner.y + source.height - menu.implicitHeight;
        } else {
            menu.x = corner.x + source.width - menu.implicitWidth;
            menu.y = corner.y - menu.implicitHeight - 4;
        }
        menu.open();
    }

    // The entries, in an item of their own that shows while the menu is open.
    Column {
        objectName: "moreMenu"
        width: menu.availableWidth

        Repeater {
            model: menu.model.moreDestinations

            SidebarMenuEntry {
                id: entry

                required property var modelData
                // The destination it goes to (ShellDestination's index), as a plain number for C++ readers:
                // a var property reads back there as a script value.
                readonly property int destination: entry.modelData.destination

                objectName: "more_" + entry.modelData.name
                width: menu.availableWidth
                text: entry.modelData.label
                glyph: entry.modelData.icon
                onClicked: {
                    menu.close();
                    menu.model.goToDestination(entry.destination);
                }
            }
        }
    }
}
