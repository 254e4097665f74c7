import QtQuick
import Brindlewick

// Shows the printer dialogs of our own over the window: each dialog the printer asks for, as an
// adaptive sheet, answered by its print button or, when it closes any other way, as cancelled.
Item {
    id: host

    required property DialogPrinter printer

    // The open dialog's presentation, else null.
    readonly property QtObject shownSheet: _private.shown

    QtObject {
        id: _private

        property PrinterDialogModel dialog: null
        property QtObject shown: null
    }

    Connections {
        target: host.printer

        function onDialogRequested(dialog: PrinterDialogModel) {
            _private.dialog = dialog;
            const shown = host.Responsive.showAdaptiveSheet(body, { "constraints": { "maxHeight": host.Responsive.height * 0.8 } });
            if (shown === null) {
                dialog.cancel();
                return;
            }
            _private.shown = shown;
            shown.finished.connect(result => { // qmllint disable type
                if (_private && _private.shown === shown)
                    _private.shown = null;
                if (result === true)
                    dialog.print();
                else
                    dialog.cancel();
            });
        }
    }

    Component {
        id: body

        PrinterDialog {
            dialog: _private.dialog // qmllint disable unqualified
        }
    }
}
