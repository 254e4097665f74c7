import QtQuick
import QtQuick.Window

// The keyboard focus of a layer over the window's content (the command palette, the shortcuts sheet,
// cooking mode), placed in the layer's host: remember() notes the item that holds the focus as the
// layer comes up (unless the layer's own items already took it), and giveBack() hands it back once the
// layer has gone, to that item while it still stands in the window, else to the fallback. Without it
// the focus leaves with the layer's items and the window's keys reach nothing.
Item {
    id: root

    // Takes the focus back when the item that had it is gone.
    property Item fallback: null

    // The item that held the focus when the layer came up.
    property Item previous: null

    function remember() {
        const focused = root.Window.activeFocusItem;
        let ancestor = focused;
        while (ancestor && ancestor !== root.parent)
            ancestor = ancestor.parent;
        if (ancestor === null)
            root.previous = focused;
    }
    function giveBack() {
        const target = root.previous && root.isShown(root.previous) ? root.previous : root.fallback;
        root.previous = null;
        if (target)
            target.forceActiveFocus();
    }
    // Whether the item still stands, shown and enabled, in this window.
    function isShown(item: Item): bool {
        let ancestor = item;
        while (ancestor && ancestor !== root.Window.contentItem)
            ancestor = ancestor.parent;
        return ancestor !== null && item.visible && item.enabled;
    }

    visible: false
}
