import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// A creator's profile over the fake backend on loopback TLS: the not-found page without Retry, the
// header and its controls for the own profile, signed out and another's, the avatar's stand-ins, the
// membership line, the four figures, the grid with its columns and the empty text, Follow with its
// immediate change, its guard and its rollback, and the account report from the menu to its banner.
TestCase {
    id: testCase

    name: "CreatorProfile"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: profileWindow

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices
            required property string userId

            visible: true
            width: 1280
            height: 840

            CreatorProfileScreen {
                id: screen

                anchors.fill: parent
                services: profileWindow.services
                widgetServices: profileWindow.widgetServices
                location: "/community/creator/" + profileWindow.userId
                routeArguments: ({
                        "userId": profileWindow.userId
                    })
            }
        }
    }

    function open(fixture, userId, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "userId": userId,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => window.screen.profile.content !== CreatorProfileState.Loading, 10000);
        waitForItemPolished(child(window, "creatorGrid"));
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    // Ana with two cookbooks, followed by Cy, and Ben who looks at her profile.
    function seedAna(fixture) {
        fixture.addAccount("ben", "Ben", "");
        fixture.addAccount("cy", "Cy", "");
        fixture.setMemberSince("ana", "2024-03-15T00:00:00Z");
        fixture.addFollow("cy", "ana");
        fixture.addPublication({ "id": "soups", "title": "Soups", "recipes": [{ "id": "r1", "title": "One" }, { "id": "r2", "title": "Two" }] });
        fixture.addPublication({ "id": "a b/c", "title": "Breads", "recipes": [{ "id": "r3", "title": "Three" }] });
    }

    function cards(window) {
        const grid = child(window, "creatorGrid");
        const found = [];
        for (let i = 0; i < grid.contentItem.children.length; ++i) {
            const card = findChild(grid.contentItem.children[i], "creatorCookbookCard");
            if (card && card.visible)
                found.push(card);
        }
        found.sort((a, b) => {
            const pa = a.mapToItem(grid, 0, 0);
            const pb = b.mapToItem(grid, 0, 0);
            return pa.y !== pb.y ? pa.y - pb.y : pa.x - pb.x;
        });
        return found;
    }

    function test_aCreatorThatCannotBeReadIsNotFoundWithoutRetry_data() {
        return [
            { tag: "unknown", userId: "nobody", fault: 0 },
            { tag: "failed", userId: "ana", fault: 500 }
        ];
    }

    function test_aCreatorThatCannotBeReadIsNotFoundWithoutRetry(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        if (data.fault)
            fixture.failNext("/v1/community/creator/" + data.userId, data.fault);
        const window = open(fixture, data.userId);
        const text = child(window, "creatorNotFound");
        verify(text.visible);
        compare(text.text, "Creator not found");
        verify(!child(window, "creatorGrid").visible);
        verify(!child(window, "creatorHeader").visible);
        verify(child(window, "stateBackButton").visible);
        // No Retry: the page has no button but the back arrow.
        compare(child(window, "detailRetry"), null);
        compare(fixture.requests("/v1/community/creator/" + data.userId).length, 1);
    }

    function test_theHeaderOffersFollowOnlyToAnotherSignedInAccount_data() {
        return [
            { tag: "signed out", account: "", follow: false, height: 240 },
            { tag: "own profile", account: "ana", follow: false, height: 240 },
            { tag: "another's profile", account: "ben", follow: true, height: 290 }
        ];
    }

    function test_theHeaderOffersFollowOnlyToAnotherSignedInAccount(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        if (data.account !== "")
            fixture.signInAs(data.account, "user");
        const window = open(fixture, "ana");
        compare(child(window, "creatorHeader").height, data.height);
        compare(child(window, "followButton").visible, data.follow);
        compare(child(window, "creatorMenuButton").visible, data.follow);
        if (data.follow)
            compare(child(window, "followButton").text, "Follow");
        // The figures and the publications show whoever looks.
        verify(child(window, "creatorStats").visible);
        compare(cards(window).length, 2);
    }

    function test_theHeaderCollapsesIntoABarAsThePageScrolls() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        for (let i = 0; i < 20; ++i)
            fixture.addPublication({ "id": "more" + i, "title": "More " + i, "recipes": [] });
        const window = open(fixture, "ana", 800, 700);
        const grid = child(window, "creatorGrid");
        grid.contentY = grid.originY + 400;
        compare(child(window, "creatorHeader").height, 56);
        verify(child(window, "creatorBarTitle").visible);
        compare(child(window, "creatorBarTitle").text, "Ana");
        verify(!child(window, "creatorHeaderBody").visible);
        verify(child(window, "creatorBackButton").visible);
    }

    function test_theAvatarStandsInWithTheInitial_data() {
        return [
            { tag: "empty name", answer: { "id": "x", "name": "", "memberSince": "2024-03-15T00:00:00Z" }, name: "", initial: "?" },
            { tag: "no name", answer: { "id": "x", "memberSince": "2024-03-15T00:00:00Z" }, name: "Anonymous", initial: "A" }
        ];
    }

    function test_theAvatarStandsInWithTheInitial(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.answerNext("/v1/community/creator/x", JSON.stringify({ "user": data.answer, "stats": {}, "publications": [] }));
        const window = open(fixture, "x");
        compare(child(window, "creatorName").text, data.name);
        const avatar = child(window, "creatorAvatar");
        compare(avatar.initial, data.initial);
        compare(String(avatar.source), "");
    }

    function test_theProfileReadsItsMembershipAndFigures() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        fixture.addAccount("ana", "Ana", "ana/face.jpg");
        fixture.addFollow("ana", "cy");
        fixture.addFollow("ana", "ben");
        const window = open(fixture, "ana");
        compare(child(window, "creatorName").text, "Ana");
        compare(child(window, "creatorMemberSince").text, "Member since Mar 2024");
        verify(String(child(window, "creatorAvatar").source).endsWith("/v1/web/avatar/ana/face.jpg"));
        const expected = [["statFollowers", "1", "Followers"], ["statFollowing", "2", "Following"], ["statRecipes", "3", "Recipes"], ["statDownloads", "0", "Downloads"]];
        let lastX = -1;
        for (const [name, value, label] of expected) {
            const stat = child(window, name);
            compare(findChild(stat, "statValue").text, value, name);
            compare(findChild(stat, "statLabel").text, label, name);
            // In this order from left to right.
            verify(stat.x > lastX, name);
            lastX = stat.x;
        }
        compare(child(window, "creatorPublishedHeading").text, "Published Cookbooks");
        verify(!child(window, "creatorNoCookbooks").visible);
    }

    function test_theFiguresSpreadToTheEdgesFrom600_data() {
        return [
            { tag: "wide", width: 800, spread: true },
            { tag: "narrow", width: 400, spread: false }
        ];
    }

    function test_theFiguresSpreadToTheEdgesFrom600(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        const window = open(fixture, "ana", data.width, 800);
        const row = child(window, "creatorStats");
        compare(row.width, Math.min(520, Math.min(data.width, 900) - 32));
        const first = child(window, "statFollowers");
        const last = child(window, "statDownloads");
        const before = first.x;
        const after = row.width - last.x - last.width;
        compare(Math.abs(before - after) < 1, true);
        if (data.spread)
            compare(before, 0);
        else
            verify(before > 0);
    }

    function test_aCreatorWithoutPublicationsSaysSo() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addAccount("cy", "Cy", "");
        const window = open(fixture, "cy");
        compare(child(window, "creatorPublishedHeading").text, "Published Cookbooks");
        const empty = child(window, "creatorNoCookbooks");
        verify(empty.visible);
        compare(empty.text, "No published cookbooks yet");
        verify(empty.mapToItem(null, 0, 0).y > child(window, "creatorPublishedHeading").mapToItem(null, 0, 0).y);
        compare(cards(window).length, 0);
    }

    function test_theGridHasTheWindowsColumnsAndOpensAPublication_data() {
        return [
            { tag: "1280", width: 1280, columns: 5 },
            { tag: "800", width: 800, columns: 3 },
            { tag: "400", width: 400, columns: 2 }
        ];
    }

    function test_theGridHasTheWindowsColumnsAndOpensAPublication(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        for (let i = 0; i < 4; ++i)
            fixture.addPublication({ "id": "more" + i, "title": "More " + i, "recipes": [] });
        const window = open(fixture, "ana", data.width, 840);
        const found = cards(window);
        verify(found.length >= data.columns, String(found.length));
        const first = found[0].mapToItem(null, 0, 0);
        const second = found[1].mapToItem(null, 0, 0);
        compare(second.y, first.y);
        compare(Math.round(second.x - first.x - found[0].width), 6);
        compare(Math.abs(found[0].width / found[0].height - 0.78) < 0.01, true);
        let inFirstRow = 0;
        for (const card of found)
            inFirstRow += card.mapToItem(null, 0, 0).y === first.y ? 1 : 0;
        compare(inFirstRow, data.columns);
        // The grid stays within the page's 900 pixels.
        const last = found[data.columns - 1].mapToItem(null, 0, 0);
        verify(last.x + found[0].width - first.x <= 900 - 32 + 1);

        const breads = found.find(card => findChild(card, "creatorCardTitle").text === "Breads");
        verify(breads);
        mouseClick(breads);
        compare(fixture.location(), "/community/a%20b%2Fc");
    }

    function test_followShowsAtOnceAndASecondPressWaits() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        fixture.signInAs("ben", "user");
        const window = open(fixture, "ana");
        const button = child(window, "followButton");
        const followers = findChild(child(window, "statFollowers"), "statValue");
        compare(followers.text, "1");
        fixture.delayNext("/v1/community/creator/ana/follow", 400);
        mouseClick(button);
        compare(button.text, "Following");
        compare(followers.text, "2");
        mouseClick(button);
        compare(button.text, "Following");
        tryVerify(() => !window.screen.profile.followInProgress, 5000);
        compare(fixture.requestCount("POST", "/v1/community/creator/ana/follow"), 1);
        compare(fixture.requestCount("DELETE", "/v1/community/creator/ana/follow"), 0);
        compare(button.text, "Following");
        compare(followers.text, "2");

        fixture.failNext("/v1/community/creator/ana/follow", 500);
        mouseClick(button);
        compare(button.text, "Follow");
        compare(followers.text, "1");
        tryCompare(fixture, "bannerText", "Could not change who you follow. Check your connection and try again.", 5000);
        compare(fixture.bannerKind(), "error");
        compare(button.text, "Following");
        compare(followers.text, "2");
    }

    function test_theMenuReportsTheAccount_data() {
        return [
            { tag: "spam", row: "accountReportReason_spam", banner: "Thanks for your report. We'll review it shortly.", kind: "success" },
            { tag: "other", row: "accountReportReason_other", banner: "Thanks for your report. We'll review it shortly.", kind: "success" },
            { tag: "refused", row: "accountReportReason_harassment", fault: 500, banner: "Could not send the report. Check your connection and try again.", kind: "error" }
        ];
    }

    function test_theMenuReportsTheAccount(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedAna(fixture);
        fixture.signInAs("ben", "user");
        const window = open(fixture, "ana", 400, 800);
        mouseClick(child(window, "creatorMenuButton"));
        let row = null;
        tryVerify(() => (row = child(window, "contextMenuRow")) !== null && row.visible, 5000);
        compare(row.label, "Report this account");
        mouseClick(row);
        let sheet = null;
        tryVerify(() => (sheet = child(window, "accountReportSheet")) !== null, 5000);
        compare(findChild(sheet, "accountReportTitle").text, "Why are you reporting this account?");
        const labels = ["spam", "inappropriate", "stolen", "harassment", "other"].map(reason => findChild(sheet, "accountReportReason_" + reason).text);
        compare(labels, ["Spam or fake account", "Inappropriate content", "Stolen recipes / copyright", "Harassment", "Other"]);
        if (data.fault)
            fixture.failNext("/v1/community/creator/ana/report", data.fault);
        const chosen = findChild(sheet, data.row);
        tryVerify(() => chosen.width > 0 && chosen.height > 0, 5000);
        mouseClick(chosen);
        tryCompare(fixture, "bannerText", data.banner, 5000);
        compare(fixture.bannerKind(), data.kind);
        tryVerify(() => child(window, "accountReportSheet") === null, 5000);
        const sent = fixture.requestBodies("POST", "/v1/community/creator/ana/report");
        compare(sent.length, 1);
        compare(JSON.parse(sent[0]).reason, data.row.replace("accountReportReason_", ""));
    }
}
