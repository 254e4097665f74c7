import QtQuick
import Brindlewick

// The rows of the settings screen's data section, in the narrow list and in the wide pane alike: export
// and backup, import and restore, the starter recipes and the reset. Each row opens its sheet or its
// dialog here, over this section's own data actions.
Item {
    id: root

    objectName: "settingsDataSection"

    // Whether the section is drawn as the wide layout's pane card rather than a group of the narrow list.
    property bool wide: false
    // The settings screen's search text: the rows that do not match it are left out.
    property string query: ""
    // The rows the settings screen's search leaves listed, in order, by id: "export", "import",
    // "restoreDefaults" and "deleteData".
    property var shownRows: ["export", "import", "restoreDefaults", "deleteData"]
    // The object whose life stands for the settings screen being shown; the section itself by default.
    property QtObject screen: root

    readonly property Appearance colors: App.appearance
    readonly property alias actions: dataActions
    // The rows that the search keeps (by the same rule as the settings screen's), in the language shown
    // and with the running export's state.
    readonly property var listedRows: {
        L10n.language;
        dataActions.transferRunning;
        const listed = [];
        for (let i = 0; i < root.shownRows.length; ++i)
            listed.push(root.shownRows[i]);
        return dataActions.rows(root.query).filter(info => listed.includes(info.id));
    }
    readonly property bool hasRows: root.listedRows.length > 0
    // Every row's texts, whether or not the search keeps it (a row left out keeps its last texts).
    readonly property var allRows: {
        L10n.language;
        dataActions.transferRunning;
        return dataActions.rows("");
    }

    function rowInfo(id) {
        for (let i = 0; i < root.allRows.length; ++i) {
            if (root.allRows[i].id === id)
                return root.allRows[i];
        }
        return {
            id: id,
            icon: "",
            title: "",
            subtitle: "",
            enabled: false
        };
    }

    // The sheet and the dialog on screen, null when none is.
    property QtObject currentSheet: null
    property QtObject currentDialog: null

    // Its width comes from whoever places it, never from its rows, whose width follows it.
    implicitWidth: 320
    implicitHeight: group.implicitHeight
    visible: root.hasRows

    function activate(id) {
        if (id === "export")
            root.showExportOptions();
        else if (id === "import")
            root.showImportOptions();
        else if (id === "restoreDefaults")
            root.openDialog(restoreDefaultsDialog, {});
        else if (id === "deleteData")
            root.showResetConfirmation();
    }

    function showSheet(body, options) {
        const sheet = root.Responsive.showAdaptiveSheet(body, options);
        if (sheet === null)
            return;
        root.currentSheet = sheet;
        sheet.finished.connect(() => { // qmllint disable type
            if (root !== null && root.currentSheet === sheet)
                root.currentSheet = null;
        });
    }

    function showExportOptions() {
        root.showSheet(exportSheetBody, {
            desktopMaxWidth: 480,
            desktopMaxHeight: 640,
            backgroundColor: root.colors.surface
        });
    }

    function showImportOptions() {
        root.showSheet(importSheetBody, {
            desktopMaxWidth: 440,
            desktopMaxHeight: 240,
            backgroundColor: root.colors.surface
        });
    }

    // Each dialog is made when it opens and let go when it closes, so a reopened one starts anew.
    function openDialog(component, properties) {
        // Over the whole window, centred there, whatever part of the screen the section fills.
        const dialog = component.createObject(root.Window.window ? root.Window.window.contentItem : root, properties);
        if (dialog === null)
            return null;
        root.currentDialog = dialog;
        dialog.closed.connect(() => {
            if (root !== null && root.currentDialog === dialog)
                root.currentDialog = null;
            dialog.destroy();
        });
        dialog.open();
        return dialog;
    }

    function showResetConfirmation() {
        root.openDialog(resetChoiceDialog, {});
    }

    function showTypeDeleteConfirmation(scope) {
        root.openDialog(typeDeleteDialog, {
            scope: scope
        });
    }

    SettingsDataActions {
        id: dataActions

        services: App.settingsData
        screen: root.screen
    }

    TouchGroup {
        id: group

        objectName: "settingsDataGroup"
        // The narrow list's groups stand 16 in from the edges; the pane's card fills its column.
        width: root.width
        leftInset: root.wide ? 0 : 16
        rightInset: root.wide ? 0 : 16
        rows: root.listedRows.map(info => rowItems.byId[info.id]).filter(row => row !== undefined && row !== null)
    }

    // The four rows, each placed in the group while the search keeps it.
    Item {
        id: rowItems

        readonly property var byId: ({
                "export": exportRow,
                "import": importRow,
                "restoreDefaults": restoreRow,
                "deleteData": deleteRow
            })

        // The rows wait here, unseen, until the group takes the ones the search keeps.
        visible: false

        TouchRow {
            id: exportRow

            objectName: "settingsDataRow_export"
            icon: root.rowInfo("export").icon
            title: root.rowInfo("export").title
            subtitle: root.rowInfo("export").subtitle
            chevron: true
            enabled: root.rowInfo("export").enabled
            opacity: enabled ? 1 : 0.5
            onClicked: root.activate("export")
        }
        TouchRow {
            id: importRow

            objectName: "settingsDataRow_import"
            icon: root.rowInfo("import").icon
            title: root.rowInfo("import").title
            subtitle: root.rowInfo("import").subtitle
            chevron: true
            enabled: root.rowInfo("import").enabled
            opacity: enabled ? 1 : 0.5
            onClicked: root.activate("import")
        }
        TouchRow {
            id: restoreRow

            objectName: "settingsDataRow_restoreDefaults"
            icon: root.rowInfo("restoreDefaults").icon
            title: root.rowInfo("restoreDefaults").title
            subtitle: root.rowInfo("restoreDefaults").subtitle
            chevron: true
            onClicked: root.activate("restoreDefaults")
        }
        TouchRow {
            id: deleteRow

            objectName: "settingsDataRow_deleteData"
            icon: root.rowInfo("deleteData").icon
            title: root.rowInfo("deleteData").title
            subtitle: root.rowInfo("deleteData").subtitle
            destructive: true
            onClicked: root.activate("deleteData")
        }
    }

    ResetProgressDialog {
        id: progressDialog

        running: dataActions.resetRunning
    }

    Component {
        id: exportSheetBody

        ExportOptionsSheet {
            actions: dataActions // qmllint disable unqualified
        }
    }

    Component {
        id: importSheetBody

        ImportOptionsSheet {
            actions: dataActions // qmllint disable unqualified
        }
    }

    Component {
        id: restoreDefaultsDialog

        RestoreDefaultsDialog {
            onConfirmed: dataActions.addStarterRecipes() // qmllint disable unqualified
        }
    }

    Component {
        id: resetChoiceDialog

        ResetChoiceDialog {
            texts: dataActions.resetTexts(0) // qmllint disable unqualified
            onLocalChosen: root.showTypeDeleteConfirmation(0) // qmllint disable unqualified
            onAllChosen: root.openDialog(allDataWarningDialog, {}) // qmllint disable unqualified
        }
    }

    Component {
        id: allDataWarningDialog

        AllDataWarningDialog {
            showsAccountBullets: dataActions.signedIn // qmllint disable unqualified
            onContinued: root.showTypeDeleteConfirmation(1) // qmllint disable unqualified
        }
    }

    Component {
        id: typeDeleteDialog

        TypeDeleteDialog {
            actions: dataActions // qmllint disable unqualified
            onConfirmed: scope => dataActions.performReset(scope) // qmllint disable unqualified
        }
    }
}
