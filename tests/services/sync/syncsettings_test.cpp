/*
 * Checks how sync settings are kept as entries in a preferences store: one key per account, dates
 * as UTC text, id sets as JSON. Each test owns a SettingsFixture, whose in-memory store serves as
 * both input and evidence, because tests plant raw entries under literal key names and compare
 * them with what SyncSettings reads, moves or removes. The signed-in account reaches the settings
 * through a callback, so assigning the fixture's string switches accounts. Key names are spelled
 * out in the tests, so changing a base name or the "_" before the id breaks them.
 */
#include "app/services/sync/syncsettings.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

QDateTime settingsUtc(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millis), Qt::UTC);
}

struct SettingsFixture
{
    MemoryPreferences preferences;
    QString signedIn = QStringLiteral("u1");
    // Must stay the last member: members are initialised in declaration order, and this one takes
    // the store and a lambda reading signedIn. The lambda captures this, so a copied fixture would
    // still ask the original for its account.
    SyncSettings settings { preferences, [this] { return signedIn; } };
};

TEST(SyncSettings, FormsTheKeyOfTheGivenOrTheSignedInAccount)
{
    struct Case
    {
        const char *signedIn;
        // Three states: nullopt falls back to the signed-in account, a non-empty id overrides it,
        // and an empty id selects the plain key even while u1 is signed in.
        std::optional<QString> given;
        const char16_t *expected;
    };
    const Case cases[] = {
        { "u1", std::nullopt, u"sync_push_mark_u1" },
        { "u1", QStringLiteral("u2"), u"sync_push_mark_u2" },
        { "", QStringLiteral("u2"), u"sync_push_mark_u2" },
        { "", std::nullopt, u"sync_push_mark" },
        // An empty id is no account: the plain key, not "sync_push_mark_".
        { "u1", QString(), u"sync_push_mark" },
    };
    for (const Case &c : cases) {
        SettingsFixture f;
        f.signedIn = QString::fromUtf8(c.signedIn);
        EXPECT_EQ(f.settings.key(SyncKeys::pushMark, c.given), c.expected) << c.signedIn << " / " << c.given.value_or(u"(none)"_s).toStdString();
    }
}

TEST(SyncSettings, SavesDatesAsUtcTextAndReadsUnreadableAsAbsent)
{
    SettingsFixture f;
    // The zone is 3600 seconds east of UTC, so 12:00:00.005 there is stored as 11:00:00.005Z, with
    // the 5 ms padded to three digits.
    f.settings.saveDate(SyncKeys::familyCursor, u"u1"_s, QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 5), QTimeZone(3600)));
    EXPECT_EQ(f.preferences.string(u"sync_family_cursor_u1"_s), u"2026-06-01T11:00:00.005Z"_s);
    EXPECT_EQ(f.settings.readDate(SyncKeys::familyCursor, u"u1"_s), settingsUtc(2026, 6, 1, 11, 0, 0, 5));
    // Another account's key is not read.
    EXPECT_EQ(f.settings.readDate(SyncKeys::familyCursor, u"u2"_s), std::nullopt);

    f.preferences.setString(u"sync_push_mark_u1"_s, u"not a time"_s);
    EXPECT_EQ(f.settings.readDate(SyncKeys::pushMark, u"u1"_s), std::nullopt);
    // A value of another type counts as absent as well.
    f.preferences.setInteger(u"sync_collab_cookbook_mark_u1"_s, 5);
    // The integer is not taken as milliseconds since the epoch; a date has to be stored as text.
    EXPECT_EQ(f.settings.readDate(SyncKeys::collabCookbookMark, u"u1"_s), std::nullopt);
}

TEST(SyncSettings, ForeignIdsRoundTripAndUnreadableValuesReadAsEmpty)
{
    SettingsFixture f;
    // The ids go in as l2, l1 but are stored sorted, which keeps the text stable. The empty "tags"
    // set is written as [] and comes back as an entry, so the whole map compares equal.
    const IdsByCollection ids {
        { u"shoppingLists"_s, { u"l2"_s, u"l1"_s } },
        { u"cookbooks"_s, { u"owner:c1"_s } },
        { u"tags"_s, {} },
    };
    f.settings.saveForeignIds(u"u1"_s, ids);
    EXPECT_EQ(f.preferences.string(u"sync_foreign_ids_u1"_s), uR"({"cookbooks":["owner:c1"],"shoppingLists":["l1","l2"],"tags":[]})"_s);
    EXPECT_EQ(f.settings.foreignIds(u"u1"_s), ids);
    EXPECT_TRUE(f.settings.foreignIds(u"u2"_s).isEmpty());

    // Empty text, broken JSON, and valid JSON whose top level is no object: each reads as an empty
    // map instead of failing.
    const char16_t *unreadable[] = { u"", u"{", u"[]", u"\"text\"", u"null" };
    for (const char16_t *text : unreadable) {
        f.preferences.setString(u"sync_foreign_ids_u1"_s, QString::fromUtf16(text));
        EXPECT_TRUE(f.settings.foreignIds(u"u1"_s).isEmpty()) << QString::fromUtf16(text).toStdString();
    }
    // Members that are no array, and ids that are no text, are left out; the rest is kept.
    f.preferences.setString(u"sync_foreign_ids_u1"_s, uR"({"cookbooks":"c1","shoppingLists":["l1",3,null]})"_s);
    EXPECT_EQ(f.settings.foreignIds(u"u1"_s), (IdsByCollection { { u"shoppingLists"_s, { u"l1"_s } } }));
}

