import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The backup reminder banner on its own, over the test root's library and preferences (nobody is
// signed in there): when it shows, what it says, and what its two buttons do.
TestCase {
    id: testCase

    name: "BackupReminder"
    width: 800
    height: 300
    when: windowShown

    readonly property string lastKey: "backup_last_at"
    readonly property string snoozeKey: "backup_reminder_dismissed_until"
    readonly property real day: 24 * 60 * 60 * 1000

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property alias banner: banner
            property var bannerRouter: null
            property bool bannerAvailable: true

            visible: true
            width: 800
            height: 300

            BackupReminderBanner {
                id: banner

                width: 800
                router: window.bannerRouter
                available: window.bannerAvailable
            }
        }
    }

    // The banner, once its one check has answered.
    function placed(properties) {
        const window = createTemporaryObject(windowComponent, testCase, properties ?? {});
        verify(window !== null);
        tryVerify(() => window.banner.checked);
        return window.banner;
    }

    function library(live, trashed) {
        TestData.execute("DELETE FROM recipes");
        TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('cb_reminder', 'Book')");
        for (let i = 0; i < live + trashed; ++i)
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, deleted_at) VALUES (?, 'cb_reminder', 'Soup', ?)", ["reminder_" + i, i < live ? null : 1700000000]);
    }

    function lineOf(banner) {
        return findChild(banner, "backupReminderLine").text;
    }

    function init() {
        TestData.removePreference(testCase.lastKey);
        TestData.removePreference(testCase.snoozeKey);
        library(5, 0);
    }

    function cleanup() {
        TestData.removePreference(testCase.lastKey);
        TestData.removePreference(testCase.snoozeKey);
        TestData.execute("DELETE FROM recipes");
    }

    function test_whenItShows_data() {
        return [
            { tag: "never backed up", live: 5, trashed: 0, ago: null, snoozed: null, line: "Sign in to keep your recipes synced, or back up manually." },
            { tag: "four recipes", live: 4, trashed: 0, ago: null, snoozed: null, line: null },
            { tag: "recipes in the trash do not count", live: 4, trashed: 6, ago: null, snoozed: null, line: null },
            { tag: "29 days 23 hours ago", live: 5, trashed: 0, ago: 29 * testCase.day + 23 * 3600000, snoozed: null, line: null },
            { tag: "30 days ago", live: 5, trashed: 0, ago: 30 * testCase.day, snoozed: null, line: "Last backup was 30 days ago" },
            { tag: "a year ago", live: 9, trashed: 1, ago: 365 * testCase.day + 3600000, snoozed: null, line: "Last backup was 365 days ago" },
            { tag: "snoozed, never backed up", live: 5, trashed: 0, ago: null, snoozed: testCase.day, line: null },
            { tag: "snooze over", live: 5, trashed: 0, ago: 40 * testCase.day, snoozed: -60000, line: "Last backup was 40 days ago" }
        ];
    }

    // A home without the account screen, where signing in and backing up start, leaves a due reminder
    // out.
    function test_aDueReminderWithNowhereToGoStaysHidden() {
        const banner = placed({ "bannerAvailable": false });
        compare(banner.shown, false);
        compare(banner.visible, false);
        compare(banner.implicitHeight, 0);
    }

    function test_whenItShows(data) {
        library(data.live, data.trashed);
        const now = Date.now();
        if (data.ago !== null)
            TestData.setIntegerPreference(testCase.lastKey, now - data.ago);
        if (data.snoozed !== null)
            TestData.setIntegerPreference(testCase.snoozeKey, now + data.snoozed);
        const banner = placed();
        compare(banner.shown, data.line !== null);
        compare(banner.visible, data.line !== null);
        if (data.line === null) {
            compare(banner.implicitHeight, 0);
            return;
        }
        verify(banner.implicitHeight > 0);
        compare(findChild(banner, "backupReminderTitle").text, "Cloud sync isn't on");
        compare(lineOf(banner), data.line);
        compare(findChild(banner, "backupReminderSignIn").text, "Sign in");
    }

    function test_signInOpensTheAccountScreenOnTop() {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/");
        const banner = placed({ "bannerRouter": router });
        verify(banner.shown);
        mouseClick(findChild(banner, "backupReminderSignIn"));
        compare(router.location, "/settings/account");
        router.pop();
        compare(router.location, "/");
        // Signing in is not a backup: nothing is stored.
        compare(TestData.integerPreference(testCase.lastKey), null);
        compare(TestData.integerPreference(testCase.snoozeKey), null);
    }

    function test_remindMeLaterHidesItForThirtyDays() {
        const banner = placed();
        verify(banner.shown);
        const before = Date.now();
        mouseClick(findChild(banner, "backupReminderSnooze"));
        const after = Date.now();
        verify(!banner.shown);
        verify(!banner.visible);
        compare(banner.implicitHeight, 0);
        const until = TestData.integerPreference(testCase.snoozeKey);
        verify(until >= before + 2592000000 && until <= after + 2592000000, String(until));
        verify(!placed().shown);
    }

    function test_itChecksOnceWhilePlaced() {
        const banner = placed();
        verify(banner.shown);
        // A backup made meanwhile, and a smaller library, hide it only when the home builds it anew.
        TestData.setIntegerPreference(testCase.lastKey, Date.now());
        library(2, 0);
        TestData.settle();
        verify(banner.shown);
        verify(!placed().shown);
    }
}
