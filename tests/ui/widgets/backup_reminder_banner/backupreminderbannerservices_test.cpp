/*
 * Checks the decision whether the backup reminder is shown, run against a real database, stored
 * preferences, a clock that the tests move and a sign-in to a fake backend. Each test fills the
 * recipe table through library(), writes or clears the two stored times, and compares what
 * decide() returns with a BackupReminderDecision; a default-built one means that nothing is shown.
 * The services object is built once per test from the fixture's other members, so a change to the
 * library, the preferences or the clock has to show in the next decide() call.
 */
#include "app/ui/widgets/backup_reminder_banner/backupreminderbannerservices.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/providers/databaseproviders.h"
#include "app/services/account/authnotifier.h"
#include "app/services/backup_reminder/backupreminderservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/signindevice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

constexpr qint64 hour = 60LL * 60 * 1000;
constexpr qint64 day = 24 * hour;
// 2026-03-10 12:00:00 UTC.
constexpr qint64 now = 1'773'144'000'000;

class BackupReminderBannerServicesTest : public ::testing::Test
{
protected:
    BackupReminderBannerServicesTest()
    {
        // The account exists for every test, but nobody is signed in until a test calls
        // signInWithGoogle().
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        backend.setConsent({ .userId = u"u-ann"_s });
    }

    // live recipes outside the trash and trashed ones in it.
    void library(int live, int trashed)
    {
        // Starts from an empty recipe table, so a test can call this repeatedly. Rows are numbered
        // from r0 with the live ones first: library(4, 3) gives r0 to r3 a null deleted_at and r4
        // to r6 a deletion time.
        QCoro::waitFor(databases.database().run([live, trashed](Executor &executor) {
            executor.execute(u"DELETE FROM recipes"_s);
            executor.execute(u"INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('cb', 'Book')"_s);
            for (int i = 0; i < live + trashed; ++i) {
                executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, deleted_at) VALUES (?1, 'cb', 'R', ?2)"_s,
                    { u"r%1"_s.arg(i), i < live ? SqlValue() : SqlValue(qint64(1'700'000'000)) });
            }
        }));
    }
    BackupReminderDecision decide()
    {
        return QCoro::waitFor(services.decide());
    }

    // Members are built in this order and destroyed in reverse, so services must stay below the
    // four it is built from.
    test::TestFolders folders;
    FakeClock clock { now };
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    test::FakeBackend backend;
    test::SignInDevice device { backend };
    BackupReminderBannerServices services { { .databases = databases, .preferences = preferences, .clock = clock, .auth = device.notifier() } };
};

TEST_F(BackupReminderBannerServicesTest, ShowsOnlyToASignedOutUserWithFiveLiveRecipesWhenDue)
{
    struct Case
    {
        const char *name;
        int live;
        int trashed;
        std::optional<qint64> lastBackupAgo;
        std::optional<qint64> snoozedFor;
        BackupReminderDecision expected;
    };
    const Case cases[] = {
        { "never backed up", 5, 0, std::nullopt, std::nullopt, { true, std::nullopt } },
        { "four recipes", 4, 0, std::nullopt, std::nullopt, {} },
        { "recipes in the trash do not count", 4, 3, std::nullopt, std::nullopt, {} },
        { "an empty library", 0, 0, std::nullopt, std::nullopt, {} },
        { "backed up 29 days 23 hours ago", 5, 0, 29 * day + 23 * hour, std::nullopt, {} },
        { "backed up 30 days ago", 12, 2, 30 * day, std::nullopt, { true, 30 } },
        { "snoozed, never backed up", 5, 0, std::nullopt, day, {} },
        { "snooze over", 5, 0, 45 * day, -1, { true, 45 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a time stored by one row would still count in the next, which may set
        // none.
        preferences.clear();
        library(c.live, c.trashed);
        if (c.lastBackupAgo) {
            preferences.setInteger(BackupReminderService::lastBackupKey.toString(), now - *c.lastBackupAgo);
        }
        if (c.snoozedFor) {
            // A positive value puts the end of the snooze ahead of now. The -1 row ends it one
            // millisecond ago, so the 45-day-old backup counts again.
            preferences.setInteger(BackupReminderService::dismissedUntilKey.toString(), now + *c.snoozedFor);
        }
        EXPECT_EQ(decide(), c.expected);
    }
}

TEST_F(BackupReminderBannerServicesTest, ASignedInUserNeverSeesItWhateverTheTimes)
{
    library(20, 0);
    QCoro::waitFor(device.notifier().signInWithGoogle());
    ASSERT_TRUE(device.notifier().state().isSignedIn());
    // Both times would bring up the banner for a signed-out user with this library: no backup at
    // all, and one far older than 30 days.
    for (const std::optional<qint64> ago : { std::optional<qint64>(), std::optional<qint64>(400 * day) }) {
        preferences.clear();
        if (ago) {
            preferences.setInteger(BackupReminderService::lastBackupKey.toString(), now - *ago);
        }
        EXPECT_EQ(decide(), BackupReminderDecision {});
    }
}

TEST_F(BackupReminderBannerServicesTest, ABannerPlacedWhileTheSignInIsRestoredWaitsForIt)
{
    library(20, 0);
    QCoro::waitFor(device.notifier().signInWithGoogle());
    device.restart();
    BackupReminderBannerServices restarted { { .databases = databases, .preferences = preferences, .clock = clock, .auth = device.notifier() } };
    // The restore is under way, and the state says nobody is signed in yet.
    QCoro::Task<> restoring = device.notifier().initialize();
    ASSERT_TRUE(device.notifier().state().isLoading);
    ASSERT_FALSE(device.notifier().state().isSignedIn());
    // Twenty recipes and no backup would show the banner if the momentary signed-out state were
    // believed, so an empty decision proves that decide() waited.
    EXPECT_EQ(QCoro::waitFor(restarted.decide()), BackupReminderDecision {});
    QCoro::waitFor(std::move(restoring));
}

TEST_F(BackupReminderBannerServicesTest, RemindMeLaterPutsItOffForThirtyDays)
{
    library(5, 0);
    services.snooze();
    // 2'592'000 seconds are 30 days of 86'400. The qint64 factor matters, because the product in
    // milliseconds does not fit in 32 bits.
    EXPECT_EQ(preferences.integer(BackupReminderService::dismissedUntilKey.toString()), now + 2'592'000 * qint64(1000));
    EXPECT_EQ(decide(), BackupReminderDecision {});
    // Lands exactly on the stored end, so the snooze is already over at that instant and not one
    // millisecond later.
    clock.advanceMillis(30 * day);
    EXPECT_EQ(decide(), (BackupReminderDecision { true, std::nullopt }));
}

} // namespace
} // namespace bw
