import QtQuick
import Brindlewick

// Shows the add-recipe chooser and sheet for the shell, the command palette and the screens, and
// opens what they close with: the recipe editor, the import preview or another route.
Item {
    id: dialogs

    function showNewRecipeDialog(cookbookId: string) {
        _private.cookbookId = cookbookId;
        const shown = dialogs.Responsive.showAdaptiveSheet(chooser);
        if (shown === null)
            return;
        shown.finished.connect(result => { // qmllint disable type
            if (result === "create")
                App.router.push("/cookbook/" + encodeURIComponent(cookbookId) + "/new-recipe");
            else if (result === "import")
                dialogs.showImportDialog(cookbookId, false);
        });
    }

    function showImportDialog(cookbookId: string, autoScanBarcode: bool) {
        _private.cookbookId = cookbookId;
        _private.autoScanBarcode = autoScanBarcode;
        _private.openedFile = "";
        dialogs.showImportSheet();
    }

    // The sheet over a file handed to the program, which takes its file road at once.
    function showFileImport(cookbookId: string, path: string) {
        _private.cookbookId = cookbookId;
        _private.autoScanBarcode = false;
        _private.openedFile = path;
        dialogs.showImportSheet();
    }

    function showImportSheet() {
        const shown = dialogs.Responsive.showAdaptiveSheet(importSheet);
        if (shown === null)
            return;
        shown.finished.connect(result => { // qmllint disable type
            if (!result)
                return;
            if (result.preview)
                App.router.push("/import-preview", { "model": result.preview });
            else if (result.location)
                App.router.push(result.location, result.extra);
        });
    }

    QtObject {
        id: _private

        property string cookbookId
        property bool autoScanBarcode
        property string openedFile
    }

    Component {
        id: chooser

        AddRecipeChooser {}
    }

    Component {
        id: importSheet

        ImportRecipeSheet {
            cookbookId: _private.cookbookId // qmllint disable unqualified
            autoScanBarcode: _private.autoScanBarcode // qmllint disable unqualified
            openedFile: _private.openedFile // qmllint disable unqualified
        }
    }
}
