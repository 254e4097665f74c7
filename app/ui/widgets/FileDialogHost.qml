import QtQuick
import QtQuick.Dialogs
import Brindlewick

// Shows the program's own file dialog (Qt Quick Dialogs' FileDialog) when the desktop has no portal
// to draw one: it answers the requests of the program's QuickFileDialogs, one at a time.
Item {
    id: host

    required property QuickFileDialogs requests
    readonly property alias dialog: dialog

    QtObject {
        id: _private

        // The request the open dialog answers; 0 when none is open.
        property int request: 0

        function finish(file: url) {
            const request = _private.request;
            _private.request = 0;
            if (request !== 0)
                host.requests.answer(request, file);
        }
    }

    FileDialog {
        id: dialog

        objectName: "programFileDialog"
        onAccepted: _private.finish(dialog.selectedFile)
        onRejected: _private.finish("")
    }

    Connections {
        target: host.requests

        function onDialogRequested(request: int, title: string, save: bool, folder: url, suggestedFile: url, nameFilters: list<string>) {
            _private.request = request;
            dialog.title = title;
            dialog.fileMode = save ? FileDialog.SaveFile : FileDialog.OpenFile;
            // Qt 6.4's own dialog labels its button "Open" in either mode; a save says so. Empty gives
            // the dialog's own label back.
            dialog.acceptLabel = save ? L10n.actionSave : "";
            dialog.nameFilters = nameFilters;
            dialog.currentFolder = folder;
            // The name proposed for a save. An open dialog is left to start on the folder's first entry,
            // as it chooses itself: it refuses to start on a file that does not exist, an empty one too.
            if (save)
                dialog.selectedFile = suggestedFile;
            dialog.open();
        }

        // A newer request ended this one: the dialog closes without answering again.
        function onAnswered(request: int, file: url) {
            if (request === _private.request) {
                _private.request = 0;
                dialog.close();
            }
        }
    }
}
