import QtQuick
import Brindlewick

// The mark that stands in place of a count that could not be read, in the error colour: in the rows of
// the desktop sidebar and on the badge of the tab bar and the tab rail.
AppIcon {
    name: "error_outline"
    size: 16
    color: App.appearance.error
}
