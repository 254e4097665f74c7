import QtQuick
import Brindlewick

// Shows the keyboard shortcuts sheet over everything else of the window, the command palette
// included, while the overlays' state says so, and gives the keyboard focus back once it has gone.
// Lay it over the window's content, which it lists as covered so that the sheet shows it blurred.
Item {
    id: root

    objectName: "shortcutsCheatSheetHost"

    required property ShellOverlays overlays
    property list<Item> covered
    // Takes the focus after the sheet closes when the item that had it before is gone.
    property Item fallbackFocus: null

    readonly property ShortcutsCheatSheetOverlay overlay: loader.item as ShortcutsCheatSheetOverlay

    function restoreFocus() {
        // Something else (the other sheet) may have taken the focus meanwhile.
        if (root.overlays.shortcutsCheatSheetOpen || root.overlays.commandPaletteOpen)
            focusReturn.previous = null;
        else
            focusReturn.giveBack();
    }

    FocusReturn {
        id: focusReturn

        fallback: root.fallbackFocus
    }

    visible: loader.active

    Connections {
        target: root.overlays

        function onShortcutsCheatSheetOpenChanged() {
            if (root.overlays.shortcutsCheatSheetOpen)
                focusReturn.remember();
            else
                // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
                Qt.callLater(root.restoreFocus); // qmllint disable type
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: root.overlays.shortcutsCheatSheetOpen

        // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
        sourceComponent: ShortcutsCheatSheetOverlay {
            overlays: root.overlays // qmllint disable unqualified
            // Qt 6.4's qmllint also reads a list<Item> property as a list of another type.
            covered: root.covered // qmllint disable unqualified type
            focus: true
        }
    }
}
