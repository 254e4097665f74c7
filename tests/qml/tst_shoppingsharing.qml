import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Sharing a shopping list from the shopping screen, against the loopback family service: the share
// sheet, the one-time link and its sheet, the list as text, the members' avatars and the banner of a
// list the user may not edit.
Item {
    id: root

    width: 400
    height: 800

    Component {
        id: screenComponent

        ShoppingScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: fixtureComponent

        SharingFixture {}
    }

    Component {
        id: stackComponent

        AvatarStack {}
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "ShoppingSharing"
        when: windowShown

        property ShoppingScreen screen: null
        property SharingFixture fixture: null

        readonly property string createdLink: '{"code": "K7P2", "url": "https://share.example.com/s/K7P2", "expiresAt": "2026-12-17T10:00:00Z"}'

        function item(id, name, sortOrder, checked) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES (?, 'list_default', ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder]);
        }

        function open() {
            test.screen = createTemporaryObject(screenComponent, root, {
                services: test.fixture.services
            });
            verify(test.screen);
            tryVerify(() => test.screen.state.rows.count > 0 || test.screen.state.header.empty, 5000);
            test.screen.Window.window.update();
            waitForRendering(test.screen);
            return test.screen;
        }

        function part(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.screen, name);
                return found !== null && found.visible;
            }, 5000, name);
            return found;
        }

        function sharingHost() {
            return findChild(test.screen, "shoppingSharing");
        }

        // Opens the share sheet and answers its contents.
        function openShareSheet() {
            mouseClick(test.part("shareList"));
            const host = test.sharingHost();
            tryVerify(() => host.openSheet !== null && host.openSheet.opened, 5000);
            return host.openSheet.contentItem;
        }

        function sheetPart(sheet, name) {
            let found = null;
            tryVerify(() => (found = findChild(sheet, name)) !== null, 5000, name);
            return found;
        }

        function banner() {
            return App.snackbar.current ? App.snackbar.current.message : "";
        }

        function init() {
            TestData.execute("DELETE FROM shopping_list_items", []);
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.fixture.signIn("tok");
            test.fixture.answer("GET", "/v1/family/shares", 200, '{"granted": [], "received": []}');
        }

        function cleanup() {
            const host = test.screen ? test.sharingHost() : null;
            if (host && host.openSheet) {
                host.openSheet.close();
                tryVerify(() => host.openSheet === null, 5000);
            }
            wait(300);
            App.snackbar.dismissCurrent();
        }

        function test_theShareSheetOffersTheThreeWays() {
            open();
            const sheet = test.openShareSheet();
            compare(test.sheetPart(sheet, "shareSheetTitle").text, "Share \"Shopping List\"");
            verify(test.sheetPart(sheet, "shareEntry_link"));
            verify(test.sheetPart(sheet, "shareEntry_family"));
            verify(test.sheetPart(sheet, "shareEntry_text"));
            mouseClick(test.sheetPart(sheet, "shareEntry_family"));
            tryCompare(test.fixture.familySheets, "length", 1);
            compare(test.fixture.familySheets[0], ["list_default", "Shopping List", "shopping_list"]);
        }

        function test_signedOutTheLinkAsksForASignInAndSendsNothing() {
            test.fixture.signOut();
            open();
            const before = test.fixture.requestCount;
            mouseClick(test.sheetPart(test.openShareSheet(), "shareEntry_link"));
            tryCompare(test, "bannerText", "Sign in to create share links", 5000);
            wait(100);
            compare(test.fixture.requestCount, before);
        }

        property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function test_aCreatedLinkShowsTheLinkSheetWithCopyAndShare() {
            test.fixture.answer("POST", "/v1/share", 201, test.createdLink, 100);
            open();
            mouseClick(test.sheetPart(test.openShareSheet(), "shareEntry_link"));
            tryCompare(test, "bannerText", "Generating link...", 5000);
            const host = test.sharingHost();
            tryVerify(() => host.openSheet !== null && host.openSheet.opened && findChild(host.openSheet.contentItem, "linkSheet") !== null, 5000);
            const sheet = host.openSheet.contentItem;
            compare(test.sheetPart(sheet, "linkSheetTitle").text, "Link Created!");
            compare(test.sheetPart(sheet, "linkAddress").text, "https://share.example.com/s/K7P2");
            mouseClick(test.sheetPart(sheet, "copyLink"));
            compare(test.fixture.clipboardText, "https://share.example.com/s/K7P2");
            tryCompare(test, "bannerText", "Link copied!", 5000);
            mouseClick(test.sheetPart(sheet, "shareLink"));
            tryCompare(test.fixture.sharedTexts, "length", 1);
            compare(test.fixture.sharedTexts[0].text, "https://share.example.com/s/K7P2");
            compare(test.fixture.sharedTexts[0].subject, "Shared from Brindlewick");
            verify(host.openSheet !== null, "both leave the sheet open");
        }

        function test_aRefusedLinkSaysItFailed() {
            test.fixture.answer("POST", "/v1/share", 500, '{"error": "boom"}');
            open();
            mouseClick(test.sheetPart(test.openShareSheet(), "shareEntry_link"));
            tryCompare(test, "bannerText", "Failed to create link", 5000);
            compare(test.sharingHost().openSheet, null);
        }

        function test_closingTheScreenWhileTheLinkIsMadeShowsNothing() {
            test.fixture.answer("POST", "/v1/share", 201, test.createdLink, 300);
            open();
            mouseClick(test.sheetPart(test.openShareSheet(), "shareEntry_link"));
            tryCompare(test, "bannerText", "Generating link...", 5000);
            test.shownBanners = [];
            test.screen.destroy();
            test.screen = null;
            // The job ends when the server's answer takes the loading banner away; whatever the job
            // would show after that shows in the same turn, so it is recorded by then.
            tryVerify(() => test.bannerText !== "Generating link...", 5000, "the link's job ended");
            compare(test.bannerText, "");
            compare(test.shownBanners, []);
        }

        // Every banner shown since the test last emptied the record.
        property var shownBanners: []

        Connections {
            target: App.snackbar

            function onCurrentChanged() {
                if (App.snackbar.current)
                    test.shownBanners = test.shownBanners.concat([App.snackbar.current.message]);
            }
        }

        function test_theListAsText() {
            test.item("a", "milk", 0, false);
            test.item("b", "eggs", 1, true);
            open();
            mouseClick(test.sheetPart(test.openShareSheet(), "shareEntry_text"));
            tryCompare(test.fixture.sharedTexts, "length", 1, 5000);
            compare(test.fixture.sharedTexts[0].text, "Shopping List\n" + "─".repeat(20) + "\n☐ milk\n☑ eggs\n");
            compare(test.fixture.sharedTexts[0].subject, "Shopping List");
        }

        function test_theMembersShowAsAStack() {
            test.fixture.answer("GET", "/v1/family/shares", 200, '{"granted": ['
                + '{"id": "g1", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Ann"}},'
                + '{"id": "g2", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": " émile ", "avatarUrl": "http://example.com/e.png"}},'
                + '{"id": "g3", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Zoe", "avatarUrl": "https://127.0.0.1/z.png"}},'
                + '{"id": "g4", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": ""}}'
                + '], "received": [{"id": "g5", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Bo"}, "sharedWith": {"name": "Me"}}]}');
            test.fixture.reloadMembers();
            open();
            const stack = test.part("listAvatars");
            // Me, Ann, émile, Zoe and Bo: three circles and "+2".
            tryCompare(stack, "circleCount", 4, 5000);
            compare(stack.implicitWidth, 3 * 16.12 + 26);
            const initials = [];
            for (let i = 0; i < stack.children.length; ++i) {
                const child = stack.children[i];
                if (child.objectName === "stackAvatar")
                    initials.push(child.initial);
            }
            compare(initials.sort(), ["A", "M", "É"].sort());
            compare(findChild(stack, "stackRest").visible, true);
        }

        function test_anAddressOnHttpOrALoopbackHostShowsTheInitial() {
            const members = [{
                    "name": "Emile",
                    "initial": "E",
                    "source": ""
                }, {
                    "name": "Zoe",
                    "initial": "Z",
                    "source": "https://127.0.0.1/z.png"
                }];
            const stack = createTemporaryObject(stackComponent, root, {
                members: members
            });
            wait(500);
            let shown = 0;
            for (let i = 0; i < stack.children.length; ++i) {
                const child = stack.children[i];
                if (child.objectName !== "stackAvatar")
                    continue;
                verify(!child.showsPicture, child.initial);
                verify(findChild(child, "avatarInitial").visible);
                ++shown;
            }
            compare(shown, 2);
        }

        function test_theBannerOfAListTheUserMayNotEdit_data() {
            return [{
                    "tag": "check",
                    "permission": "check",
                    "text": "Shared list · you can tick items off, but not add or remove them"
                }, {
                    "tag": "read",
                    "permission": "read",
                    "text": "Shared list · view only"
                }, {
                    "tag": "unknown",
                    "permission": "owner-only",
                    "text": "Shared list · view only"
                }, {
                    "tag": "add",
                    "permission": "add",
                    "text": ""
                }, {
                    "tag": "full",
                    "permission": "full",
                    "text": ""
                }];
        }

        function test_theBannerOfAListTheUserMayNotEdit(data) {
            test.fixture.setPermission("list_default", data.permission);
            open();
            const banner = findChild(test.screen, "collabBanner");
            compare(banner.visible, data.text.length > 0);
            if (data.text.length > 0)
                compare(findChild(banner, "collabBannerText").text, data.text);
        }
    }
}
