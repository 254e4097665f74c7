import QtQuick
import Brindlewick

// Shows the sub-recipe chooser's sheets over the window: each sheet the chooser asks for, as an
// adaptive sheet, answered by its confirm button or, when it closes any other way, as cancelled.
Item {
    id: host

    required property SubRecipeChooserService chooser

    // The open sheet's presentation, else null.
    readonly property QtObject shownSheet: _private.shown

    QtObject {
        id: _private

        property SubRecipeChooserSheet sheet: null
        property QtObject shown: null
    }

    Connections {
        target: host.chooser

        function onSheetRequested(sheet: SubRecipeChooserSheet) {
            _private.sheet = sheet;
            const shown = host.Responsive.showAdaptiveSheet(body, { "constraints": { "maxHeight": host.Responsive.height * 0.8 } });
            if (shown === null) {
                sheet.cancel();
                return;
            }
            _private.shown = shown;
            shown.finished.connect(result => { // qmllint disable type
                _private.shown = null;
                if (result === true)
                    sheet.confirm();
                else
                    sheet.cancel();
            });
        }
    }

    Component {
        id: body

        SubRecipeChooserSheetBody {
            sheet: _private.sheet // qmllint disable unqualified
        }
    }
}
