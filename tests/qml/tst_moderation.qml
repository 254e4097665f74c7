import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The moderation screen over the fake backend on loopback TLS: the back arrow's second, the chips and
// the cards of each queue with their fallbacks, "All clear!", the failure view with Retry, the
// questions before every removing decision with what they send, and the feed that pushes the screen
// over itself and reads its pending count again when the screen closes.
TestCase {
    id: testCase

    name: "Moderation"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: moderationWindow

            property alias screen: screen
            property int closes: 0
            required property CommunityScreens services

            visible: true
            width: 1280
            height: 840

            AdminModerationScreen {
                id: screen

                anchors.fill: parent
                services: moderationWindow.services
                onCloseRequested: moderationWindow.closes += 1
            }
        }
    }

    Component {
        id: feedWindow

        Window {
            id: window

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices

            visible: true
            width: 400
            height: 800

            CommunityScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                widgetServices: window.widgetServices
                location: "/community"
            }
        }
    }

    function moderator() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("mod", "admin");
        return fixture;
    }

    function open(fixture, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => !window.screen.moderation.loading, 10000);
        // The cards take their places in the next polish, before a tap can find them there.
        waitForRendering(window.contentItem, 5000);
        return window;
    }

    function child(parent, name) {
        return findChild(parent.contentItem || parent, name);
    }

    // The cards of the screen with the object name, top to bottom.
    function cards(window, name) {
        const found = [];
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const each = item.children[i];
                if (each.objectName === name && each.visible)
                    found.push(each);
                walk(each);
            }
        };
        walk(child(window, "moderationList"));
        found.sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        return found;
    }

    function chipCounts(window) {
        return ["chipPendingReview", "chipPendingFlags", "chipPendingReports", "chipAccountReports"].map(name => {
            const count = findChild(child(window, name), "chipCount");
            return count.visible ? count.text : "";
        });
    }

    function posts(fixture, path) {
        return fixture.requestCount("POST", path);
    }

    function test_theBackArrowShowsOneSecondAfterOpeningAlsoWhileLoading() {
        const fixture = moderator();
        fixture.delayNext("/v1/admin/flags", 1500);
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services
        });
        const back = child(window, "moderationBack");
        verify(!back.visible);
        fixture.advanceTimers(999);
        verify(!back.visible);
        fixture.advanceTimers(1);
        verify(back.visible);
        verify(child(window, "moderationSpinner").visible);
        mouseClick(back);
        compare(window.closes, 1);
    }

    function test_oneWaitingPublicationShowsItsChipHeadingAndCard() {
        const fixture = moderator();
        fixture.addPendingPublication("Soup");
        const window = open(fixture);
        compare(chipCounts(window), ["1", "0", "0", "0"]);
        verify(child(window, "headingPendingReview").visible);
        verify(!child(window, "headingUserReports").visible);
        const found = cards(window, "pendingPubCard");
        compare(found.length, 1);
        compare(findChild(found[0], "cardTitle").text, "Soup");
        compare(findChild(found[0], "cardByLine").text, "By Ana · 0 recipes");
        verify(!child(window, "moderationAllClear").visible);
        verify(!child(window, "moderationFailed").visible);
    }

    function test_fourEmptyQueuesAreAllClear() {
        const window = open(moderator(), 400, 800);
        compare(chipCounts(window), ["0", "0", "0", "0"]);
        verify(child(window, "moderationAllClear").visible);
        compare(child(window, "allClearTitle").text, "All clear!");
        compare(child(window, "allClearHint").text, "No pending items to review.");
    }

    function test_aFailedQueueShowsTheFailureViewAndRetryLoadsAgain_data() {
        return [
            { tag: "publications 500", path: "/v1/admin/publications", status: 500 },
            { tag: "reports 403", path: "/v1/admin/reports", status: 403 },
            { tag: "flags 500", path: "/v1/admin/flags", status: 500 },
            { tag: "account reports 403", path: "/v1/admin/account-reports", status: 403 }
        ];
    }

    function test_aFailedQueueShowsTheFailureViewAndRetryLoadsAgain(data) {
        const fixture = moderator();
        fixture.addPendingPublication("Soup");
        fixture.failNext(data.path, data.status);
        const window = open(fixture);
        verify(child(window, "moderationFailed").visible);
        compare(child(window, "failedTitle").text, "Could not load this. Check your connection and try again.");
        verify(!child(window, "moderationAllClear").visible);
        compare(chipCounts(window), ["", "", "", ""]);
        compare(cards(window, "pendingPubCard").length, 0);
        mouseClick(child(window, "moderationRetry"));
        tryVerify(() => !window.screen.moderation.loading && cards(window, "pendingPubCard").length === 1, 10000);
        compare(chipCounts(window), ["1", "0", "0", "0"]);
        // The refresh button and a pull read the queues again too.
        const before = fixture.requests("/v1/admin/publications").length;
        mouseClick(child(window, "moderationRefresh"));
        tryVerify(() => fixture.requests("/v1/admin/publications").length === before + 1, 10000);
        tryVerify(() => !window.screen.moderation.loading, 10000);
        const refresher = child(window, "moderationRefresher");
        refresher.startRefresh();
        tryVerify(() => !refresher.refreshing, 10000);
        compare(fixture.requests("/v1/admin/publications").length, before + 2);
        compare(cards(window, "pendingPubCard").length, 1);
    }

    function test_theCardsShowTheirFallbacksAsPlainText() {
        const fixture = moderator();
        const created = fixture.isoTimeAgo(3 * 24 * 3600);
        fixture.answerNext("/v1/admin/reports", JSON.stringify({
            "reports": [
                { "id": "r1", "publication": { "title": "<b>Stew</b>" }, "createdAt": "yesterday" },
                {
                    "id": "r2",
                    "publication": { "id": "pub 1/2", "title": "Pie" },
                    "reporter": { "name": "Ben" },
                    "reason": "stolen",
                    "details": "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three twenty-four twenty-five twenty-six twenty-seven twenty-eight twenty-nine thirty",
                    "createdAt": created
                }
            ]
        }));
        fixture.answerNext("/v1/admin/account-reports", JSON.stringify({
            "reports": [{ "id": "a1", "reported": { "name": "Ann", "email": "" }, "createdAt": created }]
        }));
        fixture.answerNext("/v1/admin/flags", JSON.stringify({ "flags": [{ "id": "f1", "details": "" }] }));
        fixture.answerNext("/v1/admin/publications", JSON.stringify({ "publications": [{ "id": "p1" }] }));
        const window = open(fixture, 400, 800);

        const pub = cards(window, "pendingPubCard")[0];
        compare(findChild(pub, "cardTitle").text, "Untitled");
        compare(findChild(pub, "cardByLine").text, "By Unknown · 0 recipes");

        const reports = cards(window, "pendingReportCard");
        compare(reports.length, 2);
        const unlinked = reports[0];
        compare(findChild(unlinked, "cardTitle").text, "🚩 <b>Stew</b>");
        compare(findChild(unlinked, "cardTitle").textFormat, Text.PlainText);
        verify(findChild(unlinked, "cardTitle").font.underline);
        verify(!findChild(unlinked, "openIcon").visible);
        compare(findChild(unlinked, "cardReason").text, "Reason: No reason given");
        compare(findChild(unlinked, "cardReportedBy").text, "Reported by: Unknown");
        verify(!findChild(unlinked, "cardDetails").visible);
        verify(!findChild(unlinked, "cardDate").visible);
        const before = fixture.location();
        mouseClick(findChild(unlinked, "titleLink"));
        compare(fixture.location(), before);

        const linked = reports[1];
        verify(findChild(linked, "openIcon").visible);
        const details = findChild(linked, "cardDetails");
        verify(details.visible);
        verify(details.truncated);
        compare(details.lineCount, 3);
        compare(findChild(linked, "cardDate").text, "3 days ago");
        mouseClick(findChild(linked, "titleLink"));
        compare(fixture.location(), "/community/pub%201%2F2");

        const flag = cards(window, "pendingFlagCard")[0];
        compare(findChild(flag, "cardTitle").text, "Unknown");
        compare(findChild(flag, "cardReason").text, "Reason: unknown");
        verify(!findChild(flag, "cardDetails").visible);

        const account = cards(window, "pendingAccountReportCard")[0];
        compare(findChild(account, "cardReason").text, "Reason: No reason");
        verify(!findChild(account, "cardEmail").visible);
        compare(findChild(account, "cardDate").text, "3 days ago");
    }

    function test_approvingIsOneTapAndReloads() {
        const fixture = moderator();
        fixture.addPendingPublication("Soup");
        const window = open(fixture);
        const card = cards(window, "pendingPubCard")[0];
        mouseClick(findChild(card, "pubApprove"));
        verify(!window.screen.confirmDialog.opened);
        tryCompare(fixture, "bannerText", "\"Soup\" approved", 10000);
        tryVerify(() => !window.screen.moderation.loading, 10000);
        compare(cards(window, "pendingPubCard").length, 0);
        verify(child(window, "moderationAllClear").visible);
    }

    // Each removing decision asks first: cancel and Escape send nothing, the confirming button closes
    // the question and then sends.
    function test_everyRemovingDecisionAsksFirst_data() {
        return [
            { tag: "publication", card: "pendingPubCard", button: "pubRemove", title: "Remove \"Soup\"?", confirm: "Remove", banner: "\"Soup\" removed" },
            { tag: "flag", card: "pendingFlagCard", button: "flagRemove", title: "Uphold this flag?", confirm: "Remove Content", banner: "Flag approved (publication removed)" },
            { tag: "report", card: "pendingReportCard", button: "reportRemove", title: "Remove the reported content?", confirm: "Remove Content", banner: "Content removed & report resolved" },
            { tag: "account report", card: "pendingAccountReportCard", button: "accountRemove", title: "Remove this account's content?", confirm: "Remove Content", banner: "Account report resolved" }
        ];
    }

    function test_everyRemovingDecisionAsksFirst(data) {
        const fixture = moderator();
        let path = "";
        if (data.card === "pendingPubCard") {
            fixture.addPendingPublication("Soup");
            path = "/v1/admin/publications/pub-1/remove";
        } else {
            const published = fixture.addPublication({ "id": "p1", "title": "Soup", "publisherId": "ana", "recipes": [] });
            if (data.card === "pendingFlagCard")
                path = "/v1/admin/flags/" + fixture.addFlag(published, "spam") + "/approve";
            else if (data.card === "pendingReportCard")
                path = "/v1/admin/reports/" + fixture.addReport(published, "mod", "stolen") + "/resolve";
            else
                path = "/v1/admin/account-reports/" + fixture.addAccountReport("ana", "mod", "spam") + "/resolve";
        }
        const window = open(fixture);
        const dialog = window.screen.confirmDialog;
        const remove = () => mouseClick(findChild(cards(window, data.card)[0], data.button));

        remove();
        tryVerify(() => dialog.opened, 5000);
        compare(dialog.header.text, data.title);
        compare(findChild(dialog.footer, "confirmDecision").text, data.confirm);
        const cancel = findChild(dialog.footer, "confirmCancel");
        verify(cancel.flat);
        verify(cancel.mapToItem(null, 0, 0).x < findChild(dialog.footer, "confirmDecision").mapToItem(null, 0, 0).x);
        mouseClick(cancel);
        tryVerify(() => !dialog.visible, 5000);

        remove();
        tryVerify(() => dialog.opened, 5000);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !dialog.visible, 5000);
        wait(100);
        compare(posts(fixture, path), 0);

        remove();
        tryVerify(() => dialog.opened, 5000);
        mouseClick(findChild(dialog.footer, "confirmDecision"));
        verify(!dialog.opened);
        tryCompare(fixture, "bannerText", data.banner, 10000);
        compare(posts(fixture, path), 1);
    }

    function test_aRefusedRemovalKeepsTheCardWithoutReloading() {
        const fixture = moderator();
        fixture.addPendingPublication("Soup");
        const window = open(fixture);
        const reads = fixture.requests("/v1/admin/publications").length;
        fixture.failNext("/v1/admin/publications/pub-1/remove", 204);
        mouseClick(findChild(cards(window, "pendingPubCard")[0], "pubRemove"));
        tryVerify(() => window.screen.confirmDialog.opened, 5000);
        mouseClick(findChild(window.screen.confirmDialog.footer, "confirmDecision"));
        tryCompare(fixture, "bannerText", "Failed to remove", 10000);
        verify(!window.screen.moderation.loading);
        compare(cards(window, "pendingPubCard").length, 1);
        compare(fixture.requests("/v1/admin/publications").length, reads);
    }

    function test_theFeedPushesTheScreenOverItselfAndCountsAgainWhenItCloses() {
        const fixture = moderator();
        fixture.useProgramActions();
        fixture.addPendingPublication("Soup");
        const window = createTemporaryObject(feedWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices
        });
        tryCompare(window.screen.feed, "pendingReviewCount", 1, 10000);
        const title = findChild(window.contentItem, "communityTitle");
        for (let tap = 0; tap < 5; ++tap)
            mouseClick(title);
        const pages = window.screen.moderationPages;
        tryVerify(() => pages.depth === 2 && !pages.busy, 5000);
        verify(pages.visible);
        compare(fixture.location(), "/community");
        const moderation = pages.currentItem;
        compare(moderation.objectName, "adminModerationScreen");
        tryVerify(() => !moderation.moderation.loading, 10000);
        fixture.addPendingPublication("Stew");
        const counts = fixture.requests("/v1/admin/stats").length;
        fixture.advanceTimers(1000);
        mouseClick(findChild(moderation, "moderationBack"));
        tryVerify(() => pages.depth === 1 && !pages.visible, 5000);
        tryCompare(window.screen.feed, "pendingReviewCount", 2, 10000);
        compare(fixture.requests("/v1/admin/stats").length, counts + 1);
    }
}
