pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Shows a router's pages: the root navigator's stack fills the view and each shell frame (the page
// table's, router.shellFrameUrl) holds the shell navigator's stack. The view follows the router step by
// step, so a page keeps its state while it stays on a stack, and each page is created from its
// description's URL with its properties.
Item {
    id: root

    required property AppRouter router
    // The page on top, inside the top shell frame when the shell is on top.
    readonly property Item currentPage: {
        const top = rootStack.currentItem;
        const navigator = root.navigatorOf(top);
        return navigator ? navigator.currentItem : top;
    }

    // The shell navigator's stack of a shell frame; null for a page of the root stack.
    function navigatorOf(item: Item): StackView {
        return item instanceof NavigatorFrame ? (item as NavigatorFrame).navigator : null;
    }

    function operationFor(presentation: int, leaving: bool): int {
        if (presentation === AppRouter.NoTransition)
            return StackView.Immediate;
        if (presentation === AppRouter.FullScreenDialog) {
            _private.dialogLeaving = leaving;
            return StackView.ReplaceTransition;
        }
        return leaving ? StackView.PopTransition : StackView.PushTransition;
    }

    function pushEntry(entry: var, operation: int) {
        if (entry.shell)
            rootStack.push(root.router.shellFrameUrl, root.shellFrameProperties(entry), operation);
        else
            rootStack.push(entry.pages[0].pageUrl, entry.pages[0].properties, operation);
    }

    function shellFrameProperties(entry: var): var {
        return {
            "router": root.router,
            "firstPages": entry.pages
        };
    }

    function popOne(stack: StackView, operation: int) {
        stack.pop(stack.get(stack.depth - 2, StackView.ForceLoad), operation);
    }

    Component.onCompleted: {
        for (const entry of root.router.entries())
            root.pushEntry(entry, StackView.Immediate);
        root.router.mounted = true;
    }
    Component.onDestruction: {
        if (root.router)
            root.router.mounted = false;
    }

    QtObject {
        id: _private

        // Full-screen dialog pages rise from the bottom and sink back. They move with the replace
        // transitions, which ordinary pages never use, so the style's push and pop stay as they are.
        property bool dialogLeaving: false
    }

    StackView {
        id: rootStack

        anchors.fill: parent

        replaceEnter: Transition {
            YAnimator {
                from: _private.dialogLeaving ? 0 : rootStack.height
                to: 0
                duration: 250
                easing.type: Easing.OutCubic
            }
        }
        replaceExit: Transition {
            YAnimator {
                from: 0
                to: _private.dialogLeaving ? rootStack.height : 0
                duration: 250
                easing.type: Easing.InCubic
            }
        }
    }

    Connections {
        target: root.router

        function onStackReplaced(entry: var) {
            const page = entry.pages[0];
            const operation = root.operationFor(page.presentation, false);
            if (entry.shell)
                rootStack.replace(null, root.router.shellFrameUrl, root.shellFrameProperties(entry), operation);
            else
                rootStack.replace(null, page.pageUrl, page.properties, operation);
        }
        function onShellStackReplaced(page: var) {
            rootStack.pop(rootStack.get(0, StackView.ForceLoad), StackView.Immediate);
            const frame = root.navigatorOf(rootStack.currentItem);
            frame.replace(null, page.pageUrl, page.properties, root.operationFor(page.presentation, false));
        }
        function onEntryPushed(entry: var) {
            root.pushEntry(entry, root.operationFor(entry.pages[0].presentation, false));
        }
        function onShellPagePushed(page: var) {
            const frame = root.navigatorOf(rootStack.currentItem);
            frame.push(page.pageUrl, page.properties, root.operationFor(page.presentation, false));
        }
        // A swapped page appears without a transition: the page it replaces has just decided to
        // become it, and sliding over it would read as a new step.
        function onEntryReplaced(entry: var) {
            if (entry.shell)
                rootStack.replace(rootStack.currentItem, root.router.shellFrameUrl, root.shellFrameProperties(entry), StackView.Immediate);
            else
                rootStack.replace(rootStack.currentItem, entry.pages[0].pageUrl, entry.pages[0].properties, StackView.Immediate);
        }
        function onShellPageReplaced(page: var) {
            const frame = root.navigatorOf(rootStack.currentItem);
            frame.replace(frame.currentItem, page.pageUrl, page.properties, StackView.Immediate);
        }
        function onEntryPopped(presentation: int) {
            root.popOne(rootStack, root.operationFor(presentation, true));
        }
        function onShellPagePopped(presentation: int) {
            root.popOne(root.navigatorOf(rootStack.currentItem), root.operationFor(presentation, true));
        }
    }
}
