import QtQuick
import QtQuick.Layouts
import Brindlewick

// One recipe that a shared recipe includes: collapsed to its emoji and title, expanded to its full view
// (built by the shared recipe view's step).
ColumnLayout {
    id: tile

    property SharedRecipeModel recipe
}
