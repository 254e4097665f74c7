import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The family screen and its invite sheet driven as a person drives them, over a scripted family group:
// the no-family view's sign-in and create dialog, the seats and the full card, what each role is
// offered, the dialogs that ask before a change, a failed change, the pull that reloads, and the
// invite sheet whose QR code, link row and share text carry the one link.
TestCase {
    id: testCase

    name: "FamilyScreen"
    when: windowShown

    Component {
        id: fixtureComponent

        FamilyFixture {}
    }

    Component {
        id: windowComponent

        Window {
            property alias screen: screen
            property FamilyFixture fixture

            visible: true
            width: 800
            height: 700

            FamilyScreen {
                id: screen

                anchors.fill: parent
                services: fixture ? fixture.services : null
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
    }

    // The screen's items, its dialogs in the window's overlay and the invite sheet.
    function lookUp(window, name) {
        const sheet = window.screen.openSheet;
        return findChild(window.contentItem, name) || findChild(window.screen, name) || (sheet ? findChild(sheet.contentItem, name) : null);
    }

    function named(window, name) {
        let found = null;
        tryVerify(() => {
            found = lookUp(window, name);
            return found !== null && found.visible;
        }, 5000, name);
        return found;
    }

    function hidden(window, name) {
        tryVerify(() => {
            const found = lookUp(window, name);
            return found === null || !found.visible;
        }, 5000, name + " hidden");
    }

    function shown(fixture) {
        const window = createTemporaryObject(windowComponent, testCase, { fixture: fixture });
        tryVerify(() => window.screen.model.state !== "loading", 5000, "the first load");
        waitForRendering(window.screen);
        return window;
    }

    // Scrolls the family view until the item is in sight, and answers it.
    function revealed(window, name) {
        const item = named(window, name);
        const view = findChild(window.screen, "familyView");
        const top = item.mapToItem(view.contentItem, 0, 0).y;
        view.contentY = Math.max(0, Math.min(top - 16, view.contentHeight - view.height));
        waitForRendering(view);
        return item;
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    function bannerText(window) {
        const banner = lookUp(window, "bannerMessage");
        return banner ? banner.text : "";
    }

    function test_createsAFamilyOnceSignedIn() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(-1, 5, "owner", "u0");
        fixture.signedIn = false;
        const window = shown(fixture);
        compare(window.screen.model.state, "none");

        // Declined sign-in: no dialog.
        mouseClick(named(window, "familyCreate"));
        tryCompare(fixture.prompts, "length", 1);
        compare(fixture.prompts[0], "Sign in to create or join a family.");
        wait(100);
        hidden(window, "familyCreateDialog");

        fixture.signInAtPrompt = true;
        mouseClick(named(window, "familyCreate"));
        const dialog = named(window, "familyCreateDialog");
        compare(dialog.title, "Create Family");
        const field = findChild(dialog, "nameField");
        tryVerify(() => field.activeFocus, 3000, "the name field's focus");
        compare(field.placeholderText, "Family name");

        // Only blanks keep the dialog open and send nothing.
        typeText("   ");
        mouseClick(named(window, "createConfirm"));
        wait(100);
        verify(dialog.visible);
        verify(fixture.calls.every(call => !call.startsWith("createFamily")));

        fixture.createSucceeds();
        mouseClick(field);
        tryVerify(() => field.activeFocus, 3000, "the name field's focus again");
        typeText("The Smiths ");
        keyClick(Qt.Key_Return);
        hidden(window, "familyCreateDialog");
        tryCompare(window.screen.model, "state", "family");
        tryVerify(() => fixture.calls.indexOf("createFamily The Smiths") >= 0, 3000);
        tryVerify(() => bannerText(window) === "Family created!", 5000, "the created banner");
    }

    function test_theJoinButtonAsksForTheJoinDialog() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(-1, 5, "owner", "u0");
        const window = shown(fixture);
        mouseClick(named(window, "familyJoin"));
        tryCompare(fixture, "joinRequests", 1);
    }

    function test_seatsAndTheFullCard_data() {
        return [
            { tag: "two of five", members: 2, max: 5, full: false, count: "2 of 5 members", left: "3 spots left" },
            { tag: "one spot left", members: 4, max: 5, full: false, count: "4 of 5 members", left: "1 spot left" },
            { tag: "full", members: 5, max: 5, full: true, count: "5 of 5 members", left: "" },
            { tag: "no seats", members: 1, max: 0, full: true, count: "1 of 0 members", left: "" },
        ];
    }

    function test_seatsAndTheFullCard(data) {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(data.members, data.max, "owner", "u0");
        const window = shown(fixture);
        compare(named(window, "familyName").text, "The Smiths");
        compare(named(window, "familyRoleBadge").children[0].text, "OWNER");
        compare(named(window, "familyMembersCount").text, data.count);
        const fill = named(window, "familySeatsFill");
        const bar = named(window, "familySeatsBar");
        if (data.full) {
            named(window, "familyFullCard");
            hidden(window, "familyInviteCard");
            hidden(window, "familySeatsLeft");
            hidden(window, "familyRegenerate");
            compare(fill.width, bar.width);
            verify(Qt.colorEqual(fill.color, App.appearance.error));
        } else {
            compare(named(window, "familySeatsLeft").text, data.left);
            named(window, "familyInviteCard");
            hidden(window, "familyFullCard");
            verify(Qt.colorEqual(fill.color, App.appearance.primary));
            fuzzyCompare(fill.width, bar.width * data.members / data.max, 0.5);
        }
    }

    function test_eachRoleSeesItsControls_data() {
        return [
            { tag: "owner", role: "owner", viewer: "u0", regenerate: true, rename: true, delete: true, removable: ["u1", "u2", "u3"] },
            { tag: "admin", role: "admin", viewer: "u1", regenerate: false, rename: false, delete: false, removable: ["u2", "u3"] },
            { tag: "member", role: "member", viewer: "u2", regenerate: false, rename: false, delete: false, removable: [] },
        ];
    }

    function test_eachRoleSeesItsControls(data) {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(4, 5, data.role, data.viewer, true);
        const window = shown(fixture);
        named(window, "familyInviteMember");
        named(window, "familyCopyLink");
        if (data.regenerate)
            named(window, "familyRegenerate");
        else
            hidden(window, "familyRegenerate");
        if (data.rename)
            named(window, "familyRename");
        else
            hidden(window, "familyRename");
        if (data.delete) {
            named(window, "familyDelete");
            hidden(window, "familyLeave");
        } else {
            named(window, "familyLeave");
            hidden(window, "familyDelete");
        }
        for (let i = 0; i < 4; ++i) {
            const id = "u" + i;
            const row = named(window, "familyMember_" + id);
            const remove = findChild(row, "memberRemove");
            compare(remove.visible, data.removable.indexOf(id) >= 0, id);
            const title = findChild(row, "memberTitle").text;
            verify(title.endsWith(" (You)") === (id === data.viewer), title);
            compare(findChild(row, "memberOwnerBadge").visible, id === "u0", id);
        }
    }

    function test_theAloneHintWithoutOtherMembers() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(1, 5, "owner", "u0");
        const window = shown(fixture);
        compare(named(window, "familyAloneHint").text, "No one else has joined yet. Invite someone to start sharing.");
    }

    function test_removingAMemberAsksFirstThenReloads() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(3, 5, "owner", "u0");
        const window = shown(fixture);
        fixture.clearCalls();
        mouseClick(findChild(revealed(window, "familyMember_u2"), "memberRemove"));
        const dialog = named(window, "familyRemoveDialog");
        compare(dialog.title, "Remove Member");
        compare(findChild(dialog, "confirmQuestion").text, "Remove Cal Smith from the family?");

        // Cancel only closes it.
        mouseClick(findChild(dialog.footer, "confirmCancel"));
        hidden(window, "familyRemoveDialog");
        compare(fixture.calls.length, 0);

        mouseClick(findChild(revealed(window, "familyMember_u2"), "memberRemove"));
        mouseClick(findChild(named(window, "familyRemoveDialog").footer, "removeConfirm"));
        hidden(window, "familyRemoveDialog");
        tryCompare(fixture, "calls", ["removeMember u2", "getFamily"]);
        tryVerify(() => bannerText(window) === "Cal Smith removed", 5000, "the removed banner");
    }

    function test_aFailedChangeSaysSoAndKeepsTheFamily() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(3, 5, "member", "u2");
        const window = shown(fixture);
        fixture.changesSucceed = false;
        fixture.clearCalls();
        mouseClick(revealed(window, "familyLeave"));
        const dialog = named(window, "familyLeaveDialog");
        compare(findChild(dialog, "confirmQuestion").text, "Are you sure you want to leave this family?");
        mouseClick(findChild(dialog.footer, "leaveConfirm"));
        tryCompare(fixture, "calls", ["leaveFamily"]);
        tryVerify(() => bannerText(window) === "Something went wrong. Please try again.", 5000, "the error banner");
        compare(window.screen.model.state, "family");
        named(window, "familyMember_u0");
    }

    function test_theRenameFieldIgnoresEnter() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(2, 5, "owner", "u0");
        const window = shown(fixture);
        fixture.clearCalls();
        mouseClick(revealed(window, "familyRename"));
        const dialog = named(window, "familyRenameDialog");
        const field = findChild(dialog, "nameField");
        compare(field.text, "The Smiths");
        tryVerify(() => field.activeFocus, 3000, "the rename field's focus");
        keyClick(Qt.Key_End);
        typeText(" Family");
        keyClick(Qt.Key_Return);
        wait(100);
        verify(dialog.visible);
        compare(fixture.calls.length, 0);
        mouseClick(findChild(dialog.footer, "renameConfirm"));
        hidden(window, "familyRenameDialog");
        tryCompare(fixture, "calls", ["updateName The Smiths Family", "getFamily"]);
    }

    function test_thePullReloads() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(2, 5, "owner", "u0");
        const window = shown(fixture);
        fixture.clearCalls();
        const view = named(window, "familyView");
        const x = view.width / 2;
        mousePress(view, x, 40);
        for (let step = 1; step <= 20; ++step)
            mouseMove(view, x, 40 + step * view.height * 0.03, 16);
        mouseRelease(view, x, 40 + view.height * 0.6);
        tryVerify(() => fixture.calls.indexOf("getFamily") >= 0, 5000, "the reload");
        tryCompare(findChild(window.screen, "familyRefresher"), "refreshing", false, 5000);
    }

    function test_copiesTheCodeAlone() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(2, 5, "member", "u1");
        const window = shown(fixture);
        compare(named(window, "familyInviteCodeText").text, "ab12cd34");
        mouseClick(named(window, "familyCopyCode"));
        compare(fixture.clipboardText, "ab12cd34");
        tryVerify(() => bannerText(window) === "Invite code copied!", 5000, "the copy banner");
        mouseClick(named(window, "familyCopyLink"));
        compare(fixture.clipboardText, fixture.inviteLink());
    }

    function test_theInviteSheetCarriesOneLink() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.setFamily(2, 5, "owner", "u0");
        const window = shown(fixture);
        mouseClick(named(window, "familyInviteMember"));
        tryVerify(() => window.screen.openSheet !== null, 5000, "the invite sheet");
        const sheet = named(window, "familyInviteSheet");
        compare(named(window, "inviteSheetTitle").text, "Invite to The Smiths");
        compare(named(window, "inviteSheetSeats").text, "2 of 5 members · 3 spots left");
        const link = fixture.inviteLink();
        verify(link.endsWith("/ab12cd34"), link);

        const panel = named(window, "inviteQrPanel");
        // The bottom sheet slides in: the panel is grabbed where it comes to rest.
        let resting = -1;
        tryVerify(() => {
            const y = panel.mapToItem(null, 0, 0).y;
            const still = y === resting;
            resting = y;
            wait(50);
            return still;
        }, 5000, "the sheet at rest");
        waitForRendering(panel);
        const path = fixture.picturePath("invite-qr.png");
        // The whole window, as a camera pointed at it sees the sheet.
        grabImage(window.contentItem).save(path);
        compare(fixture.decodeQr(path), link);

        compare(findChild(named(window, "inviteLinkRow"), "copyRowValue").text, link);
        mouseClick(findChild(named(window, "inviteCodeRow"), "copyRowButton"));
        compare(fixture.clipboardText, "ab12cd34");
        mouseClick(findChild(named(window, "inviteLinkRow"), "copyRowButton"));
        compare(fixture.clipboardText, link);

        mouseClick(named(window, "inviteShare"));
        tryCompare(fixture.shared, "length", 1);
        compare(fixture.shared[0], "Join my Brindlewick family | Join my family on Brindlewick! Code: ab12cd34 or use this link: " + link);
        // Sharing leaves the sheet open.
        verify(window.screen.openSheet !== null);
        verify(sheet.visible);
    }
}
