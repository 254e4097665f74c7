pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Shows a router's pages: the root navigator's stack fills the view and each shell frame holds the
// shell navigator's stack. The view follows the router step by step, so a page keeps its state while
// it stays on a stack, and each page is created from its description's URL with its properties.
Item {
    id: root

    required property AppRouter router
    // The page on top, inside the top shell frame when the shell is on top.
    readonly property Item currentPage: {
        const top = rootStack.currentItem;
        return top instanceof AppShell ? top.navigator.currentItem : top;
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
            rootStack.push(shellFrame, { "firstPages": entry.pages }, operation);
        else
            rootStack.push(entry.pages[0].pageUrl, entry.pages[0].properties, operation);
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

    // A shell frame: the shell's navigation around the shell navigator's stack.
    Component {
        id: shellFrame

        AppShell {
            id: frame

            required property var firstPages

            router: root.router
            navigator: shellStack

            StackView {
                id: shellStack

                anchors.fill: parent

                Component.onCompleted: {
                    for (const page of frame.firstPages)
                        shellStack.push(page.pageUrl, page.properties, StackView.Immediate);
                }
            }
        }
    }

    Connections {
        target: root.router

        function onStackReplaced(entry: var) {
            const page = entry.pages[0];
            const operation = root.operationFor(page.presentation, false);
            if (entry.shell)
                rootStack.replace(null, shellFrame, { "firstPages": entry.pages }, operation);
            else
                rootStack.replace(null, page.pageUrl, page.properties, operation);
        }
        function onShellStackReplaced(page: var) {
            rootStack.pop(rootStack.get(0, StackView.ForceLoad), StackView.Immediate);
            const frame = (rootStack.currentItem as AppShell).navigator;
            frame.replace(null, page.pageUrl, page.properties, root.operationFor(page.presentation, false));
        }
        function onEntryPushed(entry: var) {
            root.pushEntry(entry, root.operationFor(entry.pages[0].presentation, false));
        }
        function onShellPagePushed(page: var) {
            const frame = (rootStack.currentItem as AppShell).navigator;
            frame.push(page.pageUrl, page.properties, root.operationFor(page.presentation, false));
        }
        function onEntryPopped(presentation: int) {
            root.popOne(rootStack, root.operationFor(presentation, true));
        }
        function onShellPagePopped(presentation: int) {
            root.popOne((rootStack.currentItem as AppShell).navigator, root.operationFor(presentation, true));
        }
    }
}
