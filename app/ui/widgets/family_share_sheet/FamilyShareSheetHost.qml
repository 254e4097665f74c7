import QtQuick
import Brindlewick

// Shows the family share sheets of lists and cookbooks over the window, each as an adaptive sheet, and
// the question before a shared cookbook is left. When a sheet's view goes, however it was closed, its
// model is told.
Item {
    id: host

    required property FamilyShareSheets sheets

    // The open sheet's presentation and its model, else null.
    readonly property QtObject shownSheet: _private.shown
    readonly property ResourceShareSheetModel shownModel: _private.sheet

    objectName: "familyShareSheetHost"

    QtObject {
        id: _private

        property ResourceShareSheetModel sheet: null
        property QtObject shown: null
    }

    Connections {
        target: host.sheets

        function onSheetRequested(sheet: ResourceShareSheetModel) {
            // A sheet shown in place of another: the earlier one goes first.
            if (_private.shown !== null)
                _private.shown.close(); // qmllint disable type
            _private.sheet = sheet;
            const shown = host.Responsive.showAdaptiveSheet(body, {
                "desktopMaxWidth": 520
            });
            if (shown === null) {
                _private.sheet = null;
                sheet.viewClosed();
                return;
            }
            _private.shown = shown;
            // The host may be going with the window when the sheet's view goes.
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

        ResourceShareSheet {
            model: _private.sheet // qmllint disable unqualified
        }
    }

    LeaveCookbookDialog {
        prompt: host.sheets.leavePrompt
    }
}
