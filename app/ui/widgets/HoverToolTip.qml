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
    active: tip.wanted

    // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component outside its
    // creation context"): this file leaves them unbound, which qmllint reads as unqualified access.
    // qmllint disable unqualified
    sourceComponent: AppToolTip {
        id: shown

        objectName: "toolTip"
        text: tip.text
        delay: tip.delay
        // Shown only once it is complete: a tooltip made visible opens at once, without its delay.
        Component.onCompleted: shown.visible = Qt.binding(() => tip.wanted)
    }
    // qmllint enable unqualified
}
