import QtQuick
import Brindlewick

// The draggable strip between a list and its detail: 9 wide over the full height with a line down its
// middle, which turns into a 2-wide primary line while the pointer is over it or drags it. It shows
// the column-resize cursor and reports each step of a drag (dragged, in logical pixels to the right),
// the end of a drag and a double tap.
Item {
    id: splitter

    readonly property bool hovered: hover.hovered
    readonly property bool dragging: drag.active
    readonly property bool lit: splitter.hovered || splitter.dragging

    signal dragged(real dx)
    signal dragEnded
    signal doubleTapped

    implicitWidth: 9

    Rectangle {
        id: line

        objectName: "splitterLine"
        anchors.horizontalCenter: parent.horizontalCenter
        height: parent.height
        width: splitter.lit ? 2 : 1
        color: splitter.lit ? Qt.rgba(App.appearance.primary.r, App.appearance.primary.g, App.appearance.primary.b, 0.55) : App.appearance.hairline

        Behavior on width  {
            NumberAnimation {
                duration: 120
            }
        }
        Behavior on color  {
            ColorAnimation {
                duration: 120
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.SplitHCursor
    }

    DragHandler {
        id: drag

        // Where the pointer was at the last step, in the window: the strip moves with the drag.
        property real lastX: 0

        target: null
        yAxis.enabled: false
        cursorShape: Qt.SplitHCursor
        onActiveChanged: {
            if (drag.active)
                drag.lastX = drag.centroid.scenePosition.x;
            else
                splitter.dragEnded();
        }
        onCentroidChanged: {
            if (!drag.active)
                return;
            const x = drag.centroid.scenePosition.x;
            const dx = x - drag.lastX;
            drag.lastX = x;
            if (dx !== 0)
                splitter.dragged(dx);
        }
    }

    TapHandler {
        onDoubleTapped: splitter.doubleTapped()
    }
}
