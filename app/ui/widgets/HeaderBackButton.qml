import QtQuick
import Brindlewick

// The back button of page headers: a toolbar button with the back arrow that pops the page on top,
// when there is one to pop and no page refuses to be stepped back from.
ToolbarIconButton {
    id: back

    // The router whose page on top is popped.
    property AppRouter router: App.router

    icon: "arrow_back_rounded"
    tooltip: L10n.backButtonTooltip
    boxSize: 32
    iconSize: 18
    onClicked: {
        if (back.router.canPop && !back.router.refusesBack())
            back.router.pop();
    }
}
