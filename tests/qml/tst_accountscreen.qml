import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The account screen driven as a person drives it, over one device's stack against the fake backend:
// the signed-out body's error strip and its ×, the Google button with its spinner and Cancel, the
// switch to the signed-in body, the delete dialog's word and its answers, the picture and name sheets,
// the community card's figures and invitation, and a sync by hand.
TestCase {
    id: testCase

    name: "AccountScreen"
    when: windowShown

    Component {
        id: fixtureComponent

        AccountFixture {}
    }

    Component {
        id: windowComponent

        Window {
            property alias body: body
            property AccountFixture fixture

            visible: true
            width: 800
            height: 760

            AccountScreenBody {
                id: body

                anchors.fill: parent
                services: fixture ? fixture.services : null
            }
        }
    }

    function named(window, name) {
        let found = null;
        tryVerify(() => {
            found = findChild(window.contentItem, name);
            return found !== null && found.visible;
        }, 5000, name);
        return found;
    }

    function hidden(window, name) {
        tryVerify(() => {
            const found = findChild(window.contentItem, name);
            return found === null || !found.visible;
        }, 5000, name + " hidden");
    }

    function shown(fixture) {
        const window = createTemporaryObject(windowComponent, testCase, { fixture: fixture });
        waitForRendering(window.contentItem);
        return window;
    }

    function signedIn() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.signIn();
        const window = shown(fixture);
        named(window, "accountSignedIn");
        return window;
    }

    function test_theStripShowsAFailedSignInUntilItsCloseIsTapped() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        const window = shown(fixture);
        hidden(window, "signInErrorStrip");
        fixture.failNext("POST", "/v1/auth/google/desktop-exchange", 500);
        mouseClick(named(window, "accountSignInGoogle"));
        named(window, "signInErrorStrip");
        verify(named(window, "signInErrorText").text.length > 0);
        mouseClick(named(window, "signInErrorClose"));
        hidden(window, "signInErrorStrip");
    }

    function test_aSignInUnderWayShowsItsSpinnerAndCancelEndsIt() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        const window = shown(fixture);
        hidden(window, "accountSignInCancel");
        fixture.setBrowserFollows(false);
        const button = named(window, "accountSignInGoogle");
        mouseClick(button);
        named(window, "accountSignInSpinner");
        tryVerify(() => !button.enabled, 5000, "the button disabled");
        mouseClick(named(window, "accountSignInCancel"));
        hidden(window, "accountSignInCancel");
        hidden(window, "accountSignInSpinner");
        tryVerify(() => button.enabled, 5000, "the button enabled again");

        fixture.setBrowserFollows(true);
        mouseClick(button);
        named(window, "accountSignedIn");
        compare(named(window, "profileDisplayName").text, "Zoë");
        compare(named(window, "profileAvatarLetter").text, "Z");
    }

    function test_theDeleteDialogTakesOnlyTheTrimmedWordAndStartsEmpty() {
        const window = signedIn();
        const fixture = window.fixture;
        mouseClick(named(window, "dangerDeleteAccount"));
        const field = named(window, "deleteAccountField");
        const confirm = named(window, "deleteAccountConfirm");
        const rows = [
            { typed: " DELETE ", enabled: true },
            { typed: "delete", enabled: false },
            { typed: "Delete", enabled: false },
            { typed: "DELETE.", enabled: false },
            { typed: "DELETE", enabled: true }
        ];
        for (const row of rows) {
            field.text = row.typed;
            compare(confirm.enabled, row.enabled, row.typed);
        }
        mouseClick(named(window, "deleteAccountCancel"));
        hidden(window, "deleteAccountField");
        mouseClick(named(window, "dangerDeleteAccount"));
        compare(named(window, "deleteAccountField").text, "");
        verify(!named(window, "deleteAccountConfirm").enabled);

        // Refused: the banner, still signed in, no strip.
        fixture.failNext("DELETE", "/v1/auth/account", 500);
        named(window, "deleteAccountField").text = "DELETE";
        mouseClick(named(window, "deleteAccountConfirm"));
        tryCompare(fixture, "banners", ["info: Failed to delete account. Please try again."], 10000);
        named(window, "accountSignedIn");
        verify(fixture.accountExists());

        mouseClick(named(window, "dangerDeleteAccount"));
        named(window, "deleteAccountField").text = "DELETE";
        mouseClick(named(window, "deleteAccountConfirm"));
        named(window, "accountSignedOut");
        hidden(window, "signInErrorStrip");
        verify(!fixture.accountExists());
    }

    function test_thePictureSheetOffersRemovalOnlyForAPicture() {
        const window = signedIn();
        const fixture = window.fixture;
        mouseClick(named(window, "profileAvatar"));
        named(window, "avatarSheetChoose");
        hidden(window, "avatarSheetRemove");
        fixture.answerPick(true);
        mouseClick(named(window, "avatarSheetChoose"));
        tryCompare(fixture, "banners", ["success: Profile picture updated"], 10000);
        hidden(window, "profileAvatarSpinner");

        mouseClick(named(window, "profileAvatar"));
        named(window, "avatarSheetRemove");
        mouseClick(named(window, "avatarSheetRemove"));
        tryCompare(fixture, "banners", ["success: Profile picture updated", "success: Profile picture updated"], 10000);
        mouseClick(named(window, "profileAvatar"));
        named(window, "avatarSheetChoose");
        hidden(window, "avatarSheetRemove");
    }

    function test_theNameSheetChecksAsTheUserTypesAndSaves() {
        const window = signedIn();
        const fixture = window.fixture;
        mouseClick(named(window, "profileNameRow"));
        const field = named(window, "nameSheetField");
        compare(field.text, "Zoë");
        compare(named(window, "nameSheetCounter").text, "3/30");
        const save = named(window, "nameSheetSave");
        const rows = [
            { typed: "", error: "", canSave: false },
            { typed: "A", error: "Name must be at least 2 characters", canSave: false },
            { typed: "Bo@x", error: "Name contains unsupported characters", canSave: false },
            { typed: "Jo-Ann_2!", error: "", canSave: true },
            { typed: "  Bo  ", error: "", canSave: true }
        ];
        for (const row of rows) {
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const character of row.typed)
                keyClick(character);
            compare(field.text, row.typed);
            compare(named(window, "nameSheetError").text, row.error, row.typed);
            compare(save.enabled, row.canSave, row.typed);
        }
        compare(named(window, "nameSheetCounter").text, "6/30");
        mouseClick(save);
        tryCompare(named(window, "profileDisplayName"), "text", "Bo", 10000);
        compare(fixture.banners, ["success: Profile updated"]);
    }

    function test_theCommunityCardShowsFiguresOrTheInvitation() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.publish([3, 4], 2);
        fixture.signIn();
        const window = shown(fixture);
        named(window, "communityFigures");
        compare(findChild(named(window, "statDownloads"), "statValue").text, "7");
        compare(findChild(named(window, "statFollowers"), "statValue").text, "2");
        compare(findChild(named(window, "statFollowing"), "statValue").text, "0");
        hidden(window, "communityInvitation");

        const empty = createTemporaryObject(fixtureComponent, testCase);
        empty.setCommunityBuilt(false);
        empty.signIn();
        const emptyWindow = shown(empty);
        const invitation = named(emptyWindow, "communityInvitation");
        compare(named(emptyWindow, "communityInvitationText").text, "Publish a cookbook to start building your stats here");
        verify(!invitation.enabled);
    }

    function test_aSyncByHandShowsItsSpinnerAndItsBanner() {
        const window = signedIn();
        const fixture = window.fixture;
        compare(named(window, "syncSubtitle").text, "Keep your recipes synced across devices.");
        mouseClick(named(window, "syncCardButton"));
        tryVerify(() => fixture.banners.length === 1, 10000, "the banner of the sync");
        verify(fixture.banners[0].startsWith("success: Synced: "));
        named(window, "syncCardButton");
        hidden(window, "syncCardSpinner");
    }
}
