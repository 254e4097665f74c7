import QtQuick
import QtQuick.Controls
import Brindlewick

// Shows the bulk nutrition sheets over the window, each as an adaptive sheet. While a sheet's run goes,
// the sheet refuses the escape key, a press outside and a drag down, and the router refuses the steps
// back; closing it any other way (the window going, a sheet shown in its place) stops the run. When
// the sheet's view goes, however it was closed, its model is told.
Item {
    id: host

    required property BulkNutritionSheetService service
    // The router whose back requests a run refuses.
    property AppRouter router: App.router

    // The open sheet's presentation and its model, else null.
    readonly property QtObject shownSheet: _private.shown
    readonly property BulkNutritionSheetModel shownModel: _private.sheet

    QtObject {
        id: _private

        property BulkNutritionSheetModel sheet: null
        property QtObject shown: null
    }

    BackRefusal {
        router: host.router
        refusing: _private.sheet !== null && _private.sheet.refusesDismissal
    }

    Connections {
        target: host.service

        function onSheetRequested(sheet: BulkNutritionSheetModel, options: var) {
            _private.sheet = sheet;
            const shown = host.Responsive.showAdaptiveSheet(body, Object.assign({
                "constraints": {
                    "maxHeight": host.Responsive.height * 0.95
                }
            }, options));
            if (shown === null) {
                _private.sheet = null;
                sheet.viewClosed();
                return;
            }
            _private.shown = shown;
            shown.closePolicy = Qt.binding(() => sheet && sheet.refusesDismissal ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside); // qmllint disable type
            // The host may be going with the window when the sheet's view goes, and the opener with
            // its sheets before it.
            shown.finished.connect(() => { // qmllint disable type
                if (_private && _private.shown === shown) {
                    _private.shown = null;
                    _private.sheet = null;
                }
                if (sheet && sheet.viewClosed)
                    sheet.viewClosed();
            });
        }
    }

    Component {
        id: body

        BulkNutritionSheet {
            model: _private.sheet // qmllint disable unqualified
        }
    }
}
