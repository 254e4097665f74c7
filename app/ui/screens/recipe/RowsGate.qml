import QtQuick
import Brindlewick

// Whether the rows of a list that the window does not reach may be made yet: once the window has
// shown a frame with the list's first rows, so that those are made first and alone. It stays open.
Item {
    id: gate

    // The list's sections.
    property RecipeSectionsModel model: null

    readonly property bool open: !gate.holding
    property bool holding: true

    Connections {
        target: gate.Window.window
        enabled: gate.holding && gate.model !== null && gate.model.count > 0

        function onFrameSwapped() {
            gate.holding = false;
        }
    }
}
