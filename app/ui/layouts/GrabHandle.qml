import QtQuick
import Brindlewick

// The grab bar of a bottom sheet: 36 × 4 with round ends, in the text colour at 18 % opacity.
Rectangle {
    implicitWidth: 36
    implicitHeight: 4
    radius: 2
    color: Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.18)
}
