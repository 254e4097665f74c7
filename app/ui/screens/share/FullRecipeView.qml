import QtQuick
import QtQuick.Layouts
import Brindlewick

// The read-only view of one recipe of a share link (built by the shared recipe view's step). It is as
// tall as its content and scrolls with the screen that holds it.
ColumnLayout {
    id: view

    property SharedRecipeModel recipe
}
