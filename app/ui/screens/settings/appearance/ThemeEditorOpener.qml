import QtQuick
import QtQuick.Controls
import Brindlewick

// Opens the custom theme editor as a page without a route on the stack that shows its caller: the
// router's stack under a screen the router shows, or the settings pane's. The editor is adopted by a
// host of its own, so its back button and its close after saving pop it from that stack, whichever it
// is. While it lies on a router's stack the router's own back steps are refused: the router does not
// know the page, and its step back would take the caller away from under it.
Item {
    id: opener

    property AppRouter router: App.router
    // The editor on show, else null; it goes when its stack pops it.
    property Item editor: null
    property StackView stack: null

    // Pushes the editor on the stack; answers whether it went up. Nothing is written.
    function open(stack: StackView): bool {
        if (!stack || opener.editor)
            return false;
        const page = stack.push(editorPage, {});
        if (!page)
            return false;
        host.adopt(page);
        opener.stack = stack;
        opener.editor = page;
        return true;
    }

    Component {
        id: editorPage

        CustomThemeScreen {}
    }

    SettingsPaneHost {
        id: host

        onCloseRequested: {
            if (opener.stack && opener.editor && opener.stack.currentItem === opener.editor)
                opener.stack.pop();
        }
    }

    BackRefusal {
        router: opener.router
        refusing: opener.editor !== null
    }
}
