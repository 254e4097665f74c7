pragma Singleton
import QtQuick
import Brindlewick

// Shows the update sheet of a downloaded community cookbook:
// CookbookUpdateSheets.showCookbookUpdateSheet(caller.Responsive, services, cookbookId), a bottom sheet
// on narrow windows and a dialog of at most 560 by 720 on wide ones. Returns the sheet, whose
// finished comes when it closes; null when the caller is in no window.
QtObject {
    id: sheets

    // What the sheet being made is for; the sheet reads them once, when it loads.
    property CookbookScreens services: null
    property string cookbookId: ""
    // The model of the sheet made last, which tells it when its sheet starts to close.
    property CookbookUpdateSheetModel madeModel: null

    // Made on first use: a singleton that named the sheet's type would depend on the module that
    // holds it.
    property Component sheetComponent: null

    function showCookbookUpdateSheet(responsive, services, cookbookId) {
        if (!responsive || !services || cookbookId === "")
            return null;
        sheets.services = services;
        sheets.cookbookId = cookbookId;
        if (!sheets.sheetComponent)
            sheets.sheetComponent = Qt.createComponent(Qt.resolvedUrl("CookbookUpdateSheet.qml"));
        sheets.madeModel = null;
        const shown = responsive.showAdaptiveSheet(sheets.sheetComponent, {
                "desktopMaxWidth": 560,
                "desktopMaxHeight": 720
            });
        if (shown === null)
            return null;
        // From the moment the sheet starts to close, nothing that finishes shows in it.
        const model = sheets.madeModel;
        shown.aboutToHide.connect(() => {
            if (model)
                model.dismissed();
        });
        return shown;
    }
}
