import QtQuick
import QtQuick.Controls
import QtMultimedia
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The cookbook editor, the printed cookbook's screen and the new-cookbook chooser over the test
// library, with a scripted book look-up and photo picker.
TestCase {
    id: testCase

    name: "CookbookScreens"
    when: windowShown

    // The first bytes of a PNG file, enough for a copy to be told from a re-encoding.
    readonly property string pngHex: "89504e470d0a1a0a0000000d4948445200000001000000010806000000"

    Component {
        id: editWindow

        Window {
            id: window

            property alias screen: screen
            property var args: ({})

            visible: true
            width: 1280
            height: 840

            CookbookEditScreen {
                id: screen

                anchors.fill: parent
                services: CookbookFixture.services
                routeArguments: window.args
            }
        }
    }

    Component {
        id: isbnWindow

        Window {
            id: window

            property alias screen: screen
            property var args: ({})

            visible: true
            width: 800
            height: 700

            CookbookIsbnScreen {
                id: screen

                anchors.fill: parent
                services: CookbookFixture.services
                routeArguments: window.args
            }
        }
    }

    Component {
        id: callerWindow

        Window {
            property alias caller: caller

            visible: true
            width: 1280
            height: 840

            Item {
                id: caller

                anchors.fill: parent
            }
        }
    }

    SignalSpy {
        id: finishedSpy

        signalName: "finished"
    }

    SignalSpy {
        id: closeSpy

        signalName: "closeRequested"
    }

    function takeNeighboursBack() {
        if (testCase.neighboursHandedOut) {
            CookbookFixture.useNeighbours(null);
            testCase.neighboursHandedOut = false;
        }
    }

    function cleanupTestCase() {
        takeNeighboursBack();
    }

    function init() {
        takeNeighboursBack();
        CookbookFixture.useCamera(false);
        TestData.execute("DELETE FROM recipes");
        TestData.execute("DELETE FROM cookbooks WHERE id <> 'starter'");
        CookbookFixture.clear();
        App.shell.selectedCookbookId = "starter";
    }

    function openEditor(id, width) {
        const window = createTemporaryObject(editWindow, testCase, {
                "args": {
                    "cookbookId": id
                },
                "width": width ?? 1280
            });
        tryVerify(() => window.screen.ready);
        closeSpy.target = window.screen.model;
        closeSpy.clear();
        return window;
    }

    function cookbookRows() {
        return TestData.query("SELECT id, name, description, image_path FROM cookbooks WHERE id <> 'starter' ORDER BY id");
    }

    function test_newCookbookHasNoDeleteButtonCountOrNutritionTile() {
        const window = openEditor("new");
        compare(findChild(window.screen, "cookbookEditTitle").text, "New Cookbook");
        verify(!findChild(window.screen, "cookbookDeleteButton").visible);
        verify(!findChild(window.screen, "recipeCountCard").visible);
        verify(!findChild(window.screen, "nutritionTile").visible);
        verify(!findChild(window.screen, "coverEditBadge").visible);
        verify(findChild(window.screen, "coverPlaceholder").visible);
    }

    // The neighbours of the program's bulk nutrition rule over recording rights, for the test that
    // hands them to the screens; the next test's init takes them back.
    RecordingRecipeNeighbours {
        id: recordingNeighbours
    }
    property bool neighboursHandedOut: false

    function test_theNutritionCardShowsForCookbooksTheAccountMayWriteTo_data() {
        return [
            { "tag": "the user's own", "owner": "NULL", "shared": [], "shown": true },
            { "tag": "one shared read-only", "owner": "'someone'", "shared": ["soups"], "shown": false }
        ];
    }

    function test_theNutritionCardShowsForCookbooksTheAccountMayWriteTo(data) {
        recordingNeighbours.clear();
        recordingNeighbours.sharedCookbooks = data.shared;
        CookbookFixture.useNeighbours(recordingNeighbours);
        testCase.neighboursHandedOut = true;
        TestData.execute("INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('soups', 'Soups', " + data.owner + ")");
        const window = openEditor("soups");
        const card = findChild(window.screen, "nutritionTile");
        compare(card.visible, data.shown);
        if (data.shown) {
            mouseClick(card);
            compare(recordingNeighbours.callsOf("bulkNutrition").map(call => call.cookbookId), ["soups"]);
        }
    }

    function test_blankNameShowsTheRuleAndSavesNothing() {
        const window = openEditor("new");
        mouseClick(findChild(window.screen, "cookbookSaveButton"));
        const error = findChild(window.screen, "cookbookNameError");
        tryVerify(() => error.visible);
        compare(error.text, "Please enter a name");
        compare(cookbookRows().length, 0);
        compare(closeSpy.count, 0);
    }

    function test_savingANewCookbookStoresItTrimmedWithThePickedCover() {
        const window = openEditor("new");
        const picked = CookbookFixture.answerPick("cover.png", testCase.pngHex);
        const sheet = window.screen.openCoverChoice();
        tryCompare(sheet, "opened", true);
        verify(!findChild(sheet.contentItem, "removeCover").visible);
        mouseClick(findChild(sheet.contentItem, "chooseFromGallery"));
        tryVerify(() => window.screen.model.coverPath !== "");
        verify(/\/images\/cookbook_\d+\.jpg$/.test(window.screen.model.coverPath));
        tryVerify(() => findChild(window.screen, "coverEditBadge").visible);

        const name = findChild(window.screen, "cookbookNameField");
        name.forceActiveFocus();
        for (const key of [Qt.Key_Space, Qt.Key_F, Qt.Key_A, Qt.Key_M, Qt.Key_I, Qt.Key_L, Qt.Key_Y, Qt.Key_Space])
            keyClick(key);
        compare(window.screen.model.name, " family ");
        window.screen.model.name = "  Family  ";
        mouseClick(findChild(window.screen, "cookbookSaveButton"));
        tryCompare(closeSpy, "count", 1);

        const rows = cookbookRows();
        compare(rows.length, 1);
        verify(/^cookbook_\d+$/.test(rows[0].id));
        compare(rows[0].name, "Family");
        compare(rows[0].description, null);
        compare(rows[0].image_path, window.screen.model.coverPath);
        compare(App.shell.selectedCookbookId, "starter");
        verify(picked !== "");
    }

    function test_editingShowsTheCountAndTheCoverCanBeRemoved() {
        TestData.execute("INSERT INTO cookbooks (id, name, description, image_path, image_server_path) VALUES ('soups', 'Soups', 'Warm', '/nowhere/soups.jpg', 'users/u/soups.jpg')");
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES ('broth', 'soups', 'Broth')");
        const window = openEditor("soups");
        compare(findChild(window.screen, "cookbookEditTitle").text, "Edit Cookbook");
        verify(findChild(window.screen, "cookbookDeleteButton").visible);
        compare(findChild(window.screen, "recipeCountLabel").text, "1 recipe");
        compare(findChild(window.screen, "cookbookNameField").text, "Soups");
        // The file is not there: the placeholder stands in for it.
        tryVerify(() => findChild(window.screen, "coverPlaceholder").visible);

        const sheet = window.screen.openCoverChoice();
        tryCompare(sheet, "opened", true);
        mouseClick(findChild(sheet.contentItem, "removeCover"));
        tryCompare(window.screen.model, "coverPath", "");
        mouseClick(findChild(window.screen, "cookbookSaveButton"));
        tryCompare(closeSpy, "count", 1);
        const row = TestData.query("SELECT image_path, image_server_path FROM cookbooks WHERE id = 'soups'")[0];
        compare(row.image_path, null);
        compare(row.image_server_path, null);
    }

    function test_deleteAsksAndMovesTheRecipesToTheTrash() {
        TestData.execute("INSERT INTO cookbooks (id, name) VALUES ('cakes', 'Cakes')");
        TestData.execute("INSERT INTO recipes (id, cookbook_id, title) VALUES ('sponge', 'cakes', 'Sponge')");
        App.shell.selectedCookbookId = "cakes";
        const window = openEditor("cakes");
        mouseClick(findChild(window.screen, "cookbookDeleteButton"));
        const question = findChild(window.screen, "cookbookDeleteQuestion");
        tryVerify(() => question.visible);
        compare(question.text, "This cookbook contains 1 recipe. They will be moved to trash.\n\nAre you sure you want to delete \"Cakes\"?");
        mouseClick(findChild(window.screen, "cookbookDeleteConfirm"));
        tryCompare(closeSpy, "count", 1);
        compare(TestData.query("SELECT id FROM cookbooks WHERE id = 'cakes'").length, 0);
        verify(TestData.query("SELECT deleted_at FROM recipes WHERE id = 'sponge'")[0].deleted_at !== null);
        tryVerify(() => App.shell.selectedCookbookId !== "cakes");
    }

    function test_theOnlyCookbookIsNotDeleted() {
        const window = openEditor("starter");
        mouseClick(findChild(window.screen, "cookbookDeleteButton"));
        TestData.settle();
        verify(!findChild(window.screen, "cookbookDeleteQuestion").visible);
        compare(TestData.query("SELECT id FROM cookbooks WHERE id = 'starter'").length, 1);
    }

    function openIsbn(isbnText) {
        const window = createTemporaryObject(isbnWindow, testCase, {
                "args": isbnText === undefined ? {} : {
                    "isbn": isbnText
                }
            });
        return window;
    }

    function test_routeIsbnIsLookedUpAfterTheFirstFrame() {
        CookbookFixture.setBook("9780306406157", {
                "title": "Harbor Kitchen",
                "authors": ["A. Baker", "C. Dunn"],
                "publisher": "Harbor Press",
                "year": "2004",
                "cover": "https://covers.example/harbor.jpg"
            });
        CookbookFixture.setLookupDelay(300);
        const window = openIsbn("0-306-40615-2");
        const model = window.screen.model;
        tryCompare(model, "stage", CookbookIsbnModel.LookingUp);
        compare(findChild(window.screen, "isbnLookingUpText").text, "Looking up the book…");
        compare(findChild(findChild(window.screen, "isbnLookingUpChip"), "chipText").text, "ISBN 9780306406157");
        tryCompare(model, "stage", CookbookIsbnModel.Details);
        compare(CookbookFixture.lookups, ["9780306406157"]);
        tryCompare(findChild(window.screen, "isbnDetails"), "opacity", 1);
        compare(findChild(window.screen, "isbnTitleField").text, "Harbor Kitchen");
        compare(findChild(window.screen, "isbnAuthorField").text, "A. Baker, C. Dunn");
        verify(!findChild(window.screen, "isbnNotFoundNotice").visible);

        tryCompare(findChild(window.screen, "isbnDetails"), "opacity", 1);
        mouseClick(findChild(window.screen, "isbnAddButton"));
        tryCompare(model, "stage", CookbookIsbnModel.Added);
        tryCompare(findChild(window.screen, "isbnAdded"), "opacity", 1);
        const rows = cookbookRows();
        compare(rows.length, 1);
        compare(rows[0].name, "Harbor Kitchen");
        compare(rows[0].description, "By A. Baker, C. Dunn\nHarbor Press · 2004\nISBN 9780306406157");
        compare(rows[0].image_path, "https://covers.example/harbor.jpg");
        compare(App.shell.selectedCookbookId, "starter");
        compare(findChild(window.screen, "isbnAddedTitle").text, "Added to your cookbooks");

        mouseClick(findChild(window.screen, "isbnAddRecipesButton"));
        compare(CookbookFixture.importDialogs.length, 1);
        compare(CookbookFixture.importDialogs[0].cookbookId, rows[0].id);
        compare(CookbookFixture.importDialogs[0].selected, rows[0].id);

        // The same book again is already there.
        mouseClick(findChild(window.screen, "isbnAddedScanAnother"));
        tryCompare(model, "stage", CookbookIsbnModel.Entry);
        compare(findChild(window.screen, "isbnField").text, "");
        model.lookup("9780306406157");
        tryCompare(model, "stage", CookbookIsbnModel.Details);
        tryCompare(findChild(window.screen, "isbnDetails"), "opacity", 1);
        verify(findChild(window.screen, "isbnAlreadyAddedNotice").visible);
        verify(!findChild(window.screen, "isbnAddButton").visible);
        verify(findChild(window.screen, "isbnOpenExistingButton").visible);
    }

    function test_invalidIsbnIsShownUnderTheFieldAndTypingClearsIt() {
        const window = openIsbn();
        const field = findChild(window.screen, "isbnField");
        tryVerify(() => field.activeFocus);
        for (const key of [Qt.Key_0, Qt.Key_3, Qt.Key_0, Qt.Key_6, Qt.Key_4, Qt.Key_0, Qt.Key_6, Qt.Key_1, Qt.Key_5, Qt.Key_3])
            keyClick(key);
        keyClick(Qt.Key_Return);
        const error = findChild(window.screen, "isbnError");
        tryVerify(() => error.visible);
        compare(error.text, "That doesn't look like a valid ISBN. Check the 10 or 13 digits and try again.");
        compare(window.screen.model.stage, CookbookIsbnModel.Entry);
        compare(CookbookFixture.lookups.length, 0);
        keyClick(Qt.Key_Backspace);
        verify(!error.visible);
    }

    function test_bookFoundNowhereNeedsATitleBeforeItIsAdded() {
        const window = openIsbn("0306406152");
        const model = window.screen.model;
        tryCompare(model, "stage", CookbookIsbnModel.Details);
        tryCompare(findChild(window.screen, "isbnDetails"), "opacity", 1);
        verify(findChild(window.screen, "isbnNotFoundNotice").visible);
        compare(findChild(window.screen, "isbnTitleField").text, "");
        const add = findChild(window.screen, "isbnAddButton");
        verify(!add.enabled);
        model.title = "Harbor Kitchen";
        verify(add.enabled);
        model.author = "A. Baker, , C. Dunn ";
        mouseClick(add);
        tryCompare(model, "stage", CookbookIsbnModel.Added);
        compare(cookbookRows()[0].description, "By A. Baker, C. Dunn\nISBN 9780306406157");
    }

    function test_chooserClosesBeforeItOpensTheChosenScreen_data() {
        return [{
                "tag": "blank",
                "row": "chooser_createBlank",
                "route": "/cookbook/new/edit"
            }, {
                "tag": "printed",
                "row": "chooser_addFromBarcode",
                "route": "/cookbooks/add-book"
            }];
    }

    function test_chooserClosesBeforeItOpensTheChosenScreen(data) {
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/cookbooks");
        const window = createTemporaryObject(callerWindow, testCase);
        const sheet = NewCookbookChoosers.showNewCookbookChooser(window.caller.Responsive, App.router);
        tryCompare(sheet, "opened", true);
        const body = findChild(sheet.contentItem, "newCookbookChooser");
        compare(findChild(body, data.row).Accessible.name.length > 0, true);
        mouseClick(findChild(body, data.row));
        tryCompare(App.router, "location", data.route);
        verify(!sheet.opened);
        compare(CookbookFixture.lookups.length, 0);
        App.router.pop();
        tryCompare(App.router, "location", "/cookbooks");
        App.router.go("/");
        App.router.mounted = wasMounted;
    }

    function test_dismissingTheChooserOpensNothing() {
        const wasMounted = App.router.mounted;
        App.router.mounted = true;
        App.router.go("/cookbooks");
        const window = createTemporaryObject(callerWindow, testCase);
        const sheet = NewCookbookChoosers.showNewCookbookChooser(window.caller.Responsive, App.router);
        tryCompare(sheet, "opened", true);
        finishedSpy.target = sheet;
        finishedSpy.clear();
        keyClick(Qt.Key_Escape);
        // The sheet gives its answer once it has slid away; what the answer starts is queued behind it.
        finishedSpy.wait();
        compare(finishedSpy.signalArguments[0][0], undefined);
        TestData.settle();
        compare(App.router.location, "/cookbooks");
        App.router.go("/");
        App.router.mounted = wasMounted;
    }

    Component {
        id: partsWindow

        Window {
            property alias badge: badge
            property alias chip: chip
            property alias cover: cover
            property alias notFound: notFound
            property alias already: already

            visible: true
            width: 800
            height: 700

            Column {
                IsbnIconBadge {
                    id: badge
                }
                IsbnMetaChip {
                    id: chip

                    icon: "qr_code"
                    text: "ISBN 9780141031378"
                }
                IsbnCover {
                    id: cover

                    path: "/nonexistent/cover.jpg"
                }
                IsbnNotice {
                    id: notFound

                    width: 400
                    icon: "info_outline"
                    text: L10n.isbnNotFound
                }
                IsbnNotice {
                    id: already

                    width: 400
                    icon: "bookmark"
                    text: L10n.isbnAlreadyAdded
                }
            }
        }
    }

    function test_anEmptyIsbnWaitsInTheEntryStage_data() {
        return [{
                "tag": "no isbn",
                "isbn": undefined
            }, {
                "tag": "empty isbn",
                "isbn": ""
            }];
    }

    function test_anEmptyIsbnWaitsInTheEntryStage(data) {
        CookbookFixture.clear();
        const window = openIsbn(data.isbn);
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        // A look-up would start once the first frame is drawn, after the frame's queued calls.
        TestData.settle();
        compare(window.screen.model.stage, CookbookIsbnModel.Entry);
        compare(window.screen.model.isbnText, "");
        // A look-up of the empty text would have said that it is no ISBN.
        compare(window.screen.model.error, "");
        compare(CookbookFixture.lookups, []);
    }

    function test_aRouteIsbnShowsInTheFieldBeforeItsLookUp() {
        CookbookFixture.clear();
        CookbookFixture.setLookupDelay(300);
        const window = openIsbn("9780141031378");
        // Filled in when the screen is made, before the first frame has started the look-up.
        compare(window.screen.model.isbnText, "9780141031378");
        tryCompare(window.screen.model, "stage", CookbookIsbnModel.LookingUp);
        compare(CookbookFixture.lookups, ["9780141031378"]);
        // No camera here: nothing to scan.
        verify(!findChild(window.screen, "isbnScanner").visible);
    }

    function test_withACameraTheEntryStageScansWithTheCameraPicture() {
        CookbookFixture.useCamera(true);
        CookbookFixture.setBook("9780306406157", {
                "title": "Harbor Kitchen",
                "authors": ["A. Baker"]
            });
        const window = openIsbn();
        const screen = window.screen;
        const model = screen.model;
        screen.Window.window.update();
        waitForRendering(screen);
        // The scanner is made when scanning starts, not with the screen.
        verify(findChild(screen, "isbnScanner").visible);
        compare(CookbookFixture.scannersMade, 0);
        verify(!findChild(screen, "isbnCamera").visible);

        mouseClick(findChild(screen, "isbnStartScanning"));
        compare(CookbookFixture.scannersMade, 1);
        const scanner = CookbookFixture.scanner;
        verify(scanner.running);
        verify(!findChild(screen, "isbnScanner").visible);
        const camera = findChild(screen, "isbnCamera");
        verify(camera.visible);
        const picture = findChild(screen, "isbnCameraPicture");
        verify(picture !== null);
        compare(scanner.videoOutput, picture);
        compare(picture.fillMode, VideoOutput.PreserveAspectCrop);
        compare(picture.width, camera.width);
        // Over the picture, the viewfinder with a book's wide cut-out and its hint.
        const viewfinder = findChild(camera, "scanViewfinder");
        verify(viewfinder.visible);
        // Laid out with the next polish.
        tryCompare(viewfinder, "height", 340);
        compare(viewfinder.width, camera.width);
        verify(camera.width > 400);
        const cutOut = viewfinder.cutOut;
        fuzzyCompare(cutOut.width, Math.min(0.78 * camera.width, 440), 0.01);
        fuzzyCompare(cutOut.height, cutOut.width / 2.4, 0.01);
        fuzzyCompare(cutOut.x + cutOut.width / 2, camera.width / 2, 0.01);
        fuzzyCompare(cutOut.y + cutOut.height / 2, 0.36 * 340, 0.01);
        const pill = findChild(viewfinder, "scanHintPill");
        verify(pill.visible);
        compare(pill.text, "Point your camera at the barcode on the back cover");

        // The torch shows once the camera says it has one.
        const torch = findChild(screen, "isbnTorch");
        verify(!torch.visible);
        scanner.hasTorch = true;
        verify(torch.visible);
        screen.Window.window.update();
        waitForRendering(screen);
        mouseClick(torch);
        verify(scanner.torch);
        verify(model.torch);

        scanner.detectText("9780306406157");
        verify(!scanner.running);
        compare(model.isbnText, "9780306406157");
        tryCompare(model, "stage", CookbookIsbnModel.Details);
        compare(CookbookFixture.lookups, ["9780306406157"]);
        const details = findChild(screen, "isbnDetails");
        tryCompare(details, "opacity", 1);
        compare(findChild(screen, "isbnTitleField").text, "Harbor Kitchen");

        // Another book: the same camera again.
        mouseClick(findChild(screen, "isbnScanAnotherButton"));
        compare(model.stage, CookbookIsbnModel.Entry);
        tryCompare(findChild(screen, "isbnEntry"), "opacity", 1);
        verify(findChild(screen, "isbnCamera").visible);
        verify(scanner.running);
        compare(CookbookFixture.scannersMade, 1);

        // A camera that fails goes, and the screen says the ISBN can still be typed.
        scanner.fail("The camera was disconnected");
        verify(!findChild(screen, "isbnCamera").visible);
        verify(findChild(screen, "isbnScanner").visible);
        const notice = findChild(screen, "isbnCameraUnavailable");
        verify(notice.visible);
        compare(notice.text, "Camera unavailable. You can still type the ISBN below.");
        verify(findChild(screen, "isbnField").visible);
    }

    function test_thePrintedCookbooksParts() {
        const window = createTemporaryObject(partsWindow, testCase, {});
        window.contentItem.Window.window.update();
        waitForRendering(window.contentItem);
        compare(window.badge.width, 72);
        compare(window.badge.height, 72);
        fuzzyCompare(findChild(window.badge, "iconBadgeGlyph").size, 33.12, 0.001);
        compare(findChild(window.chip, "chipText").text, "ISBN 9780141031378");
        compare(window.chip.radius, 6);
        compare(window.cover.width, 104);
        compare(window.cover.height, 156);
        tryVerify(() => findChild(window.cover, "coverGradient").visible);
        verify(findChild(window.cover, "coverPlaceholder").visible);
        compare(findChild(window.cover, "coverPlaceholder").size, 40);
        verify(!findChild(window.cover, "bookCover").visible);
        compare(findChild(window.cover, "coverSpine").width, 10);
        compare(findChild(window.notFound, "noticeIcon").name, "info_outline");
        compare(findChild(window.notFound, "noticeText").text, L10n.isbnNotFound);
        compare(findChild(window.already, "noticeIcon").name, "bookmark");
        compare(findChild(window.already, "noticeText").text, "This book is already in your cookbooks.");
    }
}
