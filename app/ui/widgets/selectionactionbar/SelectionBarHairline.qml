import QtQuick
import Brindlewick

// The hairline between the groups of the selection bar's wide form.
Rectangle {
    width: visible ? 1 : 0
    height: 20
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    color: App.appearance.hairline
}
