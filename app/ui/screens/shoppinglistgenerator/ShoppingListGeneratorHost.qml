pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Where the shopping list generator shows: the loading overlay while its recipes are resolved, then
// the generator over the whole window until it closes. The generator takes the keyboard while it shows
// (Escape closes it as its close button does), and gives it back to where it was once it has gone.
Item {
    id: host

    required property ShoppingListGeneratorLauncher launcher
    // Takes the focus after the generator closes when the item that had it before is gone.
    property Item fallbackFocus: null
    readonly property Appearance colors: App.appearance

    // The item that held the focus when the generator opened.
    property Item previousFocus: null

    function restoreFocus() {
        const target = host.previousFocus && host.isShown(host.previousFocus) ? host.previousFocus : host.fallbackFocus;
        host.previousFocus = null;
        // A generator opened again meanwhile keeps the focus.
        if (target && host.launcher.generator === null)
            target.forceActiveFocus();
    }
    // Whether the item is part of the host itself.
    function isShownInside(item: Item): bool {
        let ancestor = item;
        while (ancestor && ancestor !== host)
            ancestor = ancestor.parent;
        return ancestor === host;
    }
    // Whether the item still stands in this window.
    function isShown(item: Item): bool {
        let ancestor = item;
        while (ancestor && ancestor !== host.Window.contentItem)
            ancestor = ancestor.parent;
        return ancestor !== null && item.visible && item.enabled;
    }

    visible: host.launcher.loading || host.launcher.generator !== null

    Rectangle {
        objectName: "generatorLoading"
        anchors.fill: parent
        visible: host.launcher.loading
        color: Qt.rgba(0, 0, 0, 0.26)

        // Nothing below reacts while it shows.
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: 88
            height: 88
            radius: 16
            color: host.colors.surface

            BusyIndicator {
                anchors.centerIn: parent
                running: host.launcher.loading
            }
        }
    }

    Repeater {
        // One screen for the open generator, none otherwise.
        model: host.launcher.generator !== null ? [host.launcher.generator] : []

        delegate: ShoppingListGeneratorScreen {
            id: shown

            required property ShoppingListGeneratorViewModel modelData

            width: host.width
            height: host.height
            generator: shown.modelData

            Component.onCompleted: {
                const focused = host.Window.activeFocusItem;
                if (focused && !host.isShownInside(focused))
                    host.previousFocus = focused;
                shown.forceActiveFocus();
            }
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Component.onDestruction: Qt.callLater(host.restoreFocus) // qmllint disable type
        }
    }
}
