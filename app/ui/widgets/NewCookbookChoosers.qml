pragma Singleton
import QtQuick

// Asks what kind of cookbook to start: NewCookbookChoosers.showNewCookbookChooser(caller.Responsive,
// App.router) shows the choice as an adaptive sheet over the caller's window (the caller's Responsive
// stands for where it is asked from) and pushes the chosen screen on the router. A choice closes the sheet first and then opens
// its screen on top of the caller's, so going back returns to the caller; dismissing opens nothing.
QtObject {
    id: choosers

    // Made on first use, like the context menu's.
    property Component sheetComponent: null

    // The shown sheet, or null when the caller is in no window.
    function showNewCookbookChooser(responsive, router) {
        if (!responsive || !router)
            return null;
        if (!choosers.sheetComponent)
            choosers.sheetComponent = Qt.createComponent(Qt.resolvedUrl("NewCookbookChooserSheet.qml"));
        const shown = responsive.showAdaptiveSheet(choosers.sheetComponent, {});
        if (shown === null)
            return null;
        shown.finished.connect(route => {
            if (typeof route === "string" && route !== "")
                router.push(route);
        });
        return shown;
    }
}
