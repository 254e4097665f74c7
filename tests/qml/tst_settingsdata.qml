import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The settings screen's data section on its own, over the test root (nobody is signed in there): the
// rows the search keeps, the export sheet's choices, the reset's dialogs and the blocking progress.
TestCase {
    id: testCase

    name: "SettingsData"
    width: 800
    height: 700
    when: windowShown

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property alias section: section
            property alias progress: progress

            visible: true
            width: 800
            height: 700

            SettingsDataSection {
                id: section

                width: 600
            }
            ResetProgressDialog {
                id: progress
            }
        }
    }

    function placed() {
        const window = createTemporaryObject(windowComponent, testCase);
        verify(window !== null);
        waitForRendering(window.contentItem);
        return window;
    }

    function test_theSearchKeepsMatchingRows_data() {
        return [
            { tag: "empty", query: "", shown: ["export", "import", "restoreDefaults", "deleteData"] },
            { tag: "blank", query: "   ", shown: ["export", "import", "restoreDefaults", "deleteData"] },
            { tag: "erase", query: "erase", shown: ["deleteData"] },
            { tag: "title", query: " EXPORT ", shown: ["export"] },
            { tag: "none", query: "zzz", shown: [] },
        ];
    }

    function test_theSearchKeepsMatchingRows(data) {
        const window = placed();
        window.section.query = data.query;
        compare(window.section.listedRows.map(row => row.id), data.shown);
        compare(window.section.visible, data.shown.length > 0);
        if (data.tag === "erase")
            verify(window.section.listedRows[0].destructive);
    }

    function test_theSettingsScreensListNarrowsTheRows() {
        const window = placed();
        window.section.shownRows = ["import", "deleteData"];
        compare(window.section.listedRows.map(row => row.id), ["import", "deleteData"]);
    }

    function exportSheet(window) {
        window.section.activate("export");
        tryVerify(() => window.section.currentSheet !== null);
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(window.contentItem.parent, "exportOptionsSheet");
            return sheet !== null && sheet.visible;
        });
        return sheet;
    }

    function test_theJsonButtonFollowsTheTicksAndAReopenedSheetStartsAnew() {
        const window = placed();
        let sheet = exportSheet(window);
        const button = findChild(sheet, "exportJsonButton");
        compare(findChild(sheet, "exportAdvancedOptions").visible, false);
        mouseClick(findChild(sheet, "exportAdvancedToggle"));
        tryCompare(findChild(sheet, "exportAdvancedOptions"), "visible", true);
        compare(button.text, "Full Backup");
        findChild(sheet, "exportChoice2").clicked();
        compare(button.text, "Partial Backup");
        // The rows further down may lie below the sheet's fold: their own taps.
        for (let i = 0; i < 6; ++i) {
            if (sheet.state.choice(i))
                findChild(sheet, "exportChoice" + i).clicked();
        }
        compare(button.text, "None Selected");
        verify(!button.enabled);
        // Folding and unfolding keeps the ticks.
        mouseClick(findChild(sheet, "exportAdvancedToggle"));
        mouseClick(findChild(sheet, "exportAdvancedToggle"));
        compare(button.text, "None Selected");
        window.section.currentSheet.close();
        tryVerify(() => window.section.currentSheet === null);
        sheet = exportSheet(window);
        compare(findChild(sheet, "exportJsonButton").text, "Full Backup");
        compare(sheet.state.expanded, false);
        window.section.currentSheet.close();
        tryVerify(() => window.section.currentSheet === null);
    }

    function openedDialog(window, name) {
        tryVerify(() => window.section.currentDialog !== null && window.section.currentDialog.objectName === name && window.section.currentDialog.opened);
        return window.section.currentDialog;
    }

    function test_continueNeedsBothAcknowledgementsAndAReopenedWarningStartsUnticked() {
        const window = placed();
        window.section.activate("deleteData");
        let choice = openedDialog(window, "resetChoiceDialog");
        // Signed out, the choices name this device only.
        compare(findChild(choice, "resetLocalChoice").description, L10n.localDataDescSignedOut);
        compare(findChild(choice, "resetAllChoice").description, L10n.allDataDescSignedOut);
        mouseClick(findChild(choice, "resetAllChoice"));
        let warning = openedDialog(window, "allDataWarningDialog");
        const proceed = findChild(warning, "allDataContinue");
        verify(!proceed.enabled);
        mouseClick(findChild(warning, "allDataUnderstand"));
        verify(!proceed.enabled);
        mouseClick(findChild(warning, "allDataNoUndo"));
        verify(proceed.enabled);
        mouseClick(findChild(warning, "allDataUnderstand"));
        verify(!proceed.enabled);
        mouseClick(findChild(warning, "allDataCancel"));
        tryVerify(() => window.section.currentDialog === null);

        window.section.activate("deleteData");
        choice = openedDialog(window, "resetChoiceDialog");
        mouseClick(findChild(choice, "resetAllChoice"));
        warning = openedDialog(window, "allDataWarningDialog");
        verify(!warning.understood);
        verify(!warning.noUndo);
        verify(!findChild(warning, "allDataContinue").enabled);
        mouseClick(findChild(warning, "allDataCancel"));
        tryVerify(() => window.section.currentDialog === null);
    }

    function test_theTypedWordEnablesDeleteAndEnterConfirmsNothing_data() {
        return [
            { tag: "lower", typed: "delete", enabled: true },
            { tag: "upper", typed: "DELETE", enabled: true },
            { tag: "leading blank", typed: " delete", enabled: false },
            { tag: "trailing blank", typed: "delete ", enabled: false },
            { tag: "another word", typed: "LÖSCHEN", enabled: false },
        ];
    }

    function test_theTypedWordEnablesDeleteAndEnterConfirmsNothing(data) {
        const window = placed();
        window.section.showTypeDeleteConfirmation(0);
        const dialog = openedDialog(window, "typeDeleteDialog");
        const field = findChild(dialog, "typeDeleteField");
        compare(field.text, "");
        tryVerify(() => field.activeFocus);
        field.text = data.typed;
        compare(findChild(dialog, "typeDeleteConfirm").enabled, data.enabled);
        keyClick(Qt.Key_Return);
        keyClick(Qt.Key_Enter);
        verify(dialog.opened);
        verify(!window.section.actions.resetRunning);
        compare(TestData.quitCount(), 0);
        mouseClick(findChild(dialog, "typeDeleteCancel"));
        tryVerify(() => window.section.currentDialog === null);
    }

    function test_theProgressDialogCannotBeClosed() {
        const window = placed();
        window.progress.running = true;
        tryCompare(window.progress, "opened", true);
        keyClick(Qt.Key_Escape);
        mouseClick(window.contentItem, 10, 10);
        wait(50);
        verify(window.progress.visible);
        // Back is refused while it shows.
        verify(window.progress.backRefusal.refusing);
        window.progress.running = false;
        tryCompare(window.progress, "visible", false);
    }
}
