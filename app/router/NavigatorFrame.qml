import QtQuick
import QtQuick.Controls

// What the router view needs of the frame around the shell's pages, whichever area makes it (the page
// table's shell frame): the shell navigator's stack, which the view steps.
Item {
    property StackView navigator: null
}
