import QtQuick
import Brindlewick

// The round mark of a card in selection mode: selected, filled and bordered in the accent colour with a
// check mark of 0.7 of its size in the colour on the accent; not selected, the background at 85 % with
// a border of the text colour at 35 %. Changes animate over 120 ms.
Rectangle {
    id: dot

    required property bool selected
    property real diameter: 22

    width: dot.diameter
    height: dot.diameter
    radius: dot.diameter / 2
    border.width: 1.5
    border.color: dot.selected ? App.appearance.primary : Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.35)
    color: dot.selected ? App.appearance.primary : Qt.rgba(App.appearance.background.r, App.appearance.background.g, App.appearance.background.b, 0.85)

    Behavior on color {
        ColorAnimation {
            duration: 120
        }
    }

    AppIcon {
        anchors.centerIn: parent
        visible: dot.selected
        name: "check_rounded"
        size: 0.7 * dot.diameter
        color: App.appearance.onPrimary
    }
}
