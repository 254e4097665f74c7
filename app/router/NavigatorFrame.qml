import QtQuick
import QtQuick.Controls

// What the router view needs of the frame around the shell's pages, whichever area makes it (the page
// table's shell frame): the shell navigator's stack, which the view steps. A focus scope, so that the
// keyboard that comes back to the frame (after a menu or a sheet closes) goes on to the page shown.
FocusScope {
    property StackView navigator: null
}
