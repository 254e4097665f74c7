import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The import preview over the test root's database: the nothing-to-import state, the summary, the
// automatic deselection of an exact duplicate, renaming, the badge and the saving overlay.
TestCase {
    id: testCase

    name: "ImportPreview"
    when: windowShown

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            required property ImportPreviewModel model
            required property AppRouter testRouter

            visible: true
            width: 800
            height: 700

            ImportPreviewScreen {
                id: screen

                anchors.fill: parent
                model: window.model
                router: window.testRouter
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function shownWindow(recipes, sourceUrl) {
        const model = ImportPreviewFixture.make(recipes, sourceUrl ?? "");
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/");
        router.push("/recipe/r1");
        const window = createTemporaryObject(windowComponent, testCase, { model: model, testRouter: router });
        tryCompare(model, "checking", false);
        return window;
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
    }

    function test_allEmptyShowsOnlyTheNothingToImportState() {
        const window = shownWindow([{ title: "A", ingredients: [], steps: [] }, { title: "B", ingredients: ["b"], steps: [] }]);
        verify(findChild(window.screen, "nothingToImport").visible);
        verify(!findChild(window.screen, "cardList").visible);
        compare(findChild(window.screen, "nothingToImport").message, "No recipe found. There are no ingredients and no steps to import.");
    }

    function test_anEmptyEntryIsCountedInTheSummary() {
        const window = shownWindow([{ title: "A", ingredients: [], steps: [] }, { title: "Soup", ingredients: ["2 leeks"], steps: ["Cook"] }]);
        const list = findChild(window.screen, "cardList");
        verify(list.visible);
        compare(list.count, 1);
        const leftOut = findChild(window.screen, "leftOutLine");
        verify(leftOut.visible);
        compare(leftOut.text, "1 entry without ingredients or steps was left out");
        compare(findChild(window.screen, "foundLine").text, "1 recipe found");
    }

    function test_anExactDuplicateStartsUnselectedAndARenameSelectsIt() {
        ImportPreviewFixture.addLibraryRecipe("lib_lemon", "lemon tart");
        const window = shownWindow([{ title: " Lemon Tart ", ingredients: ["3 lemons"], steps: [] }, { title: "Pear Cake", ingredients: ["2 pears"], steps: [] }]);
        const model = window.model;
        compare(model.selectedCount, 1);
        compare(model.duplicateCount, 1);
        verify(findChild(window.screen, "skipDuplicates").visible);
        const button = findChild(window.screen, "importButton");
        compare(button.text, "Import 1 recipe");
        verify(button.enabled);
        model.rename(0, "Lemon Tart with Thyme");
        verify(!button.enabled);
        tryCompare(model, "checking", false);
        compare(model.selectedCount, 2);
        compare(button.text, "Import 2 recipes");
        verify(!findChild(window.screen, "skipDuplicates").visible);
    }

    function test_theRenameDialogTrimsAndKeepsBlanksOpen() {
        const window = shownWindow([{ title: "Soup", ingredients: ["2 leeks"], steps: ["Cook"] }]);
        const list = findChild(window.screen, "cardList");
        tryVerify(() => list.itemAtIndex(0) !== null);
        mouseClick(findChild(list.itemAtIndex(0), "renameButton"));
        const field = findChild(window.screen, "renameField");
        tryVerify(() => field.activeFocus);
        field.text = "   ";
        keyClick(Qt.Key_Return);
        verify(field.visible);
        field.text = "  Leek Soup ";
        keyClick(Qt.Key_Return);
        tryCompare(window.model, "checking", false);
        compare(window.model.cards.data(window.model.cards.index(0, 0), 257), "Leek Soup");
    }

    function test_theSourceLinkShowsItsBadge() {
        const window = shownWindow([{ title: "Soup", ingredients: ["2 leeks"], steps: ["Cook"] }], "HTTPS://YOUTU.BE/X");
        compare(window.model.platform, PlatformBrand.YouTube);
        L10n.setLanguage("de");
        compare(PlatformBrand.importedFromLabel(window.model.platform), "Imported from YouTube");
        compare(window.screen.model.count, 1);
        L10n.setLanguage("en");
    }

    function test_savingShowsTheOverlayAndTheBanner() {
        const window = shownWindow([{ title: "Overlay Soup", ingredients: ["2 leeks"], steps: ["Cook"] }]);
        const overlay = findChild(window.screen, "savingOverlay");
        verify(!overlay.visible);
        let left = false;
        window.screen.leave.connect(() => left = true);
        verify(!window.testRouter.refusesBack());
        mouseClick(findChild(window.screen, "importButton"));
        verify(overlay.visible);
        // Back requests are refused while it saves; the save leaves on its own.
        verify(window.testRouter.refusesBack());
        tryVerify(() => left, 10000);
        // A page shown above the preview is stepped back from as usual.
        window.screen.visible = false;
        verify(!window.testRouter.refusesBack());
        compare(ImportPreviewFixture.recipeCount("Overlay Soup"), 1);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "1 recipe imported");
        compare(App.snackbar.current.actionLabel, "View");
    }
}
