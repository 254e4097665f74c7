import QtQuick
import Brindlewick

// Gives its content a right-click menu: a press of the secondary button opens the application's
// context menu at the pointer with the entries. Without entries it does nothing with the right button.
Item {
    id: region

    property list<ContextMenuItem> entries

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    TapHandler {
        enabled: region.entries.length > 0
        acceptedButtons: Qt.RightButton
        onPressedChanged: {
            if (pressed)
                ContextMenus.showAppContextMenu(region, region.mapToGlobal(point.position), region.entries);
        }
    }
}
