/*
 * Runs the exchange of shared shopping lists between devices and a fake backend, and checks the
 * requests sent, the rows on both sides and the stored cursors. An exchange pushes rows and
 * removals changed since the push cursor, a time of the device's own clock, then pulls what the
 * server has changed since the sync cursor, a text of the server's. Rows are stamped in whole
 * seconds and the cursors are finer, so many tests sit on the edges between them. Clocks move when
 * a test moves them, which makes each stamp exact. The last tests let several devices and accounts
 * meet on one backend.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/syncjournal.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::collab {
namespace {

using test::FakeBackend;
using test::Fault;

// A whole second, so that "the run-start second" and the seconds around it are plain to read.
constexpr qint64 startMillis = 1'798'000'000'000;

// One device of an account: a library file, its preferences, the session against the fake backend,
// and the collaboration with its exchange attached as the program attaches it.
struct Device
{
    // The device adds its account just when the backend lacks it, so two devices of one user can
    // be built on the same backend. Each gets its own token, library, preferences and clock.
    Device(FakeBackend &backend, const QString &userId)
        : clock(startMillis)
        , client(backend.client())
        , database(folders.path(u"library.sqlite"_s), clock)
        , auth(*client, backend.baseUrl())
        , family(auth.service())
        , sync(sync::SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = {},
              .collaboration = noCollaboration,
          })
        , collab(preferences)
    {
        // The empty job is waited for, so that the library's first use is over before the services
        // are given the database.
        QCoro::waitFor(database.run([](Executor &) {}));
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
        }
        auth.signIn(userId, backend.issueToken(userId));
        sync.setDatabase(database);
        collab.setDatabase(database);
        collab.attachExchange({ .family = family, .session = auth.service(), .sync = sync, .clock = clock });
    }

    // Rows are stamped in seconds while the clock counts milliseconds. The division drops the
    // rest: half a second past the start is still the start's second.
    [[nodiscard]] qint64 nowSeconds() const
    {
        return clock.nowMillis() / 1000;
    }

    // Writes straight to the tables, so a test chooses the stamps itself. The job has finished
    // when this returns.
    void execute(const QString &sql, const SqlValues &values = {})
    {
        QCoro::waitFor(database.run([sql, values](Executor &executor) { executor.execute(sql, values); }));
    }
    // The stamp is in seconds and serves as creation and change time alike.
    void addList(const QString &id, const QString &name, qint64 updatedAt)
    {
        execute(u"INSERT INTO shopping_lists (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"_s, { id, name, updatedAt, updatedAt });
    }
    // With a deletion time the item is in the trash but still a row. A removal for good is another
    // thing: the row is gone and the journal holds an entry, which tests make with recordDeletion.
    void addItem(const QString &id, const QString &listId, const QString &name, qint64 updatedAt, std::optional<qint64> deletedAt = std::nullopt)
    {
        execute(u"INSERT INTO shopping_list_items (id, list_id, name, created_at, updated_at, deleted_at) VALUES (?, ?, ?, ?, ?, ?)"_s,
            { id, listId, name, updatedAt, updatedAt, deletedAt ? SqlValue(*deletedAt) : SqlValue(nullptr) });
    }
    // The column of the row, none when there is no such row.
    [[nodiscard]] std::optional<SqlValue> column(const QString &table, const QString &id, const QString &name)
    {
        // Table and column names cannot be bound as values and are put into the statement in
        // quotes, so they must come from the test itself. The id is bound. A row whose column is
        // NULL still gives a value, unlike a missing row.
        return QCoro::waitFor(database.run([=](Executor &executor) -> std::optional<SqlValue> {
            const std::optional<ResultRow> row = executor.selectFirst(u"SELECT \""_s + name + u"\" FROM \""_s + table + u"\" WHERE id = ?"_s, { id });
            return row ? std::optional(row->value(name)) : std::nullopt;
        }));
    }
    // No value means that the list's row is gone, which is how the tests tell a deletion.
    [[nodiscard]] std::optional<QString> listName(const QString &id)
    {
        const std::optional<SqlValue> name = column(u"shopping_lists"_s, id, u"name"_s);
        return name ? std::optional(name->toText()) : std::nullopt;
    }
    [[nodiscard]] std::optional<QString> itemName(const QString &id)
    {
        const std::optional<SqlValue> name = column(u"shopping_list_items"_s, id, u"name"_s);
        return name ? std::optional(name->toText()) : std::nullopt;
    }
    // A cursor that is not given is left as it is, not cleared. The sync cursor is stored as the
    // text it is, the push cursor in the form the exchange itself reads and writes.
    void setCursors(const std::optional<QString> &syncCursor, const std::optional<QDateTime> &pushCursor)
    {
        QList<PreferenceWrite> writes;
        if (syncCursor) {
            writes.append({ syncCursorKey.toString(), *syncCursor });
        }
        if (pushCursor) {
            writes.append({ pushCursorKey.toString(), sync::isoUtc(*pushCursor) });
        }
        QCoro::waitFor(preferences.setValues(writes));
    }
    // Returns when the exchange is done. A full pull ignores the stored sync cursor, so the server
    // answers with everything.
    void exchange(bool fullPull = false)
    {
        QCoro::waitFor(collab.syncNow(fullPull));
    }

    // The order of the members matters, as they are built from top to bottom and destroyed in
    // reverse: the folder must exist before the library is opened in it and outlive it, the clock
    // and the session come before the services that use them, and the collaboration goes first.
    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    family::BackendFamilyService family;
    sync::NoCollaboration noCollaboration;
    sync::SyncService sync;
    CollabService collab;
};

// The keys keep the order in which they were written, so comparing them checks the layout of a
// request as well as its content.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items()) {
        keys.append(QString::fromStdString(key));
    }
    return keys;
}

// Throws when a row has no id, which fails the test instead of passing over the row.
QStringList idsOf(const Json &rows)
{
    QStringList ids;
    for (const Json &row : rows) {
        ids.append(toQString(row.at("id")));
    }
    return ids;
}

// A scripted answer is set up like a fault, but with status 200: it replaces what the backend
// would have said to the next matching request.
Fault answering(const Json &answer)
{
    return Fault::status(200, toJsonBytes(answer));
}

// Server and devices start at the same instant, so a difference between their stamps comes from
// the test.
class CollabListExchange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    }

    FakeBackend backend;
};

// No list is shared, so each run is a pull alone. The first has no cursor to name, and the second
// names the one stored from the first answer.
TEST_F(CollabListExchange, PullsWithoutACursorFirstAndWithTheServersTextAfterwards)
{
    Device device(backend, u"u1"_s);
    device.exchange();
    // Gives the second run a start of its own, so that the cursor it stores can be told from the
    // first one's.
    device.clock.advanceMillis(2'500);
    device.exchange();

    const QList<test::LoggedRequest> pulls = backend.requestsTo("GET", u"/v1/collab/pull");
    ASSERT_EQ(pulls.size(), 2);
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/collab/push").isEmpty());
    EXPECT_FALSE(pulls[0].query.hasQueryItem(u"since"_s));
    // The server's text comes back exactly, its "+" and ":" encoded.
    const QString cursor = device.preferences.string(syncCursorKey.toString()).value_or(QString());
    EXPECT_FALSE(cursor.isEmpty());
    // Decoded before the comparison, since the raw query holds the encoded form.
    EXPECT_EQ(pulls[1].query.queryItemValue(u"since"_s, QUrl::FullyDecoded), cursor);
    // The push cursor is the device's time and not the server's: here the start of the second run,
    // 2.5 seconds in.
    EXPECT_EQ(device.preferences.string(pushCursorKey.toString()), sync::isoUtc(QDateTime::fromMSecsSinceEpoch(startMillis + 2'500, Qt::UTC)));
    // Removals count as sent up to three seconds before the push cursor: 2'500 - 3'000 puts that
    // half a second before the first run.
    EXPECT_EQ(device.collab.deletionsSentUntil(), QDateTime::fromMSecsSinceEpoch(startMillis + 2'500 - 3'000, Qt::UTC));
}

// The own sync drops the journal's removals of shared items up to this time as sent by the list
// exchange. After the clock was set back, the own sync moves removals stamped before that behind the
// push cursor though no exchange has sent them, so none counts as sent until the next exchange.
TEST_F(CollabListExchange, TheRemovalsCountAsSentOnlyUpToAPushCursorTheClockHasPassed)
{
    // The clock stands at the start in all cases, and just the cursor moves around it. No cursor
    // time means that none is stored, and no expected time means that no removal counts as sent.
    struct Case
    {
        const char *name;
        std::optional<qint64> cursorMillis;
        std::optional<qint64> expectedMillis;
    };
    // A cursor a minute back gives 60 + 3 = 63 seconds back. A cursor equal to the clock is still
    // believed, so the limit includes equality. One an hour ahead gives no time at all, not one
    // capped at now.
    const Case cases[] = {
        { "no exchange yet", std::nullopt, std::nullopt },
        { "the clock past the cursor", startMillis - 60'000, startMillis - 63'000 },
        { "the clock at the cursor", startMillis, startMillis - 3'000 },
        { "the clock set back behind the cursor", startMillis + 3'600'000, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device device(backend, u"u1"_s);
        if (c.cursorMillis) {
            device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(*c.cursorMillis, Qt::UTC));
        }
        const std::optional<QDateTime> expected = c.expectedMillis ? std::optional(QDateTime::fromMSecsSinceEpoch(*c.expectedMillis, Qt::UTC)) : std::nullopt;
        EXPECT_EQ(device.collab.deletionsSentUntil(), expected);
    }
}

// Without a push cursor the age of a row does not matter and everything in a shared list goes.
// Left out are "bread" and "owngone", which belong to a list that is not shared, "blank", whose
// name is nothing but spaces, and the removal of a whole list.
TEST_F(CollabListExchange, FirstPushSendsEveryRowOfTheSharedListsAndTheirRemovals)
{
    Device device(backend, u"u1"_s);
    const qint64 before = device.nowSeconds() - 600;
    device.addList(u"shared"_s, u"Groceries"_s, before);
    device.addList(u"own"_s, u"Mine"_s, before);
    device.addItem(u"milk"_s, u"shared"_s, u" Milk "_s, before);
    // In the trash, a second after its last change: it is sent as a row with its deletion time.
    device.addItem(u"eggs"_s, u"shared"_s, u"Eggs"_s, before, before + 1);
    device.addItem(u"blank"_s, u"shared"_s, u"   "_s, before);
    device.addItem(u"bread"_s, u"own"_s, u"Bread"_s, before);
    // The last argument names the list the removed item was in. The item's row is gone, so the
    // entry alone can tell whether the removal concerns a shared list.
    QCoro::waitFor(device.database.run([](Executor &executor) {
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"gone"_s, u"shared"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"owngone"_s, u"own"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingLists, u"otherlist"_s);
    }));
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));

    device.exchange();

    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/collab/push");
    ASSERT_EQ(pushes.size(), 1);
    const Json &body = *pushes[0].json;
    // There is no "since", because no sync cursor is stored yet.
    EXPECT_EQ(keysOf(body), (QStringList { u"lists"_s, u"items"_s }));
    EXPECT_EQ(idsOf(body["lists"]), QStringList { u"shared"_s });
    // Removals come first, then the rows in the order they were added.
    EXPECT_EQ(idsOf(body["items"]), (QStringList { u"gone"_s, u"milk"_s, u"eggs"_s }));
    const Json &removal = body["items"][0];
    // With the row gone there is no name or quantity to send, so a removal is the ids and one time
    // used for both stamps.
    EXPECT_EQ(keysOf(removal), (QStringList { u"id"_s, u"listId"_s, u"updatedAt"_s, u"deletedAt"_s }));
    EXPECT_EQ(removal["updatedAt"], removal["deletedAt"]);
    const Json &milk = body["items"][1];
    // An item not in the trash leaves the deletion time out instead of sending null.
    EXPECT_EQ(
        keysOf(milk), (QStringList { u"id"_s, u"listId"_s, u"name"_s, u"quantity"_s, u"unit"_s, u"isChecked"_s, u"note"_s, u"sortOrder"_s, u"updatedAt"_s }));
    // Sent as stored: the receiving side trims.
    EXPECT_EQ(milk["name"], " Milk ");
    EXPECT_EQ(body["items"][2]["deletedAt"], jsonString(sync::isoUtc(QDateTime::fromSecsSinceEpoch(before + 1, Qt::UTC))));
    EXPECT_EQ(keysOf(body["lists"][0]), (QStringList { u"id"_s, u"name"_s, u"color"_s, u"updatedAt"_s }));
}

// The limit is the cursor less three seconds, and a change has to lie after it, not on it. Rows
// are compared by the second: 4 and 3 seconds before the cursor stay, 2 seconds goes. Removals are
// finer: 3'000 milliseconds before stays, 2'999 goes.
TEST_F(CollabListExchange, ALaterPushSendsOnlyWhatChangedAfterThePushCursorLessThreeSeconds)
{
    Device device(backend, u"u1"_s);
    const QDateTime pushCursor = QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC);
    const qint64 cursorSecond = pushCursor.toSecsSinceEpoch();
    device.addList(u"shared"_s, u"Groceries"_s, cursorSecond - 4);
    device.addItem(u"old"_s, u"shared"_s, u"Old"_s, cursorSecond - 4);
    device.addItem(u"edge"_s, u"shared"_s, u"Edge"_s, cursorSecond - 3);
    device.addItem(u"new"_s, u"shared"_s, u"New"_s, cursorSecond - 2);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));
    for (const auto &[tombstone, offset] : { std::pair(u"tombOld"_s, -4'000), std::pair(u"tombEdge"_s, -3'000), std::pair(u"tombNew"_s, -2'999) }) {
        // A removal is stamped from the library's clock, so the clock is put at the wanted time
        // before each entry.
        device.clock.setMillis(pushCursor.toMSecsSinceEpoch() + offset);
        const QString id = tombstone;
        QCoro::waitFor(
            device.database.run([id](Executor &executor) { SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, id, u"shared"_s); }));
    }
    // The clock must be past the push cursor again. Left where the last removal put it, 2'999
    // milliseconds before the cursor, it would make the exchange distrust the cursor and send
    // every row.
    device.clock.setMillis(startMillis);
    device.setCursors(u"2026-01-01T00:00:00.000Z"_s, pushCursor);

    device.exchange();

    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/collab/push");
    ASSERT_EQ(pushes.size(), 1);
    const Json &body = *pushes[0].json;
    EXPECT_EQ(keysOf(body), (QStringList { u"since"_s, u"lists"_s, u"items"_s }));
    // The push carries the sync cursor, the server's text. The push cursor stays on the device and
    // just picks the rows.
    EXPECT_EQ(body["since"], "2026-01-01T00:00:00.000Z");
    // The list itself is too old to go, yet its key is there with an empty array.
    EXPECT_TRUE(body["lists"].empty());
    EXPECT_EQ(idsOf(body["items"]), (QStringList { u"tombNew"_s, u"new"_s }));
}

// The clock was set back after the last exchange: a change made since is stamped before the push
// cursor, so a cursor taken at its word would hold it back until the clock passed the cursor again.
TEST_F(CollabListExchange, APushCursorAheadOfTheClockSendsEveryRowOfTheSharedLists)
{
    Device device(backend, u"u1"_s);
    // An hour ahead of the clock, so every row of this test is stamped long before it.
    const QDateTime pushCursor = QDateTime::fromMSecsSinceEpoch(startMillis + 3'600'000, Qt::UTC);
    device.addList(u"shared"_s, u"Groceries"_s, device.nowSeconds() - 600);
    device.addItem(u"old"_s, u"shared"_s, u"Old"_s, device.nowSeconds() - 600);
    device.addItem(u"changed"_s, u"shared"_s, u"Changed since"_s, device.nowSeconds() - 1);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));
    device.setCursors(u"2026-01-01T00:00:00.000Z"_s, pushCursor);

    device.exchange();

    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/collab/push");
    ASSERT_EQ(pushes.size(), 1);
    const Json &body = *pushes[0].json;
    // Distrust of the push cursor does not reach the sync cursor, which does not depend on this
    // device's clock.
    EXPECT_EQ(body["since"], "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(idsOf(body["lists"]), QStringList { u"shared"_s });
    EXPECT_EQ(idsOf(body["items"]), (QStringList { u"old"_s, u"changed"_s }));
    // The next exchange picks from this one's start again.
    EXPECT_EQ(device.preferences.string(pushCursorKey.toString()), sync::isoUtc(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC)));
}

// A removal made after the last exchange, whatever the clock did in between, is not taken for sent:
// the own sync's acknowledgement keeps it, and the next exchange sends it. With the clock set back,
// the removal is stamped before that exchange's start, which had never read it; dropped, the device
// was left without an item the server kept, for good. Put right again before the next exchange, the
// clock shows nothing of it there: the removal is then stamped just after the exchange's start.
struct RemovalAfterAnExchange
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char *name;
    // Moves the clock between the exchange and the removal; negative sets it back.
    qint64 clockStepMillis;
    // Moves it once more after the removal and before the acknowledgement. Zero leaves it where it
    // was.
    qint64 clockStepAfterMillis = 0;
};

// Joins the fixture with the parameter and adds nothing of its own.
class RemovalAfterAnExchangeTest : public CollabListExchange, public ::testing::WithParamInterface<RemovalAfterAnExchange>
{
};

// The item is first exchanged, then removed here under a clock that may have jumped. The own sync
// acknowledges its push, which clears the journal of what was sent, and the second exchange must
// still find the removal there.
TEST_P(RemovalAfterAnExchangeTest, OutlivesTheOwnSyncsAcknowledgementAndGoesWithTheNextExchange)
{
    Device device(backend, u"u1"_s);
    device.addList(u"shared"_s, u"Groceries"_s, device.nowSeconds() - 600);
    device.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, device.nowSeconds() - 600);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));
    device.exchange();
    // Without the item on the server there would be nothing for the removal to remove, and the
    // last check would prove nothing.
    ASSERT_TRUE(backend.collab().item(u"milk"_s).has_value());
    device.clock.setMillis(device.clock.nowMillis() + GetParam().clockStepMillis);
    // The row and its journal entry change in one job, so no exchange can see the one without the
    // other.
    QCoro::waitFor(device.database.run([](Executor &executor) {
        executor.execute(u"DELETE FROM shopping_list_items WHERE id = 'milk'"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"milk"_s, u"shared"_s);
    }));
    device.clock.setMillis(device.clock.nowMillis() + GetParam().clockStepAfterMillis);

    // As the own sync acknowledges its push, a second later.
    QCoro::waitFor(device.database.run([&device](Executor &executor) {
        // For a shared list the time from deletionsSentUntil decides, not the acknowledged time.
        // With the clock moved on it is three seconds before the first exchange, and the removal
        // came a minute after. With the clock an hour back there is no such time. In the third
        // case the clock reads a minute past the exchange again, so the time is back, and a
        // removal stamped an hour earlier would fall under it and be lost.
        SyncJournal::acknowledge(
            executor, QDateTime::fromMSecsSinceEpoch(device.clock.nowMillis() + 1'000, Qt::UTC), { u"shared"_s }, device.collab.deletionsSentUntil(), {});
    }));
    device.clock.advanceMillis(2'000);
    device.exchange();

    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/collab/push");
    // Exactly one push per exchange, and the second holds the removal alone: the acknowledgement
    // has not eaten it.
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_EQ(idsOf(pushes[1].json->at("items")), QStringList { u"milk"_s });
    // The server settles it by the stamps (an hour back it keeps its own, newer copy); the device ends
    // as the server, either way.
    const std::optional<test::StoredCollabRow> stored = backend.collab().item(u"milk"_s);
    ASSERT_TRUE(stored.has_value());
    // The device has the item just when the server's copy carries no deletion time, so the test
    // holds whichever side the stamps favour.
    EXPECT_EQ(device.itemName(u"milk"_s).has_value(), !stored->row.contains("deletedAt"));
}

// The third case goes back an hour and forward by 3'660'000 milliseconds, which leaves the clock a
// minute past the first exchange, as in the first case. Just the time of the removal differs.
INSTANTIATE_TEST_SUITE_P(Clocks,
    RemovalAfterAnExchangeTest,
    ::testing::Values(RemovalAfterAnExchange { "ClockMovedOn", 60'000 },
        RemovalAfterAnExchange { "ClockSetBackAnHour", -3'600'000 },
        RemovalAfterAnExchange { "ClockSetBackAnHourAndForwardAgain", -3'600'000, 3'660'000 }),
    [](const ::testing::TestParamInfo<RemovalAfterAnExchange> &info) { return std::string(info.param.name); });

// The answer to a push may undo an edit, but not one made while the exchange was running. A row
// counts as edited in the run when its stamp is the second the run started in. Stamps before it,
// and those ahead of the clock, are overwritten.
TEST_F(CollabListExchange, KeepsAListChangedInTheRunAndOverwritesOneChangedBeforeOrStampedAheadOfTheClock)
{
    struct Case
    {
        const char *name;
        // Negative values lie ahead of the clock: -3600 stamps the rows an hour after the run's
        // start.
        qint64 secondsBeforeRunStart;
        QString expected;
    };
    // The member may only tick, so the server answers its own list and item for the ones sent.
    const Case cases[] = {
        { "changed in the run-start second", 0, u"Mine"_s },
        { "changed the second before", 1, u"Theirs"_s },
        // Edited an hour ahead of this clock, which was set back since: not an edit made in the run.
        { "stamped after the clock's now", -3600, u"Theirs"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's backend, so that each case starts from an empty server.
        FakeBackend backend;
        backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
        backend.addAccount({ .id = u"owner"_s, .email = u"owner@example.org"_s });
        backend.collab().makeFamily(u"owner"_s, { u"u1"_s });
        backend.collab().putList(u"owner"_s, Json { { "id", "shared" }, { "name", "Theirs" }, { "color", nullptr } });
        backend.collab().putItem(Json { { "id", "milk" }, { "listId", "shared" }, { "name", "Theirs" } });
        Device device(backend, u"u1"_s);
        backend.collab().shareList(u"owner"_s, u"shared"_s, u"u1"_s, u"check"_s);
        QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"check"_s));
        // The run starts half a second into its second.
        device.clock.setMillis(startMillis + 500);
        // A stamp in whole seconds cannot say whether an edit fell before or after the half second
        // at which the run starts. With 0 the row could be either, and the exchange keeps it,
        // since losing an edit is worse than keeping one too many.
        device.addList(u"shared"_s, u"Mine"_s, startMillis / 1000 - c.secondsBeforeRunStart);
        device.addItem(u"milk"_s, u"shared"_s, u"Mine"_s, startMillis / 1000 - c.secondsBeforeRunStart);

        device.exchange();

        EXPECT_EQ(device.listName(u"shared"_s), c.expected);
        EXPECT_EQ(device.itemName(u"milk"_s), c.expected);
        // The server's name is the same in every case: a member who may just tick cannot rename,
        // so what differs is what the device keeps.
        EXPECT_EQ(backend.collab().list(u"shared"_s)->row["name"], "Theirs");
    }
}

// A list removed on the server goes from the device with all its items, the trashed ones too. One
// item edited during the run saves the whole list, the untouched "milk" included. A list that is
// not here is not created just to be deleted.
TEST_F(CollabListExchange, AServerRemovalOfAListDeletesItOnlyWhenItIsHereAndUntouched)
{
    struct Case
    {
        const char *name;
        bool listHere;
        // An item of the list edited in the run-start second.
        bool itemEditedDuringRun;
        bool listRemains;
        bool itemsRemain;
    };
    const Case cases[] = {
        { "not here", false, false, false, false },
        { "here and untouched", true, false, false, false },
        { "here with an item edited during the exchange", true, true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
        backend.addAccount({ .id = u"owner"_s, .email = u"owner@example.org"_s });
        backend.collab().makeFamily(u"owner"_s, { u"u1"_s });
        backend.collab().putList(u"owner"_s, Json { { "id", "shared" }, { "name", "Gone" }, { "deletedAt", "2026-12-01T00:00:00.000Z" } });
        Device device(backend, u"u1"_s);
        backend.collab().shareList(u"owner"_s, u"shared"_s, u"u1"_s, u"add"_s);
        QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"add"_s));
        // Ten minutes back, well before both the push cursor and the run, so these rows are
        // neither sent nor taken for fresh edits.
        const qint64 longAgo = startMillis / 1000 - 600;
        if (c.listHere) {
            device.addList(u"shared"_s, u"Groceries"_s, longAgo);
            device.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, longAgo);
            // This item is in the trash in each case, so the third one shows that an edit to a
            // trashed item protects the list as well.
            device.addItem(u"eggs"_s, u"shared"_s, u"Eggs"_s, c.itemEditedDuringRun ? startMillis / 1000 : longAgo, longAgo);
        }
        // With a push cursor but no sync cursor the old rows stay unsent, while the pull still
        // asks for everything and so brings the removal.
        device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC));

        device.exchange();

        EXPECT_EQ(device.listName(u"shared"_s).has_value(), c.listRemains);
        EXPECT_EQ(device.itemName(u"milk"_s).has_value(), c.itemsRemain);
        EXPECT_EQ(device.itemName(u"eggs"_s).has_value(), c.itemsRemain);
    }
}

// The cursors record what is settled. The push cursor moves when the exchange went through, and
// the sync cursor when the answer also names a time. After a failure both stay, so the next
// exchange covers the same span again.
TEST_F(CollabListExchange, StoresTheCursorsOfAnAnswerAndKeepsThemWhenThereIsNone)
{
    struct Case
    {
        const char *name;
        // Scripts the backend for one case. It runs after the set-up, right before the exchange.
        std::function<void(FakeBackend &)> arrange;
        bool pushCursorAdvances;
        std::optional<QString> syncCursor;
        // The start of a log line that must appear. Null means that no line for a failed pull or
        // push may appear.
        const char *logged;
    };
    // An answer without a server time is still a success: the push cursor moves on and the old
    // sync cursor stays in use. A time that is a number makes the answer unreadable, and the
    // exchange reports that itself, under "syncNow" and not under "pull".
    const Case cases[] = {
        { "no serverTime",
            [](FakeBackend &b) {
                b.failNext(u"/v1/collab/pull", answering(Json { { "items", Json::array() } }));
            },
            true,
            u"old"_s,
            nullptr },
        { "serverTime",
            [](FakeBackend &b) {
                b.failNext(u"/v1/collab/pull", answering(Json { { "serverTime", "S2" } }));
            },
            true,
            u"S2"_s,
            nullptr },
        // A refused status is an answer, not a failure of the request: no line of the client's.
        { "500", [](FakeBackend &b) { b.failNext(u"/v1/collab/pull", Fault::status(500)); }, false, u"old"_s, nullptr },
        { "dropped", [](FakeBackend &b) { b.failNext(u"/v1/collab/pull", Fault::dropConnection(), 2); }, false, u"old"_s, "[Collab] pull: " },
        { "push 500", [](FakeBackend &b) { b.failNext(u"/v1/collab/push", Fault::status(500)); }, false, u"old"_s, nullptr },
        { "push dropped", [](FakeBackend &b) { b.failNext(u"/v1/collab/push", Fault::dropConnection(), 2); }, false, u"old"_s, "[Collab] push: " },
        { "serverTime not a text",
            [](FakeBackend &b) {
                b.failNext(u"/v1/collab/pull", answering(Json { { "serverTime", 12 } }));
            },
            false,
            u"old"_s,
            "[Collab] syncNow: " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        Device device(backend, u"u1"_s);
        const QDateTime oldPush = QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC);
        device.setCursors(u"old"_s, oldPush);
        // The push cases need something to push, or no push request is made and the scripted
        // failure waits in vain. A list changed a second ago is newer than the cursor of a minute
        // ago. The case's name decides this, so a new push case has to start with "push".
        if (QByteArrayView(c.name).startsWith("push")) {
            device.addList(u"shared"_s, u"Groceries"_s, device.nowSeconds() - 1);
            QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));
        }
        c.arrange(backend);

        test::DiagnosticCapture capture;
        device.exchange();

        EXPECT_EQ(device.preferences.string(syncCursorKey.toString()), c.syncCursor);
        // The clock has not moved since the device was built, so a cursor that advanced stands
        // exactly at the start time.
        EXPECT_EQ(device.preferences.string(pushCursorKey.toString()),
            sync::isoUtc(c.pushCursorAdvances ? QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC) : oldPush));
        if (c.logged) {
            EXPECT_TRUE(capture.lines().join(u'\n').contains(QString::fromLatin1(c.logged))) << capture.lines().join(u'\n').toStdString();
        } else {
            // Other lines are allowed here; just the two that report a failed request are ruled
            // out.
            for (const QString &line : capture.lines()) {
                EXPECT_FALSE(line.startsWith(u"[Collab] pull: "_s) || line.startsWith(u"[Collab] push: "_s)) << line.toStdString();
            }
        }
    }
}

// The permissions in an answer are the full set and replace the device's own. They are compared
// first, so an unchanged set causes neither a write nor a bump, which would make listeners reload
// for nothing.
TEST_F(CollabListExchange, TakesTheAnswersPermissionsOnlyWhenTheyDiffer)
{
    Device device(backend, u"u1"_s);
    device.addList(u"a"_s, u"A"_s, device.nowSeconds() - 600);
    device.addList(u"b"_s, u"B"_s, device.nowSeconds() - 600);
    // Stored with blanks a rewrite would not keep, so that any write shows.
    QCoro::waitFor(device.preferences.setValues(
        { { listIdsKey.toString(), QStringList { u"a"_s, u"b"_s } }, { permissionsKey.toString(), uR"({ "a": "full", "b": "check" })"_s } }));
    QCoro::waitFor(device.collab.load());
    device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC));
    // Read after the load, which bumps the revision itself.
    const int revision = device.collab.revision();

    // The same entries in the other order: the order alone is no difference.
    backend.failNext(u"/v1/collab/pull", answering(Json { { "permissions", { { "b", "check" }, { "a", "full" } } } }));
    device.exchange();
    EXPECT_EQ(device.collab.revision(), revision);
    EXPECT_EQ(device.preferences.string(permissionsKey.toString()), uR"({ "a": "full", "b": "check" })"_s);

    // "a" is missing and "b" has another permission. Both changes come with one answer and count
    // as one bump.
    backend.failNext(u"/v1/collab/pull", answering(Json { { "permissions", { { "b", "read" } } } }));
    device.exchange();
    EXPECT_EQ(device.collab.revision(), revision + 1);
    EXPECT_EQ(device.collab.collabListIds(), QStringList { u"b"_s });
    EXPECT_EQ(device.collab.permissionFor(u"b"_s), u"read"_s);
    EXPECT_FALSE(device.collab.isCollab(u"a"_s));
    EXPECT_EQ(device.preferences.stringList(listIdsKey.toString()), QStringList { u"b"_s });
    // Losing the share does not delete the list. It stays on the device under its name and is no
    // longer exchanged.
    EXPECT_EQ(device.listName(u"a"_s), u"A"_s);
}

// One exchange runs at a time. Calls that come meanwhile do not each start one but wait for a
// single follow-up, which also covers changes the running exchange had already read past. A wish
// for a full pull by any of them holds for the follow-up.
TEST_F(CollabListExchange, CallsDuringAnExchangeShareOneFollowUpThatPullsInFullWhenAnyAsked)
{
    for (const bool anyFull : { false, true }) {
        SCOPED_TRACE(anyFull ? "one asks for a full pull" : "none asks for a full pull");
        FakeBackend backend;
        Device device(backend, u"u1"_s);
        // With a sync cursor stored, a pull without "since" can come from nothing but the request
        // for a full one.
        device.setCursors(u"2026-12-01T10:00:00.000Z"_s, std::nullopt);
        // Keeps the first pull open long enough for the other calls to arrive while it runs.
        backend.failNext(u"/v1/collab/pull", Fault::delay(std::chrono::milliseconds(300)));

        // The task starts running at the call and not when it is waited for, so the next three
        // calls find an exchange under way.
        QCoro::Task<> running = device.collab.syncNow();
        QCoro::Task<> second = device.collab.syncNow();
        // The middle one of the waiting calls asks for the full pull, so the plain call after it
        // must not cancel the wish.
        QCoro::Task<> third = device.collab.syncNow(anyFull);
        QCoro::Task<> fourth = device.collab.syncNow();
        // Awaited in another order than called, since every one of the tasks has to finish.
        QCoro::waitFor(std::move(fourth));
        QCoro::waitFor(std::move(running));
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(third));

        const QList<test::LoggedRequest> pulls = backend.requestsTo("GET", u"/v1/collab/pull");
        // Four calls give two pulls: the first exchange and the one shared follow-up.
        ASSERT_EQ(pulls.size(), 2);
        EXPECT_EQ(pulls[0].query.queryItemValue(u"since"_s, QUrl::FullyDecoded), u"2026-12-01T10:00:00.000Z"_s);
        EXPECT_EQ(pulls[1].status, 200);
        EXPECT_EQ(pulls[1].query.hasQueryItem(u"since"_s), !anyFull);
    }
}

// An answer is cleaned before it is written. Names are trimmed, cut or replaced by a default, and
// items without a usable name or list are left out. So are items for a list that is not shared or
// not here, so an answer cannot write into the user's own lists.
TEST_F(CollabListExchange, WritesOnlyReadableItemsOfSharedListsHere)
{
    Device device(backend, u"u1"_s);
    device.addList(u"own"_s, u"Mine"_s, device.nowSeconds() - 600);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"add"_s));
    // Marked as shared, but neither on the device nor among the lists of the answer, so its item
    // has nowhere to go.
    QCoro::waitFor(device.collab.markCollab(u"missing"_s, u"add"_s));
    device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC));
    // The first 200 characters differ from the rest, so the check shows where the name was cut and
    // that its beginning was kept.
    const QString long250 = QString(200, u'a') + QString(50, u'b');
    const Json answer {
        { "lists",
            Json::array({ Json { { "id", "shared" }, { "name", "" } },
                Json { { "id", "long" }, { "name", QString(150, u'n').toStdString() } },
                Json { { "id", "absent" } } }) },
        { "items",
            Json::array({ Json { { "id", "long" }, { "listId", "shared" }, { "name", long250.toStdString() }, { "sortOrder", 2.9 } },
                Json { { "id", "trimmed" }, { "listId", "shared" }, { "name", "  Milk  " }, { "isChecked", true } },
                Json { { "id", "blank" }, { "listId", "shared" }, { "name", "   " } },
                Json { { "id", "nolist" }, { "name", "Eggs" } },
                Json { { "id", "intoown" }, { "listId", "own" }, { "name", "Bread" } },
                Json { { "id", "intomissing" }, { "listId", "missing" }, { "name", "Jam" } } }) },
        { "serverTime", "S" },
    };
    backend.failNext(u"/v1/collab/pull", answering(answer));
    // Listens for the signal that tells the automatic sync of local edits.
    QSignalSpy announced(&device.sync, &sync::SyncService::localChanges);

    test::DiagnosticCapture capture;
    device.exchange();

    // The server's rows are no local change for the automatic sync to send.
    EXPECT_EQ(announced.count(), 0);

    // An empty name and a missing one both become the default, as a list needs something to show.
    EXPECT_EQ(device.listName(u"shared"_s), u"Shopping List"_s);
    // A list's name is cut at 100 characters, an item's at 200.
    EXPECT_EQ(device.listName(u"long"_s), QString(100, u'n'));
    EXPECT_EQ(device.listName(u"absent"_s), u"Shopping List"_s);
    EXPECT_EQ(device.itemName(u"long"_s), QString(200, u'a'));
    // The fraction is dropped, not rounded: 2.9 gives 2.
    EXPECT_EQ(device.column(u"shopping_list_items"_s, u"long"_s, u"sort_order"_s)->toInteger(), 2);
    EXPECT_EQ(device.itemName(u"trimmed"_s), u"Milk"_s);
    EXPECT_EQ(device.column(u"shopping_list_items"_s, u"trimmed"_s, u"is_checked"_s)->toInteger(), 1);
    // Rows from the server are stamped four seconds before the run. The next push sends what lies
    // after the cursor, this run's start, less three seconds, so these rows fall just under the
    // limit and are not sent back.
    EXPECT_EQ(device.column(u"shopping_list_items"_s, u"trimmed"_s, u"updated_at"_s)->toInteger(), startMillis / 1000 - 4);
    for (const QString &id : { u"blank"_s, u"nolist"_s, u"intoown"_s, u"intomissing"_s }) {
        EXPECT_FALSE(device.itemName(id).has_value()) << id.toStdString();
    }
    // Four items were not written, and the log line counts two of them.
    EXPECT_TRUE(capture.lines().join(u'\n').contains(u"skipped 2 item(s)"_s)) << capture.lines().join(u'\n').toStdString();
}

// The answer carries no creation time: a row new here is created at the exchange's stamp, taken from
// the program's clock, and a row already here keeps its own.
TEST_F(CollabListExchange, RowsNewHereAreCreatedAtTheExchangesStampAndRowsHereKeepTheirCreation)
{
    Device device(backend, u"u1"_s);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"full"_s));
    // Shared but not on the device yet, so the answer creates the list, and "made" can go into it.
    QCoro::waitFor(device.collab.markCollab(u"fresh"_s, u"full"_s));
    const qint64 before = device.nowSeconds() - 600;
    device.addList(u"shared"_s, u"Groceries"_s, before);
    device.addItem(u"kept"_s, u"shared"_s, u"Old"_s, before);
    // The rows here are ten minutes old and fall before this cursor, so the device pushes nothing
    // and the answer is all that changes them.
    device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC));
    const Json answer {
        { "lists", Json::array({ Json { { "id", "shared" }, { "name", "Market" } }, Json { { "id", "fresh" }, { "name", "New" } } }) },
        { "items",
            Json::array({ Json { { "id", "kept" }, { "listId", "shared" }, { "name", "Older" } },
                Json { { "id", "made" }, { "listId", "fresh" }, { "name", "Eggs" } } }) },
        { "serverTime", "S" },
    };
    backend.failNext(u"/v1/collab/pull", answering(answer));

    device.exchange();

    struct Case
    {
        const char *table;
        const char *id;
        qint64 createdAt;
    };
    // The new rows get the same time four seconds before the run that they carry as change time.
    // The old ones keep their creation ten minutes back, though the answer writes to them.
    for (const Case &c : { Case { "shopping_lists", "shared", before },
             Case { "shopping_list_items", "kept", before },
             Case { "shopping_lists", "fresh", startMillis / 1000 - 4 },
             Case { "shopping_list_items", "made", startMillis / 1000 - 4 } }) {
        const std::optional<SqlValue> created = device.column(QString::fromLatin1(c.table), QString::fromLatin1(c.id), u"created_at"_s);
        // Asserted, because the next line dereferences the value.
        ASSERT_TRUE(created.has_value()) << c.id;
        EXPECT_EQ(created->toInteger(), c.createdAt) << c.id;
    }
    // The new name proves that the existing row was really overwritten and its creation time not
    // kept by merely skipping it.
    EXPECT_EQ(device.listName(u"shared"_s), u"Market"_s);
    EXPECT_EQ(device.itemName(u"made"_s), u"Eggs"_s);
}

// An answer is taken whole or not at all. One item with an unreadable id leaves the list in the
// same answer unwritten too, and both cursors stay, so nothing of it is passed over for later.
TEST_F(CollabListExchange, AnAnswerWithANumberForAnItemIdChangesNothing)
{
    backend.addAccount({ .id = u"owner"_s, .email = u"owner@example.org"_s });
    backend.collab().makeFamily(u"owner"_s, { u"u1"_s });
    backend.collab().putList(u"owner"_s, Json { { "id", "shared" }, { "name", "Groceries" } });
    backend.collab().putItem(Json { { "id", "milk" }, { "listId", "shared" }, { "name", "Milk" } });
    // Spoils a single answer, so the second exchange of this test gets a proper one.
    backend.collab().answerNumericItemIdNext();
    Device device(backend, u"u1"_s);
    backend.collab().shareList(u"owner"_s, u"shared"_s, u"u1"_s, u"read"_s);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"read"_s));
    const QDateTime oldPush = QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC);
    device.setCursors(u"old"_s, oldPush);

    test::DiagnosticCapture capture;
    device.exchange(true);

    EXPECT_FALSE(device.listName(u"shared"_s).has_value());
    EXPECT_FALSE(device.itemName(u"milk"_s).has_value());
    EXPECT_EQ(device.preferences.string(syncCursorKey.toString()), u"old"_s);
    EXPECT_EQ(device.preferences.string(pushCursorKey.toString()), sync::isoUtc(oldPush));
    // The failure is reported once for the exchange, not once per row.
    EXPECT_EQ(capture.linesOf(u"Collab").filter(u"[Collab] syncNow: "_s).size(), 1) << capture.lines().join(u'\n').toStdString();

    // The next exchange gets the same rows again, and takes them.
    device.exchange(true);
    EXPECT_EQ(device.itemName(u"milk"_s), u"Milk"_s);
}

// Takes one list through two accounts: the member's tick reaches the owner, and the member's
// rename is refused, undone on the member's device and not tried again.
TEST(CollabListsBetweenTwoAccounts, ACheckMemberTicksButCannotRename)
{
    FakeBackend backend;
    backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    Device alice(backend, u"alice"_s);
    Device bob(backend, u"bob"_s);
    backend.collab().makeFamily(u"alice"_s, { u"bob"_s });
    // Each step's edit is made some seconds after the exchange before it, and its exchange follows.
    const auto later = [](Device &device) {
        // Ten seconds on with a stamp five seconds back puts the edit five seconds after the
        // previous exchange. That is after the push limit, so it is sent, and before the coming
        // run's second, so the server's answer may overwrite it.
        device.clock.advanceMillis(10'000);
        return device.nowSeconds() - 5;
    };

    alice.addList(u"shared"_s, u"Groceries"_s, later(alice));
    QCoro::waitFor(alice.collab.markCollab(u"shared"_s, u"full"_s));
    alice.exchange();
    // The list has to be on the server before it can be shared, so the owner's exchange comes
    // first.
    backend.collab().shareList(u"alice"_s, u"shared"_s, u"bob"_s, u"check"_s);
    QCoro::waitFor(bob.collab.markCollab(u"shared"_s, u"check"_s));
    QCoro::waitFor(bob.collab.syncAfterJoin());
    EXPECT_EQ(bob.listName(u"shared"_s), u"Groceries"_s);
    EXPECT_FALSE(bob.collab.canEdit(u"shared"_s));
    EXPECT_TRUE(bob.collab.canCheck(u"shared"_s));

    alice.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, later(alice));
    alice.exchange();
    // Just the clock is wanted here, as Bob has edited nothing.
    later(bob);
    bob.exchange();
    ASSERT_EQ(bob.itemName(u"milk"_s), u"Milk"_s);

    // The new stamp makes the tick count as a change; without it the row would look as old as it
    // was when it came.
    bob.execute(u"UPDATE shopping_list_items SET is_checked = 1, updated_at = ? WHERE id = 'milk'"_s, { later(bob) });
    bob.exchange();
    later(alice);
    alice.exchange();
    EXPECT_EQ(alice.column(u"shopping_list_items"_s, u"milk"_s, u"is_checked"_s)->toInteger(), 1);

    bob.execute(u"UPDATE shopping_lists SET name = 'Bob''s now', updated_at = ? WHERE id = 'shared'"_s, { later(bob) });
    bob.exchange();
    EXPECT_EQ(backend.collab().list(u"shared"_s)->row["name"], "Groceries");
    // The rename is the one refusal so far, which shows that the earlier tick was accepted.
    EXPECT_EQ(backend.collab().refused().size(), 1);
    // The refused name does not linger on Bob's device: the server's answer has replaced it in the
    // same exchange.
    EXPECT_EQ(bob.listName(u"shared"_s), u"Groceries"_s);
    later(alice);
    alice.exchange();
    EXPECT_EQ(alice.listName(u"shared"_s), u"Groceries"_s);

    // Bob's exchanges go on as before.
    alice.addItem(u"eggs"_s, u"shared"_s, u"Eggs"_s, later(alice));
    alice.exchange();
    later(bob);
    bob.exchange();
    EXPECT_EQ(bob.itemName(u"eggs"_s), u"Eggs"_s);
    // Still one: the rename was overwritten here, so nothing of it is left to send again.
    EXPECT_EQ(backend.collab().refused().size(), 1);
}

// Bob joined on one device; his other device learns of the list from an exchange's permissions. That
// exchange brings the list's items with the list, and its cursor leaves none behind.
TEST(CollabListsBetweenTwoAccounts, AnotherDeviceOfTheMemberTakesTheItemsOfTheListItFirstHearsOf)
{
    FakeBackend backend;
    backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    Device alice(backend, u"alice"_s);
    Device bob(backend, u"bob"_s);
    // The same account as the device above but with its own library and preferences, so nothing on
    // it is marked as shared.
    Device bobsOther(backend, u"bob"_s);
    backend.collab().makeFamily(u"alice"_s, { u"bob"_s });
    alice.addList(u"shared"_s, u"Groceries"_s, alice.nowSeconds() - 5);
    alice.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, alice.nowSeconds() - 5);
    QCoro::waitFor(alice.collab.markCollab(u"shared"_s, u"full"_s));
    alice.exchange();
    backend.collab().shareList(u"alice"_s, u"shared"_s, u"bob"_s, u"full"_s);
    QCoro::waitFor(bob.collab.markCollab(u"shared"_s, u"full"_s));
    QCoro::waitFor(bob.collab.syncAfterJoin());
    ASSERT_EQ(bob.itemName(u"milk"_s), u"Milk"_s);

    // The device names no list itself. Permission, list and items all have to come out of this one
    // exchange.
    bobsOther.exchange();

    EXPECT_EQ(bobsOther.collab.collabListIds(), QStringList { u"shared"_s });
    EXPECT_EQ(bobsOther.listName(u"shared"_s), u"Groceries"_s);
    EXPECT_EQ(bobsOther.itemName(u"milk"_s), u"Milk"_s);
    bobsOther.clock.advanceMillis(10'000);
    // This pull starts from the cursor the first one stored. Had the first exchange missed the
    // item, it would now lie before the cursor and not come again.
    bobsOther.exchange();
    EXPECT_EQ(bobsOther.itemName(u"milk"_s), u"Milk"_s);
}

// Bob's own sync brought the list to his other device from the one that joined, and an item was added
// there before that device knew it took part. Its first exchange names the list: the item it lacks on
// the server goes with the next exchange, while the items the server holds, a removed one too, stay
// as the server has them.
TEST(CollabListsBetweenTwoAccounts, AnItemAddedBeforeTheDeviceKnewItTookPartReachesTheServer)
{
    FakeBackend backend;
    backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    Device alice(backend, u"alice"_s);
    Device bob(backend, u"bob"_s);
    Device bobsOther(backend, u"bob"_s);
    backend.collab().makeFamily(u"alice"_s, { u"bob"_s });
    alice.addList(u"shared"_s, u"Groceries"_s, alice.nowSeconds() - 5);
    alice.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, alice.nowSeconds() - 5);
    QCoro::waitFor(alice.collab.markCollab(u"shared"_s, u"full"_s));
    alice.exchange();
    const Json removedAt = jsonString(sync::isoUtc(QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, Qt::UTC)));
    // Removed on the server a minute before the start, while the other device will hold a live
    // copy with a later stamp.
    backend.collab().putItem(Json { { "id", "bread" }, { "listId", "shared" }, { "name", "Bread" }, { "updatedAt", removedAt }, { "deletedAt", removedAt } });
    backend.collab().shareList(u"alice"_s, u"shared"_s, u"bob"_s, u"full"_s);
    QCoro::waitFor(bob.collab.markCollab(u"shared"_s, u"full"_s));
    QCoro::waitFor(bob.collab.syncAfterJoin());
    // What the own sync left on the other device, newer by its stamps than the server's copies.
    bobsOther.addList(u"shared"_s, u"Groceries"_s, bobsOther.nowSeconds() - 5);
    bobsOther.addItem(u"milk"_s, u"shared"_s, u"Old milk"_s, bobsOther.nowSeconds() - 5);
    bobsOther.addItem(u"bread"_s, u"shared"_s, u"Bread"_s, bobsOther.nowSeconds() - 5);
    bobsOther.addItem(u"eggs"_s, u"shared"_s, u"Eggs"_s, bobsOther.nowSeconds() - 5);

    // Sends no row, as the device knows of no shared list when the run begins. It learns of the
    // list and takes the server's items.
    bobsOther.exchange();
    bobsOther.clock.advanceMillis(10'000);
    // Now the list is known, and what the server lacks is sent.
    bobsOther.exchange();

    ASSERT_TRUE(backend.collab().item(u"eggs"_s));
    EXPECT_EQ(backend.collab().item(u"eggs"_s)->row["name"], "Eggs");
    // The local "Old milk" has the later stamp and would win by time alone. The server's copy
    // still stands, because the device took it over before sending anything.
    EXPECT_EQ(backend.collab().item(u"milk"_s)->row["name"], "Milk");
    EXPECT_TRUE(backend.collab().item(u"bread"_s)->row.contains("deletedAt"));
    EXPECT_EQ(bobsOther.itemName(u"milk"_s), u"Milk"_s);
    // The server's removal wins in the same way: the live copy is deleted here and not brought
    // back there.
    EXPECT_EQ(bobsOther.itemName(u"bread"_s), std::nullopt);
    alice.clock.advanceMillis(10'000);
    alice.exchange();
    EXPECT_EQ(alice.itemName(u"eggs"_s), u"Eggs"_s);
}

// After the clock was set back, the rows stamped before it look changed during the exchange, yet they
// are the very copies it sent: the server's answer to them is taken. A "check" member's added item
// and rename are refused, and the device ends with the server's list.
TEST(CollabListsBetweenTwoAccounts, AfterTheClockWentBackTheAnswerToTheRowsSentIsTaken)
{
    FakeBackend backend;
    backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    backend.addAccount({ .id = u"owner"_s, .email = u"owner@example.org"_s });
    backend.collab().makeFamily(u"owner"_s, { u"u1"_s });
    backend.collab().putList(u"owner"_s, Json { { "id", "shared" }, { "name", "Theirs" }, { "color", nullptr } });
    backend.collab().putItem(Json { { "id", "milk" }, { "listId", "shared" }, { "name", "Milk" } });
    Device device(backend, u"u1"_s);
    backend.collab().shareList(u"owner"_s, u"shared"_s, u"u1"_s, u"check"_s);
    QCoro::waitFor(device.collab.markCollab(u"shared"_s, u"check"_s));
    // Brings the list and "milk" to the device under the right clock before the stamps are made to
    // jump ahead.
    QCoro::waitFor(device.collab.syncAfterJoin());
    // Edited an hour ahead of where the clock now stands, the last exchange's start further still.
    const qint64 ahead = device.nowSeconds() + 3600;
    device.execute(u"UPDATE shopping_lists SET name = 'Mine', updated_at = ? WHERE id = 'shared'"_s, { ahead });
    device.addItem(u"tampered"_s, u"shared"_s, u"Not allowed"_s, ahead);
    // Two hours ahead of the clock and an hour ahead of the edits. A cursor beyond the clock is
    // not believed, so all rows are sent, although the edits lie before it.
    device.setCursors(std::nullopt, QDateTime::fromMSecsSinceEpoch(startMillis + 7'200'000, Qt::UTC));

    device.exchange();

    EXPECT_EQ(device.listName(u"shared"_s), u"Theirs"_s);
    // The server refused the item, so it goes from the device as well. Left there, it would show
    // on this device alone.
    EXPECT_EQ(device.itemName(u"tampered"_s), std::nullopt);
    EXPECT_EQ(device.itemName(u"milk"_s), u"Milk"_s);
    EXPECT_FALSE(backend.collab().item(u"tampered"_s));
}

// Another device of the owner holds the list from the account's own sync and changes it before any
// exchange has told it the list is shared. The exchange that first hears of the list began after those
// changes, so its start taken as the push cursor would keep them from the list's server for good: the
// next exchange sends them, and only then does the cursor move on.
TEST(CollabListsBetweenTwoAccounts, ChangesMadeBeforeADeviceHeardTheListIsSharedReachTheServer)
{
    FakeBackend backend;
    backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    Device alice(backend, u"alice"_s);
    Device alicesOther(backend, u"alice"_s);
    alice.addList(u"shared"_s, u"Groceries"_s, alice.nowSeconds() - 60);
    alice.addItem(u"milk"_s, u"shared"_s, u"Milk"_s, alice.nowSeconds() - 60);
    QCoro::waitFor(alice.collab.markCollab(u"shared"_s, u"full"_s));
    alice.exchange();

    // Ten seconds after the first device's exchange, so that the edits below come later than the
    // server's copies.
    alicesOther.clock.advanceMillis(10'000);
    alicesOther.addList(u"shared"_s, u"Groceries"_s, alicesOther.nowSeconds() - 60);
    alicesOther.addItem(u"eggs"_s, u"shared"_s, u"Eggs"_s, alicesOther.nowSeconds() - 1);
    // The item was removed on this device, which has no row for it: the journal entry is the one
    // trace and must survive until it is sent.
    QCoro::waitFor(
        alicesOther.database.run([](Executor &executor) { SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"milk"_s, u"shared"_s); }));
    // The exchange below starts 20 seconds in. "eggs" is stamped at 9 and the removal at 10
    // seconds, both before 20 - 3 = 17, so a cursor stored at that start would leave them out of
    // later pushes.
    alicesOther.clock.advanceMillis(10'000);

    alicesOther.exchange();
    ASSERT_EQ(alicesOther.collab.collabListIds(), QStringList { u"shared"_s });
    // No removal counts as sent, since this exchange has not pushed for the list. Otherwise the
    // own sync would drop the journal entry for "milk" too early.
    EXPECT_FALSE(alicesOther.collab.deletionsSentUntil());
    alicesOther.clock.advanceMillis(10'000);
    alicesOther.exchange();

    ASSERT_TRUE(backend.collab().item(u"eggs"_s));
    EXPECT_EQ(backend.collab().item(u"eggs"_s)->row["name"], "Eggs");
    ASSERT_TRUE(backend.collab().item(u"milk"_s));
    // A missing deletion time reads as null here, so the check fails for a live item as well as
    // for an explicit null.
    EXPECT_FALSE(backend.collab().item(u"milk"_s)->row.value("deletedAt", Json()).is_null());
    // After a push for the list the cursor is stored, and with it the time up to which removals
    // count as sent.
    EXPECT_TRUE(alicesOther.collab.deletionsSentUntil());
    // From here on the cursor holds again: nothing that went goes twice.
    alicesOther.clock.advanceMillis(10'000);
    alicesOther.exchange();
    // One push is from the first device and one from the second exchange of the other. Its first
    // exchange knew no list to push, and the third had nothing new.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/collab/push").size(), 2);
}

} // namespace
} // namespace bw::collab
