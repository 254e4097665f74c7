pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The shell's frame as the router view shows it (the page table's shell frame): the shell's navigation
// around the shell navigator's stack, which starts with the entry's pages.
AppShell {
    id: frame

    // The entry's pages as page descriptions, bottom first.
    required property var firstPages

    navigator: shellStack

    StackView {
        id: shellStack

        anchors.fill: parent
        focus: true

        Component.onCompleted: {
            for (const page of frame.firstPages)
                shellStack.push(page.pageUrl, page.properties, StackView.Immediate);
        }
    }
}
