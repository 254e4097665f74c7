import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The recipe share sheet as its window host opens it: the header and the recipe's title cut on one
// line, the five ways out each closing the sheet and handing their content over, the link's sign-in
// prompt that keeps the sheet open, the link failure question with its text and retry, and the
// linked-recipes question of the export.
Item {
    id: root

    width: 1280
    height: 840

    RecipeShareFixture {
        id: fixture
    }

    RecipeShareSheetHost {
        id: host

        anchors.fill: parent
        sheets: fixture.sheets
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "RecipeShareSheet"
        when: windowShown

        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function open(title) {
            fixture.showSoup(title || "Soup");
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            const sheet = host.shownSheet;
            tryVerify(() => findChild(sheet.contentItem, "recipeShareOption_print") !== null, 5000);
            waitForRendering(sheet.contentItem);
            return sheet;
        }

        function part(sheet, name) {
            const found = findChild(sheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function choose(sheet, name) {
            mouseClick(part(sheet, "recipeShareOption_" + name));
        }

        function questionButton(action) {
            const dialog = findChild(host, "recipeShareQuestion");
            tryVerify(() => dialog.opened, 5000);
            let found = null;
            tryVerify(() => {
                found = findChild(dialog.footer, "recipeShareAnswer_" + action);
                return found !== null;
            }, 5000);
            return found;
        }

        function cleanup() {
            if (host.shownSheet)
                host.shownSheet.close();
            const dialog = findChild(host, "recipeShareQuestion");
            if (dialog.opened)
                dialog.close();
            tryVerify(() => host.shownSheet === null, 5000);
            fixture.signedIn = true;
            fixture.linkUrl = "";
            fixture.photosLeftOut = 0;
        }

        function test_theHeaderTheTitleAndTheFiveOptions() {
            const sheet = open("A very long soup title that goes on and on beyond the width of any sheet at all, really");
            compare(part(sheet, "recipeShareHeading").text, "Share Recipe");
            const title = part(sheet, "recipeShareTitle");
            verify(title.truncated);
            compare(title.lineCount, 1);
            const labels = ["link", "text", "file", "pdf", "print"].map(name => part(sheet, "recipeShareOption_" + name).semanticLabel);
            compare(labels, ["Link", "Text", "File (.json)", "PDF", "Print"]);
            for (const name of ["link", "text", "file", "pdf", "print"])
                verify(part(sheet, "recipeShareOption_" + name).enabled, name);
            mouseClick(part(sheet, "closeRecipeShare"));
            tryVerify(() => host.shownSheet === null, 5000);
        }

        function test_textClosesTheSheetAndHandsTheRecipe() {
            const sheet = open();
            const before = fixture.sharedTexts.length;
            choose(sheet, "text");
            tryVerify(() => host.shownSheet === null, 5000);
            tryVerify(() => fixture.sharedTexts.length === before + 1, 5000);
            const shared = fixture.sharedTexts[before];
            compare(shared.subject, "Soup");
            verify(shared.text.startsWith("📖 Soup\n\nServings: 4\n\n"), shared.text);
            verify(shared.text.endsWith("Shared from Brindlewick\n"), shared.text);
        }

        function test_signedOutTheLinkPromptsAndTheSheetStays() {
            fixture.signedIn = false;
            const sheet = open();
            const before = fixture.prompts;
            choose(sheet, "link");
            tryVerify(() => fixture.prompts === before + 1, 5000);
            wait(200);
            verify(host.shownSheet !== null && host.shownSheet.opened);
        }

        function test_aLinkIsHandedAndTheLeftOutPhotosAreSaid() {
            fixture.linkUrl = "https://share.example.com/s/C1";
            fixture.photosLeftOut = 2;
            const sheet = open();
            const before = fixture.sharedTexts.length;
            choose(sheet, "link");
            tryVerify(() => fixture.sharedTexts.length === before + 1, 5000);
            compare(fixture.sharedTexts[before].text, "Soup\nhttps://share.example.com/s/C1");
            compare(fixture.sharedTexts[before].subject, "Soup");
            tryCompare(test, "bannerText", "The link leaves out 2 photos that took too long to upload.", 5000);
        }

        function test_aFailedLinkOffersTextAndRetry() {
            const sheet = open();
            const before = fixture.sharedTexts.length;
            choose(sheet, "link");
            const dialog = findChild(host, "recipeShareQuestion");
            tryVerify(() => dialog.opened, 5000);
            compare(findChild(dialog, "recipeShareQuestionTitle").text, "Could not create the link");
            compare(findChild(dialog, "recipeShareQuestionBody").text, "Check your connection and try again, or share the recipe as text instead.");
            verify(test.bannerText !== "Generating link...");
            // Retry asks again; the second time there is a link.
            fixture.linkUrl = "https://share.example.com/s/C2";
            mouseClick(questionButton("retry"));
            tryVerify(() => fixture.sharedTexts.length === before + 1, 5000);
            compare(fixture.sharedTexts[before].text, "Soup\nhttps://share.example.com/s/C2");
            fixture.linkUrl = "";
            choose(open(), "link");
            mouseClick(questionButton("text"));
            tryVerify(() => fixture.sharedTexts.length === before + 2, 5000);
            verify(fixture.sharedTexts[before + 1].text.startsWith("📖 Soup"));
        }

        function test_theExportAsksAboutTheLinkedRecipe() {
            const sheet = open();
            const before = fixture.sharedFiles.length;
            choose(sheet, "file");
            const dialog = findChild(host, "recipeShareQuestion");
            tryVerify(() => dialog.opened, 5000);
            compare(findChild(dialog, "recipeShareQuestionTitle").text, "Export Linked Recipes?");
            compare(findChild(dialog, "recipeShareQuestionBody").text, "This recipe has 1 linked recipe:");
            compare(findChild(dialog, "recipeShareQuestionNames").text, "Bread");
            compare(questionButton("only").text, "Only Soup");
            mouseClick(questionButton("all"));
            tryVerify(() => fixture.sharedFiles.length === before + 1, 5000);
            verify(fixture.sharedFiles[before].path.endsWith("/soup.json"));
            compare(fixture.sharedFiles[before].subject, "Soup - Recipe Export");
        }

        function test_pdfAndPrint() {
            const before = fixture.sharedFiles.length;
            choose(open(), "pdf");
            tryCompare(test, "bannerText", "Creating document...", 5000);
            tryVerify(() => fixture.sharedFiles.length === before + 1, 5000);
            verify(fixture.sharedFiles[before].path.endsWith("/soup.pdf"));
            compare(fixture.sharedFiles[before].subject, "Soup - Recipe");
            const printed = fixture.printed.length;
            choose(open(), "print");
            tryVerify(() => fixture.printed.length === printed + 1, 5000);
            compare(fixture.printed[printed], "Soup");
        }
    }
}