// Reading has a side effect here: with an account signed in and no value of its own, the plain
// entry is rewritten under the account's key and then gone.
TEST(SyncSettings, LastSyncAtMovesThePlainKeyToTheAccountOnFirstRead)
{
    const QString plain = u"sync_last_sync_at"_s;
    const QString stamp = u"2026-12-01T08:00:00.000Z"_s;
    struct Case
    {
        const char *name;
        const char *signedIn;
        std::optional<QString> plainValue;
        std::optional<QString> ownValue;
        std::optional<QDateTime> expected;
        // After the read.
        bool plainKept;
        std::optional<QString> ownAfter;
    };
    const Case cases[] = {
        { "plain moves to the account", "u1", stamp, std::nullopt, settingsUtc(2026, 12, 1, 8, 0, 0), false, stamp },
        { "the account's own wins, the plain stays", "u1", u"2020-01-01T00:00:00Z"_s, stamp, settingsUtc(2026, 12, 1, 8, 0, 0), true, stamp },
        { "signed out reads the plain key in place", "", stamp, std::nullopt, settingsUtc(2026, 12, 1, 8, 0, 0), true, std::nullopt },
        { "nothing stored", "u1", std::nullopt, std::nullopt, std::nullopt, false, std::nullopt },
        // The unreadable text still moves: the key belongs to the account either way.
        { "unreadable plain", "u1", u"garbage"_s, std::nullopt, std::nullopt, false, u"garbage"_s },
    };
    // With nothing stored plainKept is false too, since an entry that was not there cannot be
    // found afterwards.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFixture f;
        f.signedIn = QString::fromUtf8(c.signedIn);
        if (c.plainValue) {
            f.preferences.setString(plain, *c.plainValue);
        }
        if (c.ownValue) {
            f.preferences.setString(u"sync_last_sync_at_u1"_s, *c.ownValue);
        }
        // Has to run before the two store checks below, because this call performs the move.
        EXPECT_EQ(f.settings.lastSyncAt(), c.expected);
        EXPECT_EQ(f.preferences.contains(plain), c.plainKept);
        EXPECT_EQ(f.preferences.string(u"sync_last_sync_at_u1"_s), c.ownAfter);
    }
}

TEST(SyncSettings, ForgetPositionRemovesTheFivePerAccountKeysAndThePlainLastSync)
{
    const QStringList forgotten = {
        u"sync_last_sync_at_u1"_s,
        u"sync_push_mark_u1"_s,
        u"sync_push_mark_server_time_u1"_s,
        u"sync_server_time_taken_at_u1"_s,
        u"sync_family_cursor_u1"_s,
        u"sync_protocol_v2_u1"_s,
        u"sync_collab_cookbook_mark_u1"_s,
        u"sync_last_sync_at"_s,
    };
    const QStringList kept = {
        // Another account's marks, the foreign ids and the push-all request are not the position.
        u"sync_last_sync_at_u2"_s,
        u"sync_push_mark_u2"_s,
        u"sync_foreign_ids_u1"_s,
        u"sync_push_all"_s,
        u"sync_push_mark"_s,
    };
    SettingsFixture f;
    // The values are all "x", which is no readable date, so removal cannot depend on what an entry
    // holds.
    for (const QString &key : forgotten + kept) {
        f.preferences.setString(key, u"x"_s);
    }
    f.settings.forgetPosition();
    QStringList expected = kept;
    // The lists are compared position by position and keys() yields sorted names, so the expected
    // ones are sorted too. Comparing the complete list also catches a key removed by mistake.
    expected.sort();
    EXPECT_EQ(f.preferences.keys(), expected);

    // Signed out, the plain forms are the position.
    SettingsFixture signedOut;
    signedOut.signedIn.clear();
    for (const QStringView base : { SyncKeys::lastSyncAt, SyncKeys::pushMark, SyncKeys::familyCursor, SyncKeys::protocolV2, SyncKeys::collabCookbookMark }) {
        signedOut.preferences.setString(base.toString(), u"x"_s);
    }
    // With nobody signed in, an entry carrying an account id is left alone.
    signedOut.preferences.setString(u"sync_push_mark_u1"_s, u"x"_s);
    signedOut.settings.forgetPosition();
    EXPECT_EQ(signedOut.preferences.keys(), QStringList { u"sync_push_mark_u1"_s });
}

TEST(SyncSettings, ProtocolFlagAndPushAllRequest)
{
    SettingsFixture f;
    // A flag that was not stored reads as false.
    EXPECT_FALSE(f.settings.protocolV2(u"u1"_s));
    f.preferences.setBoolean(u"sync_protocol_v2_u1"_s, true);
    EXPECT_TRUE(f.settings.protocolV2(u"u1"_s));
    EXPECT_FALSE(f.settings.protocolV2(u"u2"_s));

    f.settings.requestPushAll(settingsUtc(2026, 12, 19, 16, 0, 0, 250));
    // Plain, whoever is signed in.
    EXPECT_EQ(f.preferences.string(u"sync_push_all"_s), u"2026-12-19T16:00:00.250Z"_s);
}

} // namespace
} // namespace bw::sync
