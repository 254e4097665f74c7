import QtQuick
import Brindlewick

// A list and the item chosen in it, side by side when two panes fit (Responsive.useTwoPane): the list
// pane at the width the user gives it by dragging the splitter (remembered under layoutId, reset to
// 340 by a double tap), the splitter, and the detail pane, or the placeholder while there is none.
// Otherwise the list alone fills the space, and neither splitter nor detail is made. The layout does
// not choose: the screen passes a new detail when the selection changes.
Item {
    id: layout

    required property Component master
    property Component detail: null
    // Names the remembered width, such as "recipes" or "search".
    required property string layoutId

    readonly property bool twoPane: Responsive.useTwoPane
    // The list pane's width on screen.
    readonly property real masterWidth: masterPane.width

    MasterDetailLayoutState {
        id: widthState

        widths: App.masterDetailWidths
        layoutId: layout.layoutId
        availableWidth: layout.width
    }

    // The list keeps its state when the detail comes and goes.
    Loader {
        id: masterPane

        objectName: "masterPane"
        width: layout.twoPane ? widthState.shownWidth : layout.width
        height: layout.height
        sourceComponent: layout.master
    }

    Loader {
        id: splitterPane

        objectName: "splitterPane"
        active: layout.twoPane
        x: masterPane.width
        width: 9
        height: layout.height
        sourceComponent: PaneSplitter {
            // Read through the context: qmllint asks for a bound component, which Qt 6.4's Loader cannot make.
            onDragged: dx => widthState.drag(dx)
            onDragEnded: widthState.endDrag() // qmllint disable unqualified
            onDoubleTapped: widthState.reset() // qmllint disable unqualified
        }
    }

    Loader {
        id: detailPane

        objectName: "detailPane"
        active: layout.twoPane
        x: masterPane.width + 9
        width: Math.max(0, layout.width - x)
        height: layout.height
        sourceComponent: layout.detail ? layout.detail : placeholder
    }

    Component {
        id: placeholder

        DefaultPlaceholder {
        }
    }
}
