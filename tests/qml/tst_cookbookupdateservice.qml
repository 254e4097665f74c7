import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The update sheet as a new user meets it over the real update service: a cookbook downloaded from the
// community, edited here, whose creator changed two recipes and added one; the forced check marks it,
// the banner's review opens the sheet, and "Update cookbook" takes the creator's changes while the
// user's own edit stays.
TestCase {
    id: testCase

    name: "CookbookUpdateService"
    when: windowShown

    CommunityUpdatesFixture {
        id: fixture
    }

    Component {
        id: bannerWindow

        Window {
            id: updateWindow

            property alias banner: banner
            required property string cookbookId

            visible: true
            width: 1280
            height: 840

            CookbookUpdateBanner {
                id: banner

                width: parent.width
                services: fixture.services
                cookbookId: updateWindow.cookbookId
                hasUpdate: true
                leftInset: 16
                rightInset: 16
                topInset: 8
                bottomInset: 8
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function bannerText() {
        return App.snackbar.current ? App.snackbar.current.message : "";
    }

    function test_theSheetTakesTheCreatorsChangesAndKeepsTheUsersEdit() {
        const cookbookId = fixture.downloadAndMoveOn();
        compare(fixture.check(), 1);
        verify(fixture.library(cookbookId).marked);

        const window = createTemporaryObject(bannerWindow, testCase, {
                "cookbookId": cookbookId
            });
        waitForRendering(window.contentItem);
        mouseClick(findChild(window.banner, "cookbookUpdateReview"));
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(window.contentItem, "cookbookUpdateSheet");
            return sheet !== null && sheet.model.state === CookbookUpdateSheetModel.Reviewing;
        }, 10000);
        compare(findChild(sheet, "updateSheetTitle").text, "Update \"Soups\"");
        compare(findChild(sheet, "updateAddedHeading").text, "1 new recipe");
        compare(findChild(sheet, "updateChangedHeading").text, "2 changed recipes");
        const soup = findChild(sheet, "updateChanged_soup");
        verify(soup !== null);
        verify(findChild(soup, "updateChoices").visible);
        verify(!findChild(findChild(sheet, "updateChanged_stew"), "updateChoices").visible);
        // The sheet has finished coming in.
        wait(400);
        mouseClick(findChild(sheet, "updateApply"));
        tryVerify(() => bannerText() === "\"Soups\" is up to date", 10000);

        const library = fixture.library(cookbookId);
        compare(library.titles, ["Soup", "Stew", "Bread", "Pie"]);
        compare(library.stepOf["Stew"], "Braise slowly.");
        compare(library.stepOf["Soup"], "Stir.");
        compare(library.soupNotes, "Ben's way");
        verify(!library.marked);
        // Nothing is left to offer.
        compare(fixture.check(), 0);
    }
}
