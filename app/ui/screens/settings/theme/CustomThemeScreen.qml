import QtQuick
import QtQuick.Controls
import Brindlewick

// The custom theme editor, pushed as a page without a route on the stack that shows its caller.
Page {
    id: screen

    objectName: "customThemeScreen"
}
