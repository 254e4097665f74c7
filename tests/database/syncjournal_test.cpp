/*
 * Puts the sync journal through its cycle on real databases whose clock is moved by hand: a
 * deletion or a touched row is recorded, read back through pendingDeletions or touched, then
 * dropped by acknowledge, untouch, clear or a later open. Stamps come from that clock, so the
 * order of clock moves and journal calls decides what a test expects. Later tests write through
 * the tables and data access objects and look at the stamps and touched rows that follow from
 * those writes. The last one sends two jobs to an AppDatabase to show that the remote scope
 * belongs to a job.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/schema.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The LL suffix makes the product 64 bits wide, and the ages built from it need that: 181 *
// dayMillis is 15,638,400,000, far past the 32-bit limit of about 2.1 billion.
constexpr qint64 dayMillis = 24LL * 60 * 60 * 1000;

QDateTime atMillis(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

// The tombstones as "entity/id", sorted, since the journal imposes no order.
QStringList tombstoneKeys(Executor &executor)
{
    QStringList keys;
    for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
        keys.append(entry.entity % u'/' % entry.entityId);
    }
    // Plain code unit order, so an expected list has to be written the same way:
    // "shoppingListItems/item" comes before "shoppingLists/x", since 'I' sorts before 's'.
    keys.sort();
    return keys;
}

// The clock and the executor belong to the same PreparedDatabase, so moving the clock changes the
// stamp of the next journal call. googletest builds a new fixture for each test, so no journal
// rows carry over.
class SyncJournalTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    FakeClock &clock()
    {
        return m_database.clock();
    }

    PreparedDatabase m_database;
};

TEST_F(SyncJournalTest, OneCallGivesAllItsIdsTheSameTimeAndTheirParents)
{
    // The last argument maps an id to its parent. It names b alone, so a and c must come out with
    // no parent rather than with that of their neighbour.
    SyncJournal::recordDeletions(executor(), JournalEntity::shoppingListItems, { u"a"_s, u"b"_s, u"c"_s }, { { u"b"_s, u"list_default"_s } });

    QList<JournalEntry> entries = SyncJournal::pendingDeletions(executor());
    std::sort(entries.begin(), entries.end(), [](const JournalEntry &left, const JournalEntry &right) { return left.entityId < right.entityId; });
    const QDateTime now = atMillis(testNowMillis);
    EXPECT_EQ(entries,
        QList<JournalEntry>({
            { u"shoppingListItems"_s, u"a"_s, now, std::nullopt },
            { u"shoppingListItems"_s, u"b"_s, now, u"list_default"_s },
            { u"shoppingListItems"_s, u"c"_s, now, std::nullopt },
        }));
    // QDateTime equality compares the instant and ignores the time spec, so the list comparison
    // above would pass with UTC times as well.
    EXPECT_EQ(entries.first().deletedAt.timeSpec(), Qt::LocalTime);
}

TEST_F(SyncJournalTest, ASecondDeletionOfTheSameRowReplacesTheTombstoneAndEndsItsTouchedRow)
{
    // Touched first, so that the deletion has a touched row to end; without this line the last
    // expectation would hold for any implementation.
    SyncJournal::touch(executor(), JournalEntity::tags, u"t"_s);
    SyncJournal::recordDeletion(executor(), JournalEntity::tags, u"t"_s);
    // The gap tells a replaced tombstone from a kept one: the first deletion is stamped
    // testNowMillis, the second 5000 more.
    clock().advanceMillis(5000);

    SyncJournal::recordDeletion(executor(), JournalEntity::tags, u"t"_s);

    const QList<JournalEntry> entries = SyncJournal::pendingDeletions(executor());
    // Fatal on a mismatch, since first() on an empty list is not allowed.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().deletedAt, atMillis(testNowMillis + 5000));
    EXPECT_TRUE(SyncJournal::touched(executor(), JournalEntity::tags).isEmpty());
}

TEST_F(SyncJournalTest, TouchedRowsGiveTheTimeOfTheirLastChange)
{
    SyncJournal::touch(executor(), JournalEntity::tags, u"t"_s);
    clock().advanceMillis(250);
    SyncJournal::touch(executor(), JournalEntity::tags, u"t"_s);
    // A row of another entity at the same moment, which must stay out of the answer for tags.
    SyncJournal::touch(executor(), JournalEntity::customCourses, u"c"_s);

    const QHash<QString, QDateTime> expected { { u"t"_s, atMillis(testNowMillis + 250) } };
    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::tags), expected);
}

TEST_F(SyncJournalTest, UntouchForgetsOnlyTagSetsNotTouchedAfterItsLimit)
{
    SyncJournal::touch(executor(), JournalEntity::recipeTags, u"early"_s);
    SyncJournal::touch(executor(), JournalEntity::recipeTags, u"late"_s);
    // The limit equals the stamp of early, which makes it inclusive: early, at testNowMillis,
    // goes. Touched again one millisecond later, late lies past the limit and stays.
    const QDateTime upTo = atMillis(testNowMillis);
    clock().advanceMillis(1);
    SyncJournal::touch(executor(), JournalEntity::recipeTags, u"late"_s);

    // No entity is passed: the call works on recipeTags rows, and the ids are those of recipes.
    SyncJournal::untouch(executor(), { u"early"_s, u"late"_s }, upTo);

    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::recipeTags).keys(), QStringList({ u"late"_s }));
    SyncJournal::untouch(executor(), { u"late"_s });
    EXPECT_TRUE(SyncJournal::touched(executor(), JournalEntity::recipeTags).isEmpty()) << "without a limit it is now";
}

// The arguments of one acknowledge call and the tombstones it must leave. The test body sends at a
// cutoff of 500 in each case.
struct AcknowledgeCase
{
    const char *label;
    QSet<QString> keptLists;
    // Milliseconds since the epoch, weighed against the deletion time of an item on a kept list.
    // onDefault is deleted at 200, so a value of 250 lets it go and 150 keeps it.
    std::optional<qint64> keepAfter;
    // Sorted as tombstoneKeys sorts, or the comparison fails on order alone.
    QStringList remaining;
};

// googletest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const AcknowledgeCase &given, std::ostream *out)
{
    *out << given.label;
}

class AcknowledgeTest : public testing::TestWithParam<AcknowledgeCase>
{
};

// cookbooks/old, deleted at 100, is missing from each result because it was sent and has no list
// to keep it. tags/late, deleted at 900, is in each because it came after the cutoff. What varies
// is the fate of the two list items.
const AcknowledgeCase acknowledgeCases[] = {
    { "no kept lists", {}, std::nullopt, { u"tags/late"_s } },
    { "kept list without keep-after", { u"list_default"_s }, std::nullopt, { u"shoppingListItems/onDefault"_s, u"tags/late"_s } },
    { "kept list, item older than keep-after", { u"list_default"_s }, 250, { u"tags/late"_s } },
    { "kept list, item newer than keep-after", { u"list_default"_s }, 150, { u"shoppingListItems/onDefault"_s, u"tags/late"_s } },
    { "two kept lists",
        { u"list_default"_s, u"groceries"_s },
        std::nullopt,
        { u"shoppingListItems/onDefault"_s, u"shoppingListItems/onGroceries"_s, u"tags/late"_s } },
};

TEST_P(AcknowledgeTest, DropsWhatWasSentAndKeepsItemsOfKeptLists)
{
    const AcknowledgeCase &given = GetParam();
    // The fixture class is empty, so the database is a local of the test and is new for each case.
    PreparedDatabase database;
    Executor &executor = database.executor();
    const auto deleteAt = [&](qint64 millis, QStringView entity, const QString &id, const std::optional<QString> &parent = std::nullopt) {
        // recordDeletion takes no time of its own but reads the clock, so the clock is set to the
        // wanted moment first.
        database.clock().setMillis(millis);
        SyncJournal::recordDeletion(executor, entity, id, parent);
    };
    deleteAt(100, JournalEntity::cookbooks, u"old"_s);
    deleteAt(200, JournalEntity::shoppingListItems, u"onDefault"_s, u"list_default"_s);
    deleteAt(300, JournalEntity::shoppingListItems, u"onGroceries"_s, u"groceries"_s);
    deleteAt(900, JournalEntity::tags, u"late"_s);
    // Back from 900 to a time before the cutoff. Touched at 900, the course would outlast the
    // acknowledgement just as tags/late does.
    database.clock().setMillis(150);
    SyncJournal::touch(executor, JournalEntity::customCourses, u"course"_s);
    SyncJournal::touch(executor, JournalEntity::recipeTags, u"recipe"_s);

    // The optional is rebuilt by hand because the case holds a number and the call takes a
    // QDateTime; an absent keepAfter has to stay absent and not become time zero.
    SyncJournal::acknowledge(executor, atMillis(500), given.keptLists, given.keepAfter ? std::optional(atMillis(*given.keepAfter)) : std::nullopt);

    EXPECT_EQ(tombstoneKeys(executor), given.remaining);
    EXPECT_EQ(SyncJournal::touched(executor, JournalEntity::customCourses).size(), 0);
    EXPECT_EQ(SyncJournal::touched(executor, JournalEntity::recipeTags).size(), 1) << "only untouch removes a recipe's tag set";
}

INSTANTIATE_TEST_SUITE_P(Cases, AcknowledgeTest, testing::ValuesIn(acknowledgeCases), [](const testing::TestParamInfo<AcknowledgeCase> &info) {
    std::string name = info.param.label;
    // googletest accepts letters, digits and underscores in a test name, and names must differ.
    // "kept list, item older than keep-after" becomes kept_list__item_older_than_keep_after.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == ',' || c == '-'; }, '_');
    return name;
});

// An edit made while an exchange runs, on a clock that has not moved since the run began, carries the
// run start as its stamp; the push did not read it, so acknowledging the run must not drop it, while
// the marks of that millisecond the push did read go.
TEST_F(SyncJournalTest, AcknowledgeDropsMarksAtTheCutoffOnlyAsTheSendReadThem)
{
    // One millisecond before the cutoff, to set these two rows apart from those that share the
    // cutoff's own stamp.
    clock().setMillis(499);
    SyncJournal::recordDeletion(executor(), JournalEntity::mealPlans, u"before"_s);
    SyncJournal::touch(executor(), JournalEntity::shoppingCategories, u"before"_s);
    clock().setMillis(500);
    SyncJournal::recordDeletion(executor(), JournalEntity::mealPlans, u"sent"_s);
    SyncJournal::touch(executor(), JournalEntity::shoppingCategories, u"sent"_s);
    // The snapshot has to be taken between the two edits at 500. It then holds before and sent but
    // not duringRun, although duringRun gets the same stamp as sent.
    const SyncJournal::SentMarks sent { SyncJournal::pendingDeletions(executor()),
        { { JournalEntity::shoppingCategories.toString(), SyncJournal::touched(executor(), JournalEntity::shoppingCategories) } } };
    SyncJournal::recordDeletion(executor(), JournalEntity::mealPlans, u"duringRun"_s);
    SyncJournal::touch(executor(), JournalEntity::shoppingCategories, u"duringRun"_s);

    // With the cutoff at 500, time alone cannot separate sent from duringRun; what the snapshot
    // holds decides.
    SyncJournal::acknowledge(executor(), atMillis(500), {}, std::nullopt, sent);

    EXPECT_EQ(tombstoneKeys(executor()), QStringList({ u"mealPlans/duringRun"_s }));
    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::shoppingCategories).keys(), QStringList({ u"duringRun"_s }));
}

TEST_F(SyncJournalTest, RekeyMovesTheTombstoneAndTouchedRowButNotTheParentsOfItems)
{
    SyncJournal::recordDeletion(executor(), JournalEntity::shoppingLists, u"list_default"_s);
    SyncJournal::touch(executor(), JournalEntity::shoppingLists, u"list_default"_s);
    // The new id already has a tombstone, so the move runs into an occupied key. The result must
    // be one tombstone for the list, not a failure or two rows.
    SyncJournal::recordDeletion(executor(), JournalEntity::shoppingLists, u"list_default~account"_s);
    SyncJournal::recordDeletion(executor(), JournalEntity::shoppingListItems, u"item"_s, u"list_default"_s);

    SyncJournal::rekey(executor(), JournalEntity::shoppingLists, u"list_default"_s, u"list_default~account"_s);

    EXPECT_EQ(tombstoneKeys(executor()), QStringList({ u"shoppingListItems/item"_s, u"shoppingLists/list_default~account"_s }));
    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::shoppingLists).keys(), QStringList({ u"list_default~account"_s }));
    // Kept in a variable because the begin and end iterators below must come from the same list.
    const auto item = SyncJournal::pendingDeletions(executor());
    const auto found = std::find_if(item.begin(), item.end(), [](const JournalEntry &entry) { return entry.entityId == u"item"_s; });
    ASSERT_NE(found, item.end());
    // The item still names the old list id: rekey moves the keys of the given entity and leaves
    // parent ids as they were recorded.
    EXPECT_EQ(found->parentId, u"list_default"_s);
}

TEST_F(SyncJournalTest, ClearEmptiesBothTables)
{
    SyncJournal::recordDeletion(executor(), JournalEntity::tags, u"a"_s);
    // Another id than the deleted one, since a deletion and a touched row of the same id affect
    // each other.
    SyncJournal::touch(executor(), JournalEntity::tags, u"b"_s);

    SyncJournal::clear(executor());

    EXPECT_TRUE(SyncJournal::pendingDeletions(executor()).isEmpty());
    EXPECT_TRUE(SyncJournal::touched(executor(), JournalEntity::tags).isEmpty());
}

TEST_F(SyncJournalTest, AnOlderLibrarysTombstonesMoveIntoTheKeyedTableOnce)
{
    // Puts the older layout in place of the current one: the same columns and key, but an ordinary
    // table with row ids.
    executor().execute(u"DROP TABLE sync_tombstones"_s);
    executor().execute(u"CREATE TABLE sync_tombstones (entity TEXT NOT NULL, entity_id TEXT NOT NULL, deleted_at INTEGER NOT NULL, "
                       "parent_id TEXT, PRIMARY KEY (entity, entity_id))"_s);
    // One row without a parent and one with, so that the move is tested on both a NULL and a text
    // value.
    executor().execute(u"INSERT INTO sync_tombstones VALUES ('recipes', 'r1', ?, NULL), ('shoppingListItems', 'i1', ?, 'list_default')"_s,
        { testNowMillis - 1000, testNowMillis });
    const QList<JournalEntry> before = SyncJournal::pendingDeletions(executor());
    // sqlite_master keeps the text of the CREATE TABLE statement, which shows the layout that is
    // in force.
    const auto tableSql = [this] { return executor().selectFirst(u"SELECT sql FROM sqlite_master WHERE name = 'sync_tombstones'"_s)->value(u"sql").toText(); };

    // The second round meets a table that is already converted and must leave its layout and both
    // rows alone.
    for (int open = 0; open < 2; ++open) {
        SyncJournal::ensureTables(executor());
        EXPECT_TRUE(tableSql().contains(u"WITHOUT ROWID"_s)) << open;
        EXPECT_EQ(SyncJournal::pendingDeletions(executor()).size(), 2) << open;
    }
    QList<JournalEntry> after = SyncJournal::pendingDeletions(executor());
    const auto byId = [](const JournalEntry &left, const JournalEntry &right) { return left.entityId < right.entityId; };
    // The two layouts may return their rows in different orders, so both lists are sorted by id
    // before they are compared.
    QList<JournalEntry> expected = before;
    std::sort(expected.begin(), expected.end(), byId);
    std::sort(after.begin(), after.end(), byId);
    EXPECT_EQ(after, expected);
    // The pattern also catches a helper table whose name begins the same way; one left over from
    // the move would make the count two.
    EXPECT_EQ(executor().select(u"SELECT name FROM sqlite_master WHERE name LIKE 'sync_tombstones%'"_s).size(), 1);
}

TEST_F(SyncJournalTest, NothingIsJournaledInsideTheRemoteApplyScopeOfTheJob)
{
    SyncJournal::applyingRemote(executor(), [](Executor &remote) {
        SyncJournal::recordDeletion(remote, JournalEntity::tags, u"fromServer"_s);
        SyncJournal::touch(remote, JournalEntity::tags, u"fromServer"_s);
    });
    // Runs after the scope has ended, on the same executor, and must be recorded again. The test
    // would miss a scope that never closes without this call.
    SyncJournal::recordDeletion(executor(), JournalEntity::tags, u"local"_s);

    EXPECT_EQ(tombstoneKeys(executor()), QStringList({ u"tags/local"_s }));
    EXPECT_TRUE(SyncJournal::touched(executor(), JournalEntity::tags).isEmpty());
    EXPECT_FALSE(executor().applyingRemote());
}

// The clock set back an hour after a send, and put right again before the next: a change made
// meanwhile, stamped by the clock as it read, would lie before the send's mark, and the next send,
// which looks for changes after it, would never find it.
TEST_F(SyncJournalTest, AChangeMadeOnAClockSetBackSinceTheLastSendIsStampedJustAfterItsMark)
{
    const qint64 sent = testNowMillis + 500;
    SyncJournal::markSent(executor(), SentMark::ownRows, atMillis(sent));
    // This mark is a day older, so the mark for own rows is the one that governs the first round,
    // for the shopping list item too.
    SyncJournal::markSent(executor(), SentMark::sharedLists, atMillis(sent - dayMillis));
    clock().setMillis(sent - 3600'000);
    const QDateTime now = clock().nowLocal();
    // Differs from the time on the clock, which is how a write with this stamp is told from a
    // change made now.
    const QDateTime restored = atMillis(sent - dayMillis);
    // Reads the raw column, in whole seconds, without the conversion that the table classes apply.
    const auto stampOf = [this](const QString &table, const QString &id) {
        return executor().selectFirst(u"SELECT updated_at FROM "_s % table % u" WHERE id = ?"_s, { id })->value(u"updated_at").toInteger();
    };

    MealPlansTable::insert(executor(), { .id = u"planned"_s, .date = now, .updatedAt = now });
    RecipesTable::insert(executor(), { .id = u"made"_s, .cookbookId = u"starter"_s, .title = u"Made"_s, .updatedAt = now });
    // A second write to the same row, to send an update through the same stamping as the insert.
    RecipesTable::update(executor(), { .title = u"Renamed"_s, .updatedAt = now }, u"id = ?"_s, { u"made"_s });
    ShoppingListItemsTable::insert(executor(), { .id = u"item"_s, .listId = u"list_default"_s, .name = u"Milk"_s, .updatedAt = now });
    // The stamp is moved to one millisecond after the mark, but the column holds whole seconds, so
    // what can be read back is the second of the mark itself.
    EXPECT_EQ(stampOf(u"meal_plans"_s, u"planned"_s), sent / 1000);
    EXPECT_EQ(stampOf(u"recipes"_s, u"made"_s), sent / 1000);
    EXPECT_EQ(stampOf(u"shopping_list_items"_s, u"item"_s), sent / 1000);

    // A stamp carried from elsewhere (a backup, another device) is not the present one and stays;
    // so does one the sync writes from the server.
    RecipesTable::insert(executor(), { .id = u"restored"_s, .cookbookId = u"starter"_s, .title = u"Restored"_s, .updatedAt = restored });
    // The stamp equals the clock's time and would be moved outside this scope; the scope is what
    // keeps it.
    SyncJournal::applyingRemote(executor(),
        [&](Executor &remote) { RecipesTable::insert(remote, { .id = u"pulled"_s, .cookbookId = u"starter"_s, .title = u"Pulled"_s, .updatedAt = now }); });
    EXPECT_EQ(stampOf(u"recipes"_s, u"restored"_s), restored.toSecsSinceEpoch());
    EXPECT_EQ(stampOf(u"recipes"_s, u"pulled"_s), now.toSecsSinceEpoch());

    SyncJournal::recordDeletion(executor(), JournalEntity::mealPlans, u"planned"_s);
    // Tombstones keep milliseconds, so here the exact stamp shows: one past the mark.
    EXPECT_EQ(SyncJournal::pendingDeletions(executor()).value(0).deletedAt.toMSecsSinceEpoch(), sent + 1);

    // The list exchange sends only the lists and their items: its later mark moves their stamps, not
    // those of other rows.
    SyncJournal::markSent(executor(), SentMark::sharedLists, atMillis(sent + 7000));
    ShoppingListItemsTable::update(executor(), { .isChecked = true, .updatedAt = now }, u"id = ?"_s, { u"item"_s });
    MealPlansTable::update(executor(), { .name = u"Lunch"_s, .updatedAt = now }, u"id = ?"_s, { u"planned"_s });
    EXPECT_EQ(stampOf(u"shopping_list_items"_s, u"item"_s), (sent + 7000) / 1000);
    EXPECT_EQ(stampOf(u"meal_plans"_s, u"planned"_s), sent / 1000);

    // With the clock past the marks again, changes carry its time; a cleared journal keeps no mark.
    clock().setMillis(sent + 60'000);
    // The clock is read again because now still holds the set-back time, which would count as a
    // stamp from elsewhere and be stored as it is.
    RecipesTable::update(executor(), { .title = u"Later"_s, .updatedAt = clock().nowLocal() }, u"id = ?"_s, { u"made"_s });
    EXPECT_EQ(stampOf(u"recipes"_s, u"made"_s), (sent + 60'000) / 1000);
    SyncJournal::clear(executor());
    EXPECT_FALSE(SyncJournal::sentMark(executor(), SentMark::ownRows));
    // With no mark left there is no lower bound for a stamp either, so both calls return an empty
    // optional.
    EXPECT_FALSE(SyncJournal::stampFloor(executor(), JournalEntity::recipes));
}

struct CreatedRow
{
    const char *name;
    // A view that owns nothing; the cases fill it from the JournalEntity constants, which outlive
    // the test.
    QStringView entity;
    // The id is a parameter so that one function can make both the local row and the one from the
    // server.
    std::function<void(Executor &, const QString &id)> create;
};

class CreatedRowTest : public testing::TestWithParam<CreatedRow>
{
protected:
    PreparedDatabase m_database;
};

// The tables without an update time are sent by creation time or by the journal; a clock set back
// since the last sync puts a new row's creation time before it, so the journal must hold the row.
TEST_P(CreatedRowTest, IsJournalledAsTouchedUnlessTheSyncWritesIt)
{
    Executor &executor = m_database.executor();
    const QDateTime now = m_database.clock().nowLocal();

    GetParam().create(executor, u"mine"_s);
    // GetParam is static in googletest, so the lambda can call it without capturing the test
    // object.
    SyncJournal::applyingRemote(executor, [](Executor &remote) { GetParam().create(remote, u"theirs"_s); });

    const QHash<QString, QDateTime> touched = SyncJournal::touched(executor, GetParam().entity);
    EXPECT_EQ(touched.keys(), QStringList { u"mine"_s });
    // The mark carries the clock's time, not the row's creation time, which a few of these tables
    // fill from SQLite instead.
    EXPECT_EQ(touched.value(u"mine"_s), now);
}

// The names are already valid in a test name, so they are passed on as they are.
INSTANTIATE_TEST_SUITE_P(Tables,
    CreatedRowTest,
    testing::Values(
        CreatedRow { "tag", JournalEntity::tags, [](Executor &executor, const QString &id) { TagsDao(executor).insertTag({ .id = id, .name = id }); } },
        CreatedRow { "custom_category",
            JournalEntity::customCategories,
            [](Executor &executor, const QString &id) {
                CustomTaxonomyDao(executor).insertCustomCategory({ .id = id, .cookbookId = u"starter"_s, .name = id, .emoji = u"x"_s });
            } },
        CreatedRow { "custom_course",
            JournalEntity::customCourses,
            [](Executor &executor, const QString &id) {
                CustomTaxonomyDao(executor).insertCustomCourse({ .id = id, .cookbookId = u"starter"_s, .name = id, .emoji = u"x"_s });
            } },
        CreatedRow { "shopping_category",
            JournalEntity::shoppingCategories,
            [](Executor &executor, const QString &id) { ShoppingDao(executor).insertShoppingCategory({ .id = id, .name = id }); } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JournalPruneTest, AnOpenDropsTombstonesOlderThan180Days)
{
    TestFolders folders;
    // A file on disk, since the journal has to outlast the first connection to be pruned by the
    // second.
    const QString path = QDir(folders.folders().documents).filePath(u"brindlewick.sqlite"_s);
    FakeClock clock(testNowMillis);
    {
        const auto connection = openDatabase(path, clock);
        JobContext context;
        Executor executor(*connection, clock, context);
        // One day on either side of the limit of 180.
        for (const auto &[id, age] : { std::pair(u"old"_s, 181 * dayMillis), std::pair(u"recent"_s, 179 * dayMillis) }) {
            clock.setMillis(testNowMillis - age);
            SyncJournal::recordDeletion(executor, JournalEntity::mealPlans, id);
        }
    }
    // The age is measured on this clock. Left where the loop ended, 179 days back, it would make
    // the old tombstone look two days old and keep it.
    clock.setMillis(testNowMillis);

    const auto connection = openDatabase(path, clock);
    JobContext context;
    Executor executor(*connection, clock, context);

    EXPECT_EQ(tombstoneKeys(executor), QStringList({ u"mealPlans/recent"_s }));
}

// Removes a tag as a data access object does: the row, then its tombstone.
void deleteTag(Executor &executor, const QString &id)
{
    executor.execute(u"DELETE FROM tags WHERE id = ?"_s, { id });
    SyncJournal::recordDeletion(executor, JournalEntity::tags, id);
}

TEST(RemoteApplyJobTest, ADeletionOfAnotherJobIsJournaledWhileTheSyncApplies)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);

    // Both jobs are sent before either has run.
    auto fromServer = SyncJournal::applyingRemote(database, [](Executor &executor) { deleteTag(executor, u"tag_vegan"_s); });
    // Sent while the remote job is still pending. If the scope were a state of the whole database
    // and not of the job, this deletion would go unrecorded.
    auto byUser = database.run([](Executor &executor) { deleteTag(executor, u"tag_keto"_s); });
    // Runs an event loop until the task has finished, which lets a plain test wait for a
    // coroutine.
    QCoro::waitFor(fromServer);
    QCoro::waitFor(byUser);

    // The executor belongs to a job, so the state is read inside one and handed out as plain
    // values.
    const auto state = QCoro::waitFor(database.run([](Executor &executor) {
        return std::pair(tombstoneKeys(executor), executor.select(u"SELECT id FROM tags WHERE id IN ('tag_vegan', 'tag_keto')"_s).size());
    }));
    EXPECT_EQ(state.first, QStringList({ u"tags/tag_keto"_s }));
    // Shows that the remote job did its work, so its missing tombstone is not just a job that
    // never ran.
    EXPECT_EQ(state.second, 0) << "both rows are gone";
}

} // namespace
} // namespace bw::test
