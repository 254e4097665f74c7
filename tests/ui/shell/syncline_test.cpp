/*
 * Checks the texts of the account row and the sync line under it, which are computed from plain
 * state values. The sync line follows a fixed precedence: signed out, syncing, failed with a
 * message, photos stuck, never synced, then the age of the last sync. The current time is passed
 * in, so the results do not depend on the clock.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/shell/syncline.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct SyncLineCase
{
    const char *name;
    AuthState auth;
    SyncState sync;
    QString line;
    // Set only where the line should count as an error.
    bool error = false;
};

// Both the user and the token are needed, as a user alone counts as signed out.
AuthState signedIn()
{
    return { .user = AuthUser { .name = u"Ada"_s }, .token = u"token"_s };
}

TEST(SyncLine, TheFirstRuleThatAppliesGivesTheLine)
{
    const std::unique_ptr<AppLocalizations> l10n = lookupAppLocalizations(u"en");
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), QTimeZone::utc());
    // A negative number gives a time ahead of now, as in the row with a sync from the future.
    const auto ago = [&](qint64 seconds) { return std::optional(now.addSecs(-seconds)); };

    // Several rows also set fields of lower precedence, to show which rule wins: syncing beats an
    // error and stuck photos. The ages sit on both sides of each limit and are rounded down, so
    // 3599 s gives 59 min and 3600 s gives 1 h, while 86399 s gives 23 h and 86400 s the date.
    // Forty days before March 10 is January 30, because February 2024 has 29 days.
    const QList<SyncLineCase> cases {
        { "signed out", {}, { .status = SyncStatus::Error, .error = u"x"_s }, u"Sign in to sync"_s },
        { "a user without a token is signed out", { .user = AuthUser { .name = u"Ada"_s } }, {}, u"Sign in to sync"_s },
        { "syncing", signedIn(), { .status = SyncStatus::Syncing, .error = u"x"_s, .photosStuck = true }, u"Syncing..."_s },
        { "failed with a message", signedIn(), { .status = SyncStatus::Error, .lastSyncAt = ago(10), .error = u"x"_s }, u"Sync failed"_s, true },
        { "failed without a message falls through", signedIn(), { .status = SyncStatus::Error, .photosStuck = true }, u"Photos not uploading"_s },
        { "photos stuck", signedIn(), { .lastSyncAt = ago(10), .photosStuck = true }, u"Photos not uploading"_s },
        { "never synced", signedIn(), {}, u"Saved on this device"_s },
        { "failed without a message, never synced", signedIn(), { .status = SyncStatus::Error }, u"Saved on this device"_s },
        { "just now", signedIn(), { .lastSyncAt = ago(59) }, u"Synced just now"_s },
        { "a sync stamped ahead of the clock", signedIn(), { .lastSyncAt = ago(-30) }, u"Synced just now"_s },
        { "one minute", signedIn(), { .lastSyncAt = ago(60) }, u"Synced 1 min ago"_s },
        { "59 min 59 s", signedIn(), { .lastSyncAt = ago(59 * 60 + 59) }, u"Synced 59 min ago"_s },
        { "60 min", signedIn(), { .lastSyncAt = ago(60 * 60) }, u"Synced 1 h ago"_s },
        { "just under a day", signedIn(), { .lastSyncAt = ago(24 * 3600 - 1) }, u"Synced 23 h ago"_s },
        { "a day", signedIn(), { .lastSyncAt = ago(24 * 3600) }, u"Last synced Mar 9"_s },
        { "weeks", signedIn(), { .status = SyncStatus::Success, .lastSyncAt = ago(40 * 24 * 3600) }, u"Last synced Jan 30"_s },
    };
    for (const SyncLineCase &row : cases) {
        EXPECT_EQ(syncLine(row.auth, row.sync, now, *l10n), row.line) << row.name;
        EXPECT_EQ(syncLineIsError(row.auth, row.sync), row.error) << row.name;
    }
}

TEST(SyncLine, TheDateFollowsTheLanguage)
{
    const QDate date(2024, 1, 5);
    EXPECT_EQ(monthDayText(date, u"en"), u"Jan 5"_s);
    EXPECT_EQ(monthDayText(date, u"de"), u"5. Jan."_s);
    EXPECT_EQ(monthDayText(date, u"fr"), u"5 janv."_s);
    EXPECT_EQ(monthDayText(date, u"es"), u"5 ene"_s);

    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), QTimeZone::utc());
    // Half an hour before midnight UTC, so a conversion to a zone one hour further east would show
    // January 6.
    const SyncState sync { .lastSyncAt = QDateTime(date, QTime(23, 30), QTimeZone::utc()) };
    // The expected text is built from the catalogue, so this tests the date put into it and not
    // the German wording.
    EXPECT_EQ(syncLine(signedIn(), sync, now, *german), german->lastSynced(u"5. Jan."_s));
}

TEST(AccountRow, NamesTheAccountOrAsksToSignIn)
{
    const std::unique_ptr<AppLocalizations> l10n = lookupAppLocalizations(u"en");
    EXPECT_EQ(accountRowName({}, *l10n), u"Sign in"_s);
    EXPECT_EQ(accountRowName(signedIn(), *l10n), u"Ada"_s);

    const AuthState byMail { .user = AuthUser { .email = u"ada.l@example.org"_s }, .token = u"t"_s };
    // Without a name the part of the email before the @ is used, and its initial is capitalised.
    EXPECT_EQ(accountRowName(byMail, *l10n), u"ada.l"_s);
    EXPECT_EQ(avatarInitial(accountRowName(byMail, *l10n)), u"A"_s);

    // With neither name nor email a general word remains, so the row is not blank.
    const AuthState nameless { .user = AuthUser {}, .token = u"t"_s };
    EXPECT_EQ(accountRowName(nameless, *l10n), u"Account"_s);
}

TEST(AccountRow, TheInitialIsAWholeCharacter)
{
    EXPECT_EQ(avatarInitial({}), QString());
    EXPECT_EQ(avatarInitial(u"élodie"_s), u"É"_s);
    // This letter takes two UTF-16 units; cutting after the first QChar would leave half a
    // surrogate pair.
    EXPECT_EQ(avatarInitial(u"\U0001D49Cda"_s), u"\U0001D49C"_s);
}

} // namespace
} // namespace bw
