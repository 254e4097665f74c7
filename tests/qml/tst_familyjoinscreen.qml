import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The family join screen over a scripted family group: its panels, what its buttons do and where they
// lead, with a router of its own.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: pageComponent

        FamilyJoinScreen {
            width: root.width
            height: root.height
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    Component {
        id: fixtureComponent

        FamilyJoinFixture {}
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        id: test

        name: "FamilyJoinScreen"
        when: windowShown

        property FamilyJoinFixture fixture: null
        property AppRouter router: null
        readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            verify(test.fixture);
            test.router = createTemporaryObject(routerComponent, root);
            verify(test.router);
        }

        function cleanup() {
            App.snackbar.dismissCurrent();
        }

        function open(code) {
            const page = createTemporaryObject(pageComponent, root, {
                services: test.fixture.services,
                router: test.router,
                routeArguments: { "code": code === undefined ? "ab12cd34" : code }
            });
            verify(page);
            tryVerify(() => !page.model.loading, 5000);
            page.Window.window.update();
            waitForRendering(page);
            return page;
        }

        function child(page, name) {
            const found = findChild(page, name);
            verify(found, name);
            return found;
        }

        function shown(page, name) {
            const found = child(page, name);
            return found.visible && found.width > 0 && found.height > 0;
        }

        function text(page, name) {
            const found = child(page, name);
            return found.visible ? found.text : "";
        }

        function click(page, name) {
            const button = child(page, name);
            verify(button.visible && button.enabled, name + " can be pressed");
            mouseClick(button);
        }

        function test_signedOutAsksFirstThenPreviewsAndJoinsOnlyWhenPressed() {
            test.fixture.signedIn = false;
            test.fixture.answerPreview({ familyName: "Smiths", ownerName: "Alice", memberCount: 3, maxMembers: 5 });
            const page = open();
            compare(text(page, "familyJoinTitle"), "Family invite");
            compare(text(page, "familyJoinBody"), "Sign in to join this family. You'll join as soon as you're signed in.");
            compare(test.fixture.previewCodes.length, 0);
            click(page, "familyJoinPrimary");
            tryCompare(page.model, "panel", "ready");
            compare(test.fixture.prompts, ["Sign in to join this family. You'll join as soon as you're signed in."]);
            compare(text(page, "familyJoinTitle"), "Join Smiths?");
            compare(text(page, "familyJoinBody"), "Alice invited you to share cookbooks, shopping lists and meal plans.");
            compare(text(page, "familyJoinDetail"), "3 of 5 members");
            tryVerify(() => shown(page, "familyJoinAvatar"));
            verify(!shown(page, "familyJoinIcon"));
            compare(test.fixture.joinCodes.length, 0);
        }

        function test_panels_data() {
            return [
                { tag: "already a member", answer: { familyName: "Smiths", alreadyMember: true, currentFamilyName: "Smiths", isFull: true }, panel: "alreadyMember", title: "You're already in Smiths.", body: "", primary: "Open family", secondary: "" },
                { tag: "in another family", answer: { familyName: "Smiths", currentFamilyName: "Joneses", isFull: true }, panel: "otherFamily", title: "Join Smiths?", body: "You're already in Joneses. Leave that family first to join this one.", primary: "Open family", secondary: "Cancel" },
                { tag: "full", answer: { familyName: "Smiths", memberCount: 5, maxMembers: 5, isFull: true }, panel: "full", title: "This family is full.", body: "All 5 spots in Smiths are taken. Ask the family owner to make room, then try again.", primary: "", secondary: "Close" },
                { tag: "no previews", answer: { unsupported: true }, panel: "generic", title: "Join the family with invite code AB12CD34?", body: "Share cookbooks, shopping lists, and meal plans with your family.", primary: "Join family", secondary: "Cancel" },
                { tag: "unknown code", answer: { error: "notFound" }, panel: "invalid", title: "This family invite isn't valid anymore", body: "The invite code may have been changed. Ask for a new link, or paste another one.", primary: "Try another link", secondary: "Go Home" },
                { tag: "session expired", answer: { error: "sessionExpired" }, panel: "sessionExpired", title: "Family invite", body: "Your session has expired. Sign in again to continue.", primary: "Sign in", secondary: "Cancel" },
                { tag: "offline", answer: { error: "network" }, panel: "network", title: "Family invite", body: "No connection. Check your internet and try again.", primary: "Retry", secondary: "Cancel" },
                { tag: "failed", answer: { error: "other" }, panel: "failed", title: "Failed to join family", body: "", primary: "Retry", secondary: "Cancel" }
            ];
        }

        function test_panels(data) {
            test.fixture.answerPreview(data.answer);
            const page = open();
            compare(page.model.panel, data.panel);
            compare(text(page, "familyJoinTitle"), data.title);
            compare(text(page, "familyJoinBody"), data.body);
            compare(text(page, "familyJoinPrimary"), data.primary);
            compare(text(page, "familyJoinSecondary"), data.secondary);
            verify(shown(page, "familyJoinIcon"));
            verify(!shown(page, "familyJoinAvatar"));
            compare(child(page, "familyJoinTitle").textFormat, Text.PlainText);
            // The panel stays within its width, centred with room around it.
            const panel = child(page, "familyJoinPanel");
            verify(panel.width <= 480);
            const corner = panel.mapToItem(page, 0, 0);
            verify(corner.x >= 32 && corner.x + panel.width <= page.width - 32);
        }

        function test_namesFromOutsideArePlainText() {
            test.fixture.answerPreview({ familyName: "<b>Smiths</b>", ownerName: "<i>Alice</i>", memberCount: 1, maxMembers: 5 });
            const page = open();
            compare(text(page, "familyJoinTitle"), "Join <b>Smiths</b>?");
            compare(child(page, "familyJoinTitle").textFormat, Text.PlainText);
            compare(child(page, "familyJoinBody").textFormat, Text.PlainText);
        }

        function test_joinShowsTheBannerAndOpensTheFamily() {
            test.fixture.answerPreview({ familyName: "Smiths", ownerName: "Alice", memberCount: 3, maxMembers: 5 });
            test.fixture.answerJoin({ success: true, familyName: "Smiths" });
            const page = open();
            test.fixture.holdJoin();
            click(page, "familyJoinPrimary");
            verify(shown(page, "familyJoinPrimaryBusy"));
            verify(!child(page, "familyJoinPrimary").enabled);
            verify(!child(page, "familyJoinSecondary").enabled);
            test.fixture.releaseJoin();
            tryCompare(test.router, "location", "/settings/family");
            tryCompare(test, "bannerText", "Joined Smiths!");
            compare(test.fixture.joinCodes, ["ab12cd34"]);
        }

        function test_aBackendWithoutPreviewsStillJoins() {
            test.fixture.answerPreview({ unsupported: true });
            test.fixture.answerJoin({ success: true });
            const page = open("ab12CD34");
            compare(text(page, "familyJoinTitle"), "Join the family with invite code AB12CD34?");
            click(page, "familyJoinPrimary");
            tryCompare(test.router, "location", "/settings/family");
            compare(test.fixture.joinCodes, ["ab12CD34"]);
        }

        function test_aFullRefusalShowsTheBannerThenTheFullPanel() {
            test.fixture.answerPreview({ familyName: "Smiths", memberCount: 4, maxMembers: 5 });
            test.fixture.answerPreview({ familyName: "Smiths", memberCount: 5, maxMembers: 5, isFull: true });
            test.fixture.answerJoin({ error: "familyFull" });
            const page = open();
            click(page, "familyJoinPrimary");
            tryCompare(page.model, "panel", "full");
            tryCompare(test, "bannerText", "This family is full.");
            verify(!shown(page, "familyJoinPrimary"));
            compare(test.fixture.previewCodes.length, 2);
        }

        function test_aLostConnectionRetriesThePreviewOnly() {
            test.fixture.answerPreview({ familyName: "Smiths", memberCount: 2, maxMembers: 5 });
            test.fixture.answerJoin({ error: "network" });
            const page = open();
            click(page, "familyJoinPrimary");
            tryCompare(page.model, "panel", "network");
            click(page, "familyJoinPrimary");
            tryCompare(page.model, "panel", "ready");
            compare(test.fixture.previewCodes.length, 2);
            compare(test.fixture.joinCodes.length, 1);
        }

        function test_anUnknownCodeOffersAnotherLinkOrHome() {
            test.fixture.answerPreview({ error: "notFound" });
            const page = open();
            const asked = createTemporaryObject(spyComponent, root, { target: App.shell, signalName: "joinWithLinkRequested" });
            click(page, "familyJoinPrimary");
            compare(asked.count, 1);
            compare(asked.signalArguments[0][0], "family");
            compare(asked.signalArguments[0][1], true);
            test.router.go("/settings");
            click(page, "familyJoinSecondary");
            compare(test.router.location, "/");
        }

        function test_anExpiredSessionSignsOutThenIn() {
            test.fixture.answerPreview({ error: "sessionExpired" });
            test.fixture.answerPreview({ familyName: "Smiths", memberCount: 2, maxMembers: 5 });
            const page = open();
            click(page, "familyJoinPrimary");
            tryCompare(page.model, "panel", "ready");
            compare(test.fixture.signOuts, 1);
            compare(test.fixture.prompts.length, 1);
            compare(test.fixture.joinCodes.length, 0);
        }

        function test_closeGoesBackOrHome_data() {
            return [
                { tag: "opened from a link at start", before: "", after: "/" },
                { tag: "opened from the settings", before: "/settings", after: "/settings" }
            ];
        }

        function test_closeGoesBackOrHome(data) {
            test.fixture.answerPreview({ familyName: "Smiths", memberCount: 2, maxMembers: 5 });
            if (data.before !== "") {
                test.router.go(data.before);
                test.router.push("/family/join/ab12cd34");
            } else {
                test.router.go("/family/join/ab12cd34");
            }
            const page = open();
            click(page, "familyJoinClose");
            compare(test.router.location, data.after);
        }

        function test_aShortWindowScrollsThePanel() {
            test.fixture.answerPreview({ familyName: "Smiths", currentFamilyName: "Joneses" });
            const page = open();
            page.height = 260;
            const scroll = child(page, "familyJoinScroll");
            tryVerify(() => scroll.contentHeight > scroll.height);
        }
    }
}
