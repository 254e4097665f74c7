import QtQuick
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

    readonly property CommandPaletteOverlay overlay: loader.item as CommandPaletteOverlay

    function restoreFocus() {
        // Something else (the other sheet) may have taken the focus meanwhile.
        if (root.overlays.commandPaletteOpen || root.overlays.shortcutsCheatSheetOpen)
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

        // The focus is noted before the palette loads, as the palette's field takes it on loading.
        function onCommandPaletteOpenChanged() {
            if (root.overlays.commandPaletteOpen) {
                focusReturn.remember();
                loader.active = true;
            } else {
                loader.active = false;
                // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
                Qt.callLater(root.restoreFocus); // qmllint disable type
            }
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: false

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
