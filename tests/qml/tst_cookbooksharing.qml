import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Sharing a cookbook through the sheets a tile's menu opens, against the loopback family service: the
// share sheet's three ways, the one-time link with its banners and the link sheet.
Item {
    id: root

    width: 1000
    height: 800

    Component {
        id: fixtureComponent

        SharingFixture {}
    }

    Component {
        id: sheetsComponent

        CookbookSharingSheets {
            anchors.fill: parent
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "CookbookSharing"
        when: windowShown

        property SharingFixture fixture: null
        property CookbookSharingSheets sheets: null
        property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""
        readonly property string createdLink: '{"code": "C1", "url": "https://share.example.com/s/C1", "expiresAt": "2026-12-17T10:00:00Z"}'

        // The message of every banner that comes on screen while the test watches.
        property var shownBanners: []

        function recordBanner() {
            if (App.snackbar.current)
                test.shownBanners = test.shownBanners.concat([App.snackbar.current.message]);
        }

        function recipe(id, title, image) {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES (?, 'soups', ?, ?, 0, 0)", [id, title, image || null]);
        }

        function openShareSheet() {
            test.sheets.share("soups", "Soups");
            tryVerify(() => test.sheets.openSheet !== null && test.sheets.openSheet.opened, 5000);
            return test.sheets.openSheet.contentItem;
        }

        function entry(name) {
            const sheet = test.openShareSheet();
            let found = null;
            tryVerify(() => (found = findChild(sheet, name)) !== null, 5000, name);
            return found;
        }

        function init() {
            TestData.execute("DELETE FROM recipes WHERE cookbook_id = 'soups'", []);
            TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('soups', 'Soups')", []);
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.signIn("tok");
            test.fixture.answer("POST", "/v1/share", 201, test.createdLink);
            test.sheets = createTemporaryObject(sheetsComponent, root, {
                services: test.fixture.cookbookScreens
            });
            test.shownBanners = [];
            App.snackbar.currentChanged.connect(test.recordBanner);
        }

        function cleanup() {
            App.snackbar.currentChanged.disconnect(test.recordBanner);
            if (test.sheets && test.sheets.openSheet) {
                test.sheets.openSheet.close();
                tryVerify(() => test.sheets.openSheet === null, 5000);
            }
            wait(300);
            App.snackbar.dismissCurrent();
        }

        function test_theSheetOffersTheThreeWays() {
            const sheet = test.openShareSheet();
            compare(findChild(sheet, "shareSheetTitle").text, "Share \"Soups\"");
            verify(findChild(sheet, "shareEntry_link"));
            verify(findChild(sheet, "shareEntry_family"));
            verify(findChild(sheet, "shareEntry_community"));
            mouseClick(findChild(sheet, "shareEntry_family"));
            tryCompare(test.fixture.familySheets, "length", 1);
            compare(test.fixture.familySheets[0], ["soups", "Soups", "cookbook"]);
        }

        function test_postToCommunityHandsTheCookbookToThePublishWizard() {
            mouseClick(test.entry("shareEntry_community"));
            tryCompare(test.fixture, "publishedCookbooks", ["soups"], 5000);
        }

        function test_signedOutNoLoadingBannerAndNoRequest() {
            test.fixture.signOut();
            const before = test.fixture.requestCount;
            mouseClick(test.entry("shareEntry_link"));
            tryCompare(test, "bannerText", "Sign in to create share links", 5000);
            // No link is being made, so no request can still come.
            compare(test.sheets.sharing.busy, false);
            compare(test.shownBanners, ["Sign in to create share links"]);
            compare(test.fixture.requestCount, before);
        }

        function test_aLinkOpensTheLinkSheetThenSaysWhichPhotosAreLeftOut_data() {
            return [{
                    "tag": "none",
                    "photos": 0,
                    "banner": ""
                }, {
                    "tag": "one",
                    "photos": 1,
                    "banner": "The link leaves out 1 photo that took too long to upload."
                }, {
                    "tag": "two",
                    "photos": 2,
                    "banner": "The link leaves out 2 photos that took too long to upload."
                }];
        }

        function test_aLinkOpensTheLinkSheetThenSaysWhichPhotosAreLeftOut(data) {
            test.recipe("r0", "Broth");
            for (let i = 0; i < data.photos; ++i)
                test.recipe("p" + i, "Soup " + i, "https://photos.example.com/" + i + ".jpg");
            mouseClick(test.entry("shareEntry_link"));
            tryVerify(() => test.sheets.openSheet !== null && findChild(test.sheets.openSheet.contentItem, "linkSheet") !== null, 5000);
            const sheet = test.sheets.openSheet.contentItem;
            compare(findChild(sheet, "linkAddress").text, "https://share.example.com/s/C1");
            if (data.banner.length > 0)
                tryCompare(test, "bannerText", data.banner, 5000);
            else
                compare(test.bannerText, "");
            mouseClick(findChild(sheet, "copyLink"));
            compare(test.fixture.clipboardText, "https://share.example.com/s/C1");
            tryCompare(test, "bannerText", "Link copied!", 5000);
            mouseClick(findChild(sheet, "shareLink"));
            tryCompare(test.fixture.sharedTexts, "length", 1);
            compare(test.fixture.sharedTexts[0].subject, "Shared from Brindlewick");
            verify(test.sheets.openSheet !== null, "both leave the sheet open");
        }

        function test_aTooLargeCookbookSaysSoAndShowsNoLinkSheet() {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, notes, created_at, updated_at) VALUES ('big', 'soups', 'Big', ?, 0, 0)", ["x".repeat(524288)]);
            const before = test.fixture.requestCount;
            mouseClick(test.entry("shareEntry_link"));
            tryCompare(test, "bannerText", "This cookbook is too big for a one-time link. Share its recipes one at a time, or post the cookbook to the Community.", 5000);
            compare(test.sheets.openSheet, null);
            compare(test.fixture.requestCount, before);
        }

        function test_noLinkSaysItFailed() {
            test.fixture.answer("POST", "/v1/share", 500, '{"error": "boom"}');
            mouseClick(test.entry("shareEntry_link"));
            tryCompare(test, "bannerText", "Failed to create link", 5000);
            compare(test.sheets.openSheet, null);
        }

        function test_closingTheScreenWhileTheLinkIsMadeLeavesNoLoadingBanner() {
            test.fixture.answer("POST", "/v1/share", 201, test.createdLink, 300);
            mouseClick(test.entry("shareEntry_link"));
            tryCompare(test, "bannerText", "Generating link...", 5000);
            test.sheets.destroy();
            test.sheets = null;
            // The loading banner goes when the answer comes, and that end shows nothing else.
            tryCompare(test, "bannerText", "", 5000);
            compare(test.shownBanners, ["Generating link..."]);
        }
    }
}
