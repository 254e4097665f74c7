import QtQuick
import QtQuick.Window
import Brindlewick

// Shows the command palette over the whole window while the overlays' state says so, and gives the
// keyboard focus back to where it was once the palette has gone. Lay it over the window's content,
// which it lists as covered so that the palette shows it blurred.
Item {
    id: root

    objectName: "commandPaletteHost"

    required property ShellOverlays overlays
    required property CommandPalette palette
    property list<Item> covered
    // Takes the focus after the palette closes when the item that had it before is gone.
    property Item fallbackFocus: null

    // The item that held the focus when the palette opened.
    property Item previousFocus: null
    readonly property CommandPaletteOverlay overlay: loader.item as CommandPaletteOverlay

    function restoreFocus() {
        const target = root.previousFocus && root.isShown(root.previousFocus) ? root.previousFocus : root.fallbackFocus;
        root.previousFocus = null;
        // Something else (the shortcut sheet) may have taken the focus meanwhile.
        if (target && root.overlays.commandPaletteOpen === false && !root.overlays.shortcutsCheatSheetOpen)
            target.forceActiveFocus();
    }
    // Whether the item still stands in this window.
    function isShown(item: Item): bool {
        let ancestor = item;
        while (ancestor && ancestor !== root.Window.contentItem)
            ancestor = ancestor.parent;
        return ancestor !== null && item.visible && item.enabled;
    }

    visible: loader.active

    Connections {
        target: root.overlays

        function onCommandPaletteOpenChanged() {
            if (root.overlays.commandPaletteOpen)
                root.previousFocus = root.Window.activeFocusItem;
            else
                // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
                Qt.callLater(root.restoreFocus); // qmllint disable type
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: root.overlays.commandPaletteOpen

        // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
        sourceComponent: CommandPaletteOverlay {
            palette: root.palette // qmllint disable unqualified
            overlays: root.overlays // qmllint disable unqualified
            // Qt 6.4's qmllint also reads a list<Item> property as a list of another type.
            covered: root.covered // qmllint disable unqualified type
            focus: true
        }
    }
}
