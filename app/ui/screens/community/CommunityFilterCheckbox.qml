import QtQuick
import Brindlewick

// A filter row's check box: 26 × 26 with corners of 7 and a 2-pixel border, filled in the primary
// colour with a check mark when ticked; the row that holds it takes the tap.
Rectangle {
    id: box

    required property bool ticked

    readonly property Appearance colors: App.appearance

    implicitWidth: 26
    implicitHeight: 26
    radius: 7
    border.width: 2
    border.color: box.ticked ? box.colors.primary : box.colors.border
    color: box.ticked ? box.colors.primary : "transparent"

    Behavior on color {
        ColorAnimation {
            duration: 120
        }
    }

    AppIcon {
        anchors.centerIn: parent
        visible: box.ticked
        name: "check"
        size: 18
        color: box.colors.onPrimary
    }
}
