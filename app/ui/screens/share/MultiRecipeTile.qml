import QtQuick
import QtQuick.Layouts
import Brindlewick

// One recipe of a shared cookbook: collapsed to its emoji and title, expanded to the full view with its
// own save button (built by the shared recipe view's step).
ColumnLayout {
    id: tile

    property SharedRecipeModel recipe
    // While the viewer saves, copies or joins, the save button is disabled and spins.
    property bool busy: false

    signal saveRequested()
}
