import QtQuick
import Brindlewick

// The back button of page headers: a toolbar button with the back arrow that pops the page on top,
// when there is one to pop and no page refuses to be stepped back from. A page that the settings
// screen opened in its pane hands its attached SettingsPaneHost, and then the button closes the page
// there instead.
ToolbarIconButton {
    id: back

    // The router whose page on top is popped.
    property AppRouter router: App.router
    // The page's attached SettingsPaneHost, where the page may lie in the settings pane.
    property SettingsPanePage pane: null

    icon: "arrow_back_rounded"
    tooltip: L10n.backButtonTooltip
    boxSize: 32
    iconSize: 18
    onClicked: {
        if (back.pane && back.pane.inPane)
            back.pane.close(back.router);
        else if (back.router.canPop && !back.router.refuseBack())
            back.router.pop();
    }
}
