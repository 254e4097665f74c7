import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The download of a publication on its page over the fake backend on loopback TLS: the download
// section's buttons, the destination, cookbook and photo sheets with their texts, the question about
// linked sub-recipes, and what each road writes into the library file.
TestCase {
    id: testCase

    name: "CommunityDownload"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: pageWindow

        Window {
            id: window

            property alias flow: flow
            property alias section: section
            property alias sheets: sheets
            property int selectRequests: 0
            required property CommunityFixture fixture
            required property string publicationId
            required property var detail

            visible: true
            width: 800
            height: 700

            CommunityDownloadFlow {
                id: flow

                services: window.fixture ? window.fixture.services : null
                publicationId: window.publicationId
                detail: window.detail
            }
            DownloadSection {
                id: section

                x: 16
                y: 16
                width: parent.width - 32
                detail: flow.detail
                flow: flow
                onSelectIndividually: ++window.selectRequests
            }
            CommunityDownloadSheets {
                id: sheets

                anchors.fill: parent
                flow: flow
            }
        }
    }

    function open(fixture, publicationId, width, height) {
        const window = createTemporaryObject(pageWindow, testCase, {
            "fixture": fixture,
            "publicationId": publicationId,
            "detail": fixture.publicationDetail(publicationId),
            "width": width || 800,
            "height": height || 700
        });
        verify(window);
        waitForRendering(window.contentItem);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function tap(window, name) {
        let item = null;
        tryVerify(() => (item = child(window, name)) !== null && item.visible && item.width > 0, 5000, name);
        // A sheet still sliding in takes no taps.
        wait(350);
        mouseClick(item);
    }

    function sheetGone(window, name) {
        tryVerify(() => child(window, name) === null, 5000, name + " closed");
    }

    function newCookbooks(fixture) {
        return fixture.cookbookIds().filter(id => id.startsWith("community_"));
    }

    function test_theSectionNamesTheCountAndShowsTheOptionsOnlyWithPhotos() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const cases = [
            { photos: true, options: true },
            { photos: false, options: false },
        ];
        for (const c of cases) {
            const window = open(fixture, fixture.publishForDownload("T", 5, c.photos));
            compare(child(window, "downloadAllLabel").text, "Download all 5 recipes");
            compare(child(window, "downloadOptionsButton").visible, c.options, "options with photos " + c.photos);
            mouseClick(child(window, "selectIndividualButton"));
            compare(window.selectRequests, 1);
            window.destroy();
        }
    }

    function test_theDestinationSheetNamesTheWholeOrTheChosenCount() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const window = open(fixture, fixture.publishForDownload("Winter soups", 5, false));
        mouseClick(child(window, "downloadAllButton"));
        tryVerify(() => child(window, "downloadDestinationSheet") !== null);
        compare(child(window, "downloadDestinationTitle").text, "Download Options");
        compare(child(window, "downloadToNewCookbook").subtitle, "\"Winter soups\"");
        compare(child(window, "downloadToExistingCookbook").subtitle, "Add to one of your cookbooks");
        window.sheets.openSheet.close();
        sheetGone(window, "downloadDestinationSheet");

        window.sheets.openForSelection([0, 3]);
        tryVerify(() => child(window, "downloadDestinationSheet") !== null);
        compare(child(window, "downloadDestinationTitle").text, "Save 2 Recipes");
    }

    function test_aPublicationWithoutPhotosSkipsThePhotoSheet() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const window = open(fixture, fixture.publishForDownload("T", 2, false));
        mouseClick(child(window, "downloadAllButton"));
        tap(window, "downloadToNewCookbook");
        tryVerify(() => newCookbooks(fixture).length === 1, 10000);
        compare(child(window, "downloadPhotoSheet"), null);
        compare(fixture.recipeTitles(newCookbooks(fixture)[0]), ["Recipe 1", "Recipe 2"]);
    }

    function test_thePhotoSheetDescribesTheWholePublicationAlsoForASelection() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const window = open(fixture, fixture.publishForDownload("T", 5, true));
        window.sheets.openForSelection([1]);
        tap(window, "downloadToNewCookbook");
        tryVerify(() => child(window, "downloadPhotoSheet") !== null);
        compare(child(window, "downloadWithPhotos").title, "With images (~2.5 MB)");
        compare(child(window, "downloadWithPhotos").subtitle, "10 photos included");
        compare(child(window, "downloadTextOnly").title, "Text only");
        compare(child(window, "downloadTextOnly").subtitle, "Just recipes, no images");
        tap(window, "downloadWithPhotos");
        tryVerify(() => newCookbooks(fixture).length === 1, 10000);
        tryVerify(() => !window.flow.downloading, 10000);
        verify(newCookbooks(fixture)[0].startsWith("community_part_"));
        compare(fixture.recipeTitles(newCookbooks(fixture)[0]), ["Recipe 2"]);
    }

    function test_thePickerOffersOnlyCookbooksTheUserMayAddTo() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        // The library's first cookbook is shared read-only here, so nothing may take recipes.
        for (const id of fixture.cookbookIds())
            fixture.shareCookbook(id, false);
        const window = open(fixture, fixture.publishForDownload("T", 3, false));
        wait(200);
        mouseClick(child(window, "downloadAllButton"));
        tap(window, "downloadToExistingCookbook");
        tryVerify(() => child(window, "downloadCookbookPicker") !== null);
        compare(child(window, "downloadCookbookPickerTitle").text, "Choose Cookbook");
        verify(child(window, "downloadNoCookbooks").visible);
        compare(child(window, "downloadNoCookbooks").text, "No cookbooks yet. Recipes will be saved to a new cookbook.");
        verify(!child(window, "downloadCookbookList").visible);
        window.sheets.openSheet.close();
        sheetGone(window, "downloadCookbookPicker");

        fixture.addCookbook("mine", "Mine");
        fixture.addCookbook("look", "Look only");
        fixture.addCookbook("with-me", "Shared with me");
        fixture.shareCookbook("look", false);
        fixture.shareCookbook("with-me", true);
        tryVerify(() => window.flow.cookbookChoices().length === 2, 5000);
        window.sheets.openForSelection([2]);
        tap(window, "downloadToExistingCookbook");
        tryVerify(() => child(window, "downloadCookbookList") !== null && child(window, "downloadCookbookList").count === 2);
        const names = window.flow.cookbookChoices().map(choice => choice.name).sort();
        compare(names, ["Mine", "Shared with me"]);
        const list = child(window, "downloadCookbookList");
        let row = -1;
        for (let i = 0; i < list.count; ++i) {
            if (window.flow.cookbookChoices()[i].id === "with-me")
                row = i;
        }
        tap(window, "downloadCookbook_" + row);
        tryVerify(() => fixture.recipeTitles("with-me").length === 1, 10000);
        compare(fixture.recipeTitles("with-me"), ["Recipe 3"]);
        compare(fixture.recipeTitles("look"), []);
    }

    function test_linkedSubRecipesAreOfferedInADialog_data() {
        return [
            { tag: "skip", button: "skipSubRecipes", titles: ["Recipe 1", "Recipe 2"] },
            { tag: "include", button: "includeSubRecipes", titles: ["Recipe 1", "Recipe 2", "Recipe 4", "Recipe 5"] },
        ];
    }

    function test_linkedSubRecipesAreOfferedInADialog(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const window = open(fixture, fixture.publishForDownload("T", 5, false, [[0, 3], [1, 4]]));
        window.flow.download([0, 1], "", false);
        const dialog = window.sheets.subRecipeQuestion;
        tryVerify(() => dialog.opened, 10000);
        compare(child(window, "includeSubRecipesTitle").text, "Include linked sub-recipes?");
        compare(child(window, "includeSubRecipesBody").text, "The recipes you selected reference 2 sub-recipes. Include them so the links don't break?");
        compare(child(window, "skipSubRecipes").text, "Skip them");
        compare(child(window, "includeSubRecipes").text, "Include sub-recipes");
        wait(250);
        mouseClick(child(window, data.button));
        tryVerify(() => !window.flow.downloading, 10000);
        tryVerify(() => !dialog.visible);
        compare(newCookbooks(fixture).length, 1);
        compare(fixture.recipeTitles(newCookbooks(fixture)[0]), data.titles);
    }

    function test_whileDownloadingTheButtonsTakeNoTaps() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const id = fixture.publishForDownload("T", 4, true);
        const window = open(fixture, id);
        fixture.delayNext("/v1/community/" + id + "/download", 1500);
        window.flow.download(null, "", false);
        verify(window.flow.downloading);
        compare(child(window, "downloadAllLabel").text, "Downloading cookbook...");
        verify(child(window, "downloadSpinner").visible);
        verify(!child(window, "downloadOptionsButton").visible);
        verify(!child(window, "downloadAllButton").enabled);
        verify(!child(window, "selectIndividualButton").enabled);
        mouseClick(child(window, "downloadAllButton"));
        mouseClick(child(window, "selectIndividualButton"));
        compare(window.selectRequests, 0);
        compare(window.sheets.openSheet, null);
        // A second start while one runs is ignored.
        window.flow.download([0], "", false);
        window.sheets.openForWhole();
        compare(window.sheets.openSheet, null);
        tryVerify(() => !window.flow.downloading, 10000);
        compare(child(window, "downloadAllLabel").text, "Download all 4 recipes");
        compare(newCookbooks(fixture).length, 1);
        compare(fixture.recipeTitles(newCookbooks(fixture)[0]).length, 4);
        compare(fixture.requests("/v1/community/" + id + "/download").length, 1);
    }
}
