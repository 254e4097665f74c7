import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The family share sheet of a cookbook and a list as the window's host shows it, over a family client
// the test scripts: the choosers and their options, the sheet signed out, the grant rows with their
// permission chip and the revoke asked first, the invite link with its copy and share, and the question
// before a shared cookbook is left.
Item {
    id: root

    width: 1280
    height: 840

    FamilyShareSheetFixture {
        id: fixture
    }

    FamilyShareSheetHost {
        id: host

        anchors.fill: parent
        sheets: fixture.sheets
    }

    TestCase {
        id: test

        name: "FamilyShareSheet"
        when: windowShown

        function openSheet(id, name, type) {
            fixture.show(id, name, type);
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            tryVerify(() => !host.shownModel.loading, 5000);
        }

        function part(name) {
            const found = findChild(host.shownSheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function hostPart(name) {
            const found = findChild(host, name);
            verify(found, name);
            return found;
        }

        function menuItem(menu, value) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).option.value === value)
                    return menu.itemAt(i);
            }
            fail("no option " + value);
            return null;
        }

        function menuLabels(menu) {
            const labels = [];
            for (let i = 0; i < menu.count; ++i)
                labels.push(menu.itemAt(i).option.label);
            return labels;
        }

        function cleanup() {
            if (host.shownSheet) {
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
            const dialog = findChild(host, "leaveCookbookDialog");
            if (dialog && dialog.opened) {
                dialog.reject();
                tryVerify(() => !dialog.visible, 5000);
            }
            fixture.reset();
        }

        function test_theChooserOffersThePermissionsOfTheResource_data() {
            return [
                { "tag": "cookbook", "type": "cookbook", "title": "Share Cookbook", "labels": ["Can edit", "View only"], "description": "Invite people to view or edit this cookbook" },
                { "tag": "list", "type": "shopping_list", "title": "Share Shopping List", "labels": ["Edit items", "Check items", "View only"], "description": "Anyone with the link can join and edit this list" }
            ];
        }

        function test_theChooserOffersThePermissionsOfTheResource(data) {
            openSheet("r1", "Dinners", data.type);
            compare(part("resourceShareTitle").text, data.title);
            compare(part("resourceShareName").text, "Dinners");
            compare(part("collabPermissionLabel").text, data.labels[0]);
            compare(part("resourceShareDescription").text, data.description);
            mouseClick(part("collabPermissionChooser"));
            const menu = part("collabPermissionMenu");
            tryVerify(() => menu.opened, 5000);
            compare(menuLabels(menu), data.labels);
            menu.close();
        }

        function test_signedOutOnlyTheHeaderAndTheSignInNoteShow() {
            fixture.setSignedIn(false);
            openSheet("cb-1", "Dinners", "cookbook");
            verify(part("resourceShareSignIn").visible);
            verify(!part("resourceShareSignedIn").visible);
            compare(fixture.reads.length, 0);
        }

        function test_grantRowsShowThePersonAndTheirPermission() {
            fixture.addGrant("list-1", "g1", "check", "olive", "");
            fixture.addGrant("list-1", "g2", "admin", "", "");
            openSheet("list-1", "Weekly shop", "shopping_list");
            const olive = part("grantRow_g1");
            compare(findChild(olive, "grantName").text, "olive");
            compare(findChild(findChild(olive, "grantAvatar"), "avatarInitial").text, "O");
            compare(findChild(olive, "grantPermissionLabel").text, "Check items");
            const nobody = part("grantRow_g2");
            compare(findChild(nobody, "grantName").text, "Unknown member");
            compare(findChild(findChild(nobody, "grantAvatar"), "avatarInitial").text, "?");
            // A permission the sheet does not offer shows as the first option.
            compare(findChild(nobody, "grantPermissionLabel").text, "Edit items");
        }

        function test_aPermissionChosenOnTheChipIsSentAndReadAgain() {
            fixture.addGrant("list-1", "g1", "full", "Olive", "");
            openSheet("list-1", "Weekly shop", "shopping_list");
            const reads = fixture.reads.length;
            const row = part("grantRow_g1");
            mouseClick(findChild(row, "grantPermission"));
            const menu = findChild(row, "grantPermissionMenu");
            tryVerify(() => menu.opened, 5000);
            mouseClick(menuItem(menu, "read"));
            tryVerify(() => fixture.updates.length === 1, 5000);
            compare(fixture.updates[0], "g1:read");
            tryVerify(() => fixture.reads.length === reads + 1, 5000);
        }

        function test_aRevokeIsAskedFirstAndReportedAsItWent_data() {
            return [
                { "tag": "revoked", "answer": true, "banner": "Share revoked" },
                { "tag": "refused", "answer": false, "banner": "Something went wrong. Please try again." }
            ];
        }

        function test_aRevokeIsAskedFirstAndReportedAsItWent(data) {
            fixture.addGrant("list-1", "g1", "full", "Olive", "");
            fixture.setRevokeAnswer(data.answer);
            openSheet("list-1", "Weekly shop", "shopping_list");
            mouseClick(findChild(part("grantRow_g1"), "grantRevoke"));
            const dialog = part("revokeShareDialog");
            tryVerify(() => dialog.opened, 5000);
            compare(findChild(dialog, "revokeShareQuestion").text, "Stop sharing with Olive? They lose access right away.");
            mouseClick(findChild(dialog, "revokeShareCancel"));
            tryVerify(() => !dialog.visible, 5000);
            compare(fixture.revokes.length, 0);

            mouseClick(findChild(part("grantRow_g1"), "grantRevoke"));
            tryVerify(() => dialog.opened, 5000);
            mouseClick(findChild(dialog, "revokeShareConfirm"));
            tryVerify(() => fixture.revokes.length === 1, 5000);
            tryCompare(fixture, "banner", data.banner, 5000);
        }

        function test_anInviteLinkIsCopiedAndShownAsACard() {
            fixture.setLink("https://brindlewick.app/s/Abc123", "list-acc");
            openSheet("list_default", "Weekly shop", "shopping_list");
            verify(part("createInviteLink").visible);
            verify(!part("inviteLinkCard").visible);
            mouseClick(part("createInviteLink"));
            tryCompare(fixture, "clipboardText", "https://brindlewick.app/s/Abc123", 5000);
            tryCompare(fixture, "banner", "Invite link copied. Send it to anyone.", 5000);
            compare(fixture.linkRequests, ["shopping_list:list_default:full"]);
            compare(fixture.marked, ["list-acc:full"]);
            // Read again under the id the backend shared it as.
            compare(fixture.reads[fixture.reads.length - 1], "shopping_list:list-acc");
            verify(part("inviteLinkCard").visible);
            verify(!part("createInviteLink").visible);
            compare(part("inviteLinkAddress").text, "https://brindlewick.app/s/Abc123");

            // Another permission now changes only the description.
            mouseClick(part("collabPermissionChooser"));
            const menu = part("collabPermissionMenu");
            tryVerify(() => menu.opened, 5000);
            mouseClick(menuItem(menu, "read"));
            tryCompare(part("resourceShareDescription"), "text", "Anyone with the link can view this list", 5000);
            compare(part("inviteLinkAddress").text, "https://brindlewick.app/s/Abc123");
            compare(fixture.linkRequests.length, 1);

            tryVerify(() => !menu.visible, 5000);
            mouseClick(part("inviteLinkShare"));
            tryCompare(fixture, "sharedTexts", 1, 5000);
        }

        function test_aFailedLinkKeepsTheButton() {
            fixture.setLink("", "");
            openSheet("cb-1", "Dinners", "cookbook");
            mouseClick(part("createInviteLink"));
            tryCompare(fixture, "banner", "Failed to create link", 5000);
            verify(part("createInviteLink").visible);
            verify(part("createInviteLink").enabled);
            compare(fixture.marked.length, 0);
        }

        function test_theLeaveQuestionAnswersYesOnlyForLeave_data() {
            return [
                { "tag": "leave", "button": "leaveCookbookConfirm", "answer": 1 },
                { "tag": "cancel", "button": "leaveCookbookCancel", "answer": 0 },
                { "tag": "barrier", "button": "", "answer": 0 }
            ];
        }

        function test_theLeaveQuestionAnswersYesOnlyForLeave(data) {
            fixture.askToLeave("Dinners");
            const dialog = hostPart("leaveCookbookDialog");
            tryVerify(() => dialog.opened, 5000);
            compare(dialog.title, "Leave cookbook");
            compare(findChild(dialog, "leaveCookbookQuestion").text, "Leave \"Dinners\"? It goes from this device, and the owner keeps every recipe in it. To get it back, ask for a new invite.");
            if (data.button.length > 0)
                mouseClick(findChild(dialog, data.button));
            else
                mouseClick(root, 5, 5);
            tryCompare(fixture, "leaveAnswer", data.answer, 5000);
            tryVerify(() => !dialog.visible, 5000);
        }
    }
}
