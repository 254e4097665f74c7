import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTest

// The add-recipe chooser, sheet and text sheet in a window of the case's own size: where the
// chooser's choices lead, the link field's live platform and its refusals before anything is fetched,
// the sheet's links and tiles, the text sheet's answer, and a picked archive restored as a backup or
// read as recipe files. The other roads themselves are tested in C++.
TestCase {
    id: testCase

    name: "AddRecipe"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias dialogs: dialogs

            visible: true
            width: 1280
            height: 840

            AddRecipeDialogs {
                id: dialogs

                anchors.fill: parent
            }
            FileDialogHost {
                requests: App.fileDialogs
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function init() {
        App.router.go("/");
    }

    function cleanup() {
        L10n.setLanguage("en");
        App.snackbar.dismissCurrent();
    }

    function overlayChild(window, name) {
        let found = null;
        tryVerify(() => {
            found = findChild(window.contentItem, name);
            return found !== null && found.visible;
        }, 3000, name);
        return found;
    }

    function gone(window, name) {
        tryVerify(() => findChild(window.contentItem, name) === null, 3000, name + " closes");
    }

    function shownSheet(window) {
        window.dialogs.showImportDialog("book_1", false);
        const sheet = overlayChild(window, "importRecipeSheet");
        sheet.Window.window.update();
        waitForRendering(sheet);
        return sheet;
    }

    function test_theTilesLabelsAreWhole_data() {
        return [
            { tag: "en", language: "en" },
            { tag: "de", language: "de" },
            { tag: "pl", language: "pl" },
            { tag: "ja", language: "ja" },
        ];
    }

    // The tile cut "テキストを貼り付け" to "テキストを…": a label that one line of the tile does not hold
    // takes a second.
    function test_theTilesLabelsAreWhole(data) {
        L10n.setLanguage(data.language);
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        for (const tileName of ["pasteTextTile", "fileTile", "aiTile"]) {
            const label = findChild(findChild(sheet, tileName), "tileLabel");
            verify(!label.truncated, tileName + ": " + label.text);
        }
        L10n.setLanguage("en");
    }

    // Without a desktop portal "File" did nothing and logged nothing: the program's own dialog opens.
    function test_fileOpensTheProgramsOwnDialogWithoutAPortal() {
        // Opening it asks the dialog for nothing it refuses, such as an empty file to start on.
        failOnWarning(/FileDialog/);
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        mouseClick(findChild(sheet, "fileTile"));
        const dialog = findChild(window.contentItem, "programFileDialog") ?? findChild(window, "programFileDialog");
        verify(dialog !== null);
        tryCompare(dialog, "visible", true, 5000);
        compare(dialog.fileMode, 0, "a dialog that opens a file");
        dialog.reject();
        tryCompare(dialog, "visible", false);
        // A cancel is no failure: the sheet stays, without a message.
        verify(findChild(window.contentItem, "importRecipeSheet").visible);
        compare(App.snackbar.current, null);
    }

    function test_createOpensTheEditorOfTheCookbook() {
        const window = createTemporaryObject(windowComponent, testCase);
        window.dialogs.showNewRecipeDialog("book_1");
        mouseClick(overlayChild(window, "createOption"));
        tryCompare(App.router, "location", "/cookbook/book_1/new-recipe");
    }

    function test_theChoosersCardsKeepFortyAboveItsBottom() {
        const window = createTemporaryObject(windowComponent, testCase);
        window.dialogs.showNewRecipeDialog("book_1");
        const chooser = overlayChild(window, "addRecipeChooser");
        chooser.Window.window.update();
        waitForRendering(chooser);
        for (const name of ["createOption", "importOption"]) {
            const card = overlayChild(window, name);
            const bottom = card.mapToItem(chooser, 0, card.height).y;
            compare(chooser.height - bottom, 40, name);
        }
    }

    function test_importOpensTheSheet() {
        const window = createTemporaryObject(windowComponent, testCase);
        window.dialogs.showNewRecipeDialog("book_1");
        mouseClick(overlayChild(window, "importOption"));
        gone(window, "addRecipeChooser");
        const sheet = overlayChild(window, "importRecipeSheet");
        compare(sheet.cookbookId, "book_1");
    }

    function test_theLinkFieldNamesThePlatform() {
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        const field = findChild(sheet, "linkField");
        const button = findChild(sheet, "importButton");
        compare(button.text, "Import recipe");
        field.forceActiveFocus();
        keyClick(Qt.Key_A, Qt.ControlModifier);
        for (const c of "youtu.be/dQw4w9WgXcQ")
            keyClick(c);
        tryCompare(sheet.model, "platform", PlatformBrand.YouTube);
        compare(button.text, "Import from YouTube");
        tryVerify(() => findChild(sheet, "platformBadge").label === "YouTube link");
        tryVerify(() => findChild(sheet, "platformBadgeSlot").visible);
    }

    function test_refusalsComeBeforeAnyFetch() {
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        mouseClick(findChild(sheet, "importButton"));
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Paste a recipe link first.");
        sheet.model.text = "ftp://example.com/x";
        sheet.model.importFromUrl();
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message.startsWith("That doesn’t look like a recipe link."));
        verify(!findChild(sheet, "busyOverlay").visible);
    }

    function test_theSheetsLinksLeadToTheirRoutes() {
        const cases = [
            { tile: "typeItIn", location: "/cookbook/book_1/new-recipe" },
            { tile: "howToImport", location: "/import-guides" },
            { tile: "aiTile", location: "/ai-import" },
        ];
        for (const entry of cases) {
            App.router.go("/");
            const window = createTemporaryObject(windowComponent, testCase);
            const sheet = shownSheet(window);
            mouseClick(findChild(sheet, entry.tile));
            tryCompare(App.router, "location", entry.location);
            gone(window, "importRecipeSheet");
        }
    }

    // The barcode road pushes the scanner's page over the sheet, which must neither cover the camera
    // nor take its presses: the sheet stays open but shows nothing and dims nothing until the page has
    // gone, and is then as it was.
    function test_theScannersPageSetsTheSheetAside() {
        const window = createTemporaryObject(windowComponent, testCase);
        window.dialogs.showImportDialog("book_1", true);
        const sheet = overlayChild(window, "importRecipeSheet");
        const popup = sheet.parent.parent.SheetPresentation.sheet;
        tryCompare(App.router, "location", "/scan-barcode");
        tryCompare(popup, "aside", true);
        verify(!sheet.visible);
        verify(popup.contentItem.parent.containmentMask !== null, "the sheet's own item would take the presses where it lies");
        verify(!popup.contentItem.parent.contains(Qt.point(popup.width / 2, popup.height / 2)));
        verify(!popup.modal);
        verify(!popup.enabled);
        tryCompare(popup, "opened", true, 3000, "the sheet stays open under the page");

        App.router.pop();
        tryCompare(popup, "aside", false);
        verify(sheet.visible);
        verify(popup.contentItem.parent.contains(Qt.point(popup.width / 2, popup.height / 2)));
        verify(popup.modal);
        verify(popup.enabled);
        tryVerify(() => sheet.model.current, 3000, "the sheet's roads run again");

        // A go replaces the page the sheet was shown over, even with one of its location: the sheet goes
        // with it rather than rising again over a page it was never shown on.
        App.router.push("/scan-barcode");
        tryCompare(popup, "aside", true);
        App.router.go("/");
        gone(window, "importRecipeSheet");
    }

    function test_theTextSheetAnswersItsText() {
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        mouseClick(findChild(sheet, "pasteTextTile"));
        const textSheet = overlayChild(window, "textInputSheet");
        verify(!sheet.model.current);
        findChild(textSheet, "recipeText").text = "  \n  ";
        mouseClick(findChild(textSheet, "parseButton"));
        gone(window, "textInputSheet");
        // Blanks are nothing to read: no banner, the sheet stays and is current again.
        TestData.settle();
        compare(App.snackbar.current, null);
        verify(sheet.model.current);
        verify(findChild(window.contentItem, "importRecipeSheet") !== null);

        mouseClick(findChild(sheet, "pasteTextTile"));
        const again = overlayChild(window, "textInputSheet");
        findChild(again, "recipeText").text = "just a few words";
        mouseClick(findChild(again, "parseButton"));
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "We couldn't find a recipe in that text. It needs the ingredients or the steps.");
    }

    // Answers the file dialog that the sheet's file tile asks for with the file, as the dialog does
    // once a person has picked it.
    function pickFile(sheet, path) {
        let request = 0;
        const remember = asked => request = asked;
        App.fileDialogs.dialogRequested.connect(remember);
        mouseClick(findChild(sheet, "fileTile"));
        tryVerify(() => request !== 0, 5000, "the file dialog to be asked for");
        App.fileDialogs.dialogRequested.disconnect(remember);
        App.fileDialogs.answer(request, "file://" + path);
    }

    // A picked backup archive is restored beside the library: the sheet closes, the outcome says what
    // came back and that the program switched, and the program is home with the restored cookbook.
    function test_aPickedBackupIsRestoredAndTheSheetCloses() {
        TestData.execute("INSERT INTO cookbooks (id, name, created_at) VALUES ('restore_dinners', 'Restored Dinners', 1740816000)");
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('restore_stew', 'restore_dinners', 'Restored Stew', 1740816000, 1740816000)");
        const archive = TestData.writeBackupArchive("restore-test.zip");
        TestData.execute("DELETE FROM recipes WHERE id = 'restore_stew'");
        TestData.execute("DELETE FROM cookbooks WHERE id = 'restore_dinners'");
        App.shell.selectedCookbookId = "starter";
        App.router.go("/recipes");

        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        pickFile(sheet, archive);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message.startsWith("Imported: "), 10000, "the outcome");
        const message = App.snackbar.current.message;
        verify(message.includes("1 recipe"), message);
        verify(message.endsWith("\nSwitched to imported cookbook"), message);
        compare(App.snackbar.current.kind, SnackbarBanner.Success);
        gone(window, "importRecipeSheet");
        compare(App.router.location, "/");
        const selected = TestData.query("SELECT name FROM cookbooks WHERE id = ?", [App.shell.selectedCookbookId]);
        compare(selected.length, 1);
        compare(selected[0].name, "Restored Dinners");
        compare(TestData.query("SELECT title FROM recipes WHERE cookbook_id = ?", [App.shell.selectedCookbookId]).map(row => row.title), ["Restored Stew"]);
        App.shell.selectedCookbookId = "starter";
    }

    // An archive the sheet takes for a backup whose document is none: the error banner, the sheet stays
    // open for another try, and neither the selected cookbook nor the route moves.
    function test_aFailedRestoreKeepsTheSheetOpen() {
        const archive = TestData.writeArchive("no-document.zip", {
            "manifest.json": "{\"app\": \"Brindlewick\", \"version\": 1}",
            "data.json": "[1, 2]"
        });
        const cookbooks = TestData.query("SELECT COUNT(*) AS n FROM cookbooks")[0].n;
        App.router.go("/recipes");
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        pickFile(sheet, archive);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "This file is not a Brindlewick backup.", 10000, "the error");
        compare(App.snackbar.current.kind, SnackbarBanner.Error);
        verify(findChild(window.contentItem, "importRecipeSheet").visible);
        tryCompare(findChild(window.contentItem, "busyOverlay"), "visible", false);
        compare(App.router.location, "/recipes");
        compare(App.shell.selectedCookbookId, "starter");
        compare(TestData.query("SELECT COUNT(*) AS n FROM cookbooks")[0].n, cookbooks);
    }

    // An archive that names no backup is read as recipe files, and never restored.
    function test_aZipThatIsNoBackupGoesToTheFileImport() {
        const archive = TestData.writeArchive("notes.zip", { "notes/shopping.txt": "eggs, milk" });
        const cookbooks = TestData.query("SELECT COUNT(*) AS n FROM cookbooks")[0].n;
        const window = createTemporaryObject(windowComponent, testCase);
        const sheet = shownSheet(window);
        pickFile(sheet, archive);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "No recipe found in that file.", 10000, "the file import's answer");
        verify(findChild(window.contentItem, "importRecipeSheet").visible);
        compare(TestData.query("SELECT COUNT(*) AS n FROM cookbooks")[0].n, cookbooks);
    }

    // A file opened from the file manager or handed over by a later start: the sheet opens over it and
    // takes its file road at once, without asking for a file.
    function test_aFileHandedToTheProgramOpensTheSheetOnIt() {
        const archive = TestData.writeArchive("handed.zip", { "notes/shopping.txt": "eggs, milk" });
        let asked = 0;
        const count = () => asked += 1;
        App.fileDialogs.dialogRequested.connect(count);
        const window = createTemporaryObject(windowComponent, testCase);
        window.dialogs.showFileImport("book_1", archive);
        overlayChild(window, "importRecipeSheet");
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "No recipe found in that file.", 10000, "the file import's answer");
        App.fileDialogs.dialogRequested.disconnect(count);
        compare(asked, 0);
    }

    function test_theBookScanSavesNothingOnTheDesktop() {
        compare(App.importSheets.startBookScan("book_1"), 0);
        compare(App.importSheets.startBookScan(""), 0);
    }
}
