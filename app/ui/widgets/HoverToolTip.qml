import QtQuick
import Brindlewick

// The program's tooltip (AppToolTip) over the item it is placed in, made only while it is wanted,
// as a pointer over the item: the rows of a long list would otherwise each build a popup at once.
Loader {
    id: tip

    property string text
    property int delay: 0
    // Made once this has been true for the delay, and shown at once.
    property bool wanted: false

    anchors.fill: parent
    // The delay is waited for here rather than by the popup: a row removed under the pointer is still
    // hovered while it waits for its deletion, with its bindings gone and no window left, and a popup
    // whose own delay ran out then would try to open without a window. An item out of its window makes
    // no tooltip.
    active: _private.delayed && tip.Window.window !== null

    onWantedChanged: {
        if (!tip.wanted)
            _private.delayed = false;
    }

    QtObject {
        id: _private

        property bool delayed: false
    }

    Timer {
        interval: tip.delay
        running: tip.wanted && !_private.delayed
        onTriggered: _private.delayed = true
    }

    // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component outside its
    // creation context"): this file leaves them unbound, which qmllint reads as unqualified access.
    // qmllint disable unqualified
    sourceComponent: AppToolTip {
        id: shown

        objectName: "toolTip"
        text: tip.text
        // Shown only once it is complete: a tooltip made visible opens at once.
        Component.onCompleted: shown.visible = Qt.binding(() => tip.active)
    }
    // qmllint enable unqualified
}
