import QtQuick
import Brindlewick

// The program's tooltip (AppToolTip) over the item it is placed in, made only while it is wanted,
// as a pointer over the item: the rows of a long list would otherwise each build a popup at once.
Loader {
    id: tip

    property string text
    property int delay: 0
    // Made while true, and shown after the delay.
    property bool wanted: false

    anchors.fill: parent
    // An item on its way out of the scene (a list row removed under the pointer) is still hovered, but
    // has no window left to open a popup in.
    active: tip.wanted && tip.Window.window !== null

    // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component outside its
    // creation context"): this file leaves them unbound, which qmllint reads as unqualified access.
    // qmllint disable unqualified
    sourceComponent: AppToolTip {
        id: shown

        objectName: "toolTip"
        text: tip.text
        delay: tip.delay
        // Shown only once it is complete: a tooltip made visible opens at once, without its delay.
        Component.onCompleted: shown.visible = Qt.binding(() => tip.active)
    }
    // qmllint enable unqualified
}
