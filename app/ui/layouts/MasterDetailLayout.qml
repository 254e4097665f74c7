import QtQuick
import Brindlewick

// A list and the item chosen in it, side by side when two panes fit (Responsive.useTwoPane): the list
// pane at the width the user gives it by dragging the splitter (remembered under layoutId, reset to
// 340 by a double tap), the splitter, and the detail pane, or the placeholder while there is none.
// Otherwise the list alone fills the space, and neither splitter nor detail is made. The layout does
// not choose: the screen passes the detail and the key of what it shows (the chosen recipe's id), and
// a new key makes the detail anew, since a detail such as the recipe screen reads its recipe once.
Item {
    id: layout

    required property Component master
    property Component detail: null
    // What the detail shows, such as the chosen recipe's id: another key is another detail.
    property string detailKey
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
        sourceComponent: _private.remaking ? null : layout.detail ? layout.detail : placeholder
    }

    QtObject {
        id: _private

        // Set for an instant while the key changes, so that the loader lets its detail go and makes it
        // again for the new key.
        property bool remaking: false
    }

    onDetailKeyChanged: {
        _private.remaking = true;
        _private.remaking = false;
    }

    Component {
        id: placeholder

        DefaultPlaceholder {
        }
    }
}
