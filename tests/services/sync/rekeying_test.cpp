#include "app/services/sync/rekeying.h"

#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/services/family/familyservice.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/sync/coverdownload.h"
#include "app/services/sync/serverdataapply.h"
#include "app/services/sync/syncservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

using test::FakeBackend;

// "abc"'s account suffix.
const QString abcTail = u"~ba7816bf8f"_s;

// Whether a device writes the pages it pulls, or leaves them to the re-keying alone.
enum class Pages {
    Ignored,
    Applied,
};

// One device of an account against the fake backend: its own library file, preferences and clock, the
// sync service with the re-keying and the cover download as its steps (and the page apply when asked).
class Device
{
public:
    Device(FakeBackend &backend, const QString &userId, Pages pages = Pages::Ignored)
        : client(backend.client())
        , database(folders.path(u"library.sqlite"_s), clock)
        , auth(*client, backend.baseUrl())
        , service(SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = {},
              .collaboration = collaboration,
              .steps = {},
              .pantry = nullptr,
              .exchange = nullptr,
              .exchangeRequestTimeout = std::nullopt,
          })
        , rekeying({ .service = service, .database = [this] { return &database; }, .requests = auth.service(), .collaboration = collaboration, .clock = clock })
        , images(test::imageServiceDependencies(clock, folders.folders(), *client, auth.service(), encoder))
        , covers({ .service = service, .database = [this] { return &database; }, .images = images })
        , applier({ .database = database, .clock = clock, .holdRemoteAction = [this] { return service.holdRemoteAction(); } })
    {
        // The first job opens and seeds the library; the device's time starts after it.
        QCoro::waitFor(database.run([](Executor &) {}));
        clock.setMillis(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000 + 10'000);
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
        }
        auth.signIn(userId, backend.issueToken(userId));
        service.setDatabase(database);
        if (pages == Pages::Applied) {
            service.setSteps({ .pages = &applier, .deletions = &applier, .rekeying = &rekeying, .covers = &covers });
        } else {
            service.setSteps({ .rekeying = &rekeying, .covers = &covers });
        }
        QObject::connect(&service, &SyncService::rekeys, &service, [this](const SyncRekey &rekey) { events.append(rekey); });
    }

    void sql(const QString &statement, const SqlValues &values = {})
    {
        QCoro::waitFor(database.run([statement, values](Executor &executor) { executor.execute(statement, values); }));
    }
    // Each row of the query as its values joined by " | ".
    QStringList rows(const QString &query, const SqlValues &values = {})
    {
        return QCoro::waitFor(database.run([query, values](Executor &executor) {
            QStringList lines;
            for (const ResultRow &row : executor.select(query, values)) {
                QStringList cells;
                for (const SqlValue &value : row.values()) {
                    cells.append(value.isNull() ? u"null"_s : value.type() == SqlValue::Type::Text ? value.toText() : value.toDisplayString());
                }
                lines.append(cells.join(u" | "_s));
            }
            return lines;
        }));
    }
    // Every synchronised table and the journal, for comparing a library before and after.
    QStringList dump()
    {
        QStringList lines;
        for (const QString &table : { u"cookbooks"_s,
                 u"recipes"_s,
                 u"ingredients"_s,
                 u"steps"_s,
                 u"recipe_tags"_s,
                 u"recipe_links"_s,
                 u"custom_categories"_s,
                 u"custom_courses"_s,
                 u"tags"_s,
                 u"meal_plans"_s,
                 u"shopping_lists"_s,
                 u"shopping_list_items"_s,
                 u"sync_tombstones"_s,
                 u"sync_touched"_s }) {
            for (const QString &row : rows(u"SELECT * FROM "_s + table + u" ORDER BY 1, 2"_s)) {
                lines.append(table + u": "_s + row);
            }
        }
        return lines;
    }
    QHash<QString, QDateTime> touched(QStringView entity)
    {
        return QCoro::waitFor(database.run([entity = entity.toString()](Executor &executor) { return SyncJournal::touched(executor, entity); }));
    }
    QList<JournalEntry> tombstones()
    {
        return QCoro::waitFor(database.run([](Executor &executor) { return SyncJournal::pendingDeletions(executor); }));
    }
    // The stamp the re-keying writes: the device's now plus a second, in whole seconds.
    [[nodiscard]] QString stamp() const
    {
        return QString::number(clock.nowMillis() / 1000 + 1);
    }

    int resolve(const IdsByCollection &conflicts)
    {
        return QCoro::waitFor(rekeying.resolve(auth.userId(), conflicts));
    }
    SyncResult sync()
    {
        clock.advanceMillis(10'000);
        return QCoro::waitFor(service.sync());
    }

    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    test::SetCollaboration collaboration;
    SyncService service;
    ConflictRekeying rekeying;
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images;
    CookbookCoverDownload covers;
    ServerDataApply applier;
    QList<SyncRekey> events;
};

class RekeyingTest : public ::testing::Test
{
protected:
    RekeyingTest()
    {
        backend.setServerTime(QDateTime::currentDateTimeUtc());
    }

    FakeBackend backend;
};

TEST(AccountSuffix, IsTheStartOfTheUserIdsDigestInLowerCaseHex)
{
    EXPECT_EQ(ConflictRekeying::suffixFor(u"abc"_s), u"ba7816bf8f"_s);
    // Of the UTF-8 bytes: SHA-256 of "é" (c3 a9) begins with these.
    EXPECT_EQ(ConflictRekeying::suffixFor(u"\u00e9"_s), QString::fromLatin1(QCryptographicHash::hash("\xc3\xa9", QCryptographicHash::Sha256).toHex().left(10)));
    for (const QString &userId : { u""_s, u"user-42"_s, u"ABC"_s }) {
        const QString suffix = ConflictRekeying::suffixFor(userId);
        EXPECT_EQ(suffix, ConflictRekeying::suffixFor(userId));
        EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{10}$"_s).match(suffix).hasMatch()) << suffix.toStdString();
    }
}

TEST_F(RekeyingTest, ARecipeMovesWithItsChildrenAndEverythingThatPointsAtIt)
{
    Device device(backend, u"abc"_s);
    device.sql(u"INSERT INTO cookbooks (id, name) VALUES ('c1', 'Mine')"_s);
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'c1', 'Soup', 5), ('r0', 'c1', 'Stew', 5), "
               "('r2', 'c1', 'Stock', 5)"_s);
    device.sql(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i1', 'r1', 0, 'stock'), ('i0', 'r0', 0, 'soup')"_s);
    device.sql(u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s1', 'r1', 0, 'Boil')"_s);
    // r1 uses r2 as a sub-recipe, and r0 uses r1.
    device.sql(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('r1', 'i1', 'r2'), ('r0', 'i0', 'r1')"_s);
    device.sql(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_1')"_s);
    device.sql(u"INSERT INTO meal_plans (id, date, recipe_id, updated_at) VALUES ('m1', 0, 'r1', 5)"_s);
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, recipe_id, updated_at) VALUES ('it1', 'list_default', 'Leeks', 'r1', 5)"_s);
    device.sql(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('recipes', 'r1', 7)"_s);

    // The event comes once the move is committed: a read made when it arrives sees the new id.
    QStringList seenAtEvent;
    QObject::connect(&device.service, &SyncService::rekeys, &device.service, [&](const SyncRekey &rekey) {
        seenAtEvent = device.rows(u"SELECT id FROM recipes WHERE id = ?"_s, { rekey.newId });
    });
    EXPECT_EQ(device.resolve({ { u"recipes"_s, { u"r1"_s } } }), 1);

    const QString r1 = u"r1"_s + abcTail;
    const QString stamp = device.stamp();
    EXPECT_EQ(device.events, (QList<SyncRekey> { { u"recipes"_s, u"r1"_s, r1 } }));
    EXPECT_EQ(seenAtEvent, QStringList { r1 });
    EXPECT_EQ(device.rows(u"SELECT id, updated_at FROM recipes ORDER BY id"_s),
        (QStringList { u"r0 | "_s + stamp, u"r1"_s + abcTail + u" | "_s + stamp, u"r2 | 5"_s }));
    EXPECT_EQ(device.rows(u"SELECT id, recipe_id FROM ingredients ORDER BY id"_s), (QStringList { u"i0 | r0"_s, u"i1"_s + abcTail + u" | "_s + r1 }));
    EXPECT_EQ(device.rows(u"SELECT id, recipe_id FROM steps"_s), QStringList { u"s1"_s + abcTail + u" | "_s + r1 });
    EXPECT_EQ(device.rows(u"SELECT source_recipe_id, ingredient_id, linked_recipe_id FROM recipe_links ORDER BY source_recipe_id"_s),
        (QStringList { u"r0 | i0 | "_s + r1, r1 + u" | i1"_s + abcTail + u" | r2"_s }));
    EXPECT_EQ(device.rows(u"SELECT recipe_id, tag_id FROM recipe_tags"_s), QStringList { r1 + u" | tag_1"_s });
    EXPECT_EQ(device.rows(u"SELECT id, recipe_id, updated_at FROM meal_plans"_s), QStringList { u"m1 | "_s + r1 + u" | "_s + stamp });
    EXPECT_EQ(
        device.rows(u"SELECT id, recipe_id, updated_at FROM shopping_list_items WHERE id = 'it1'"_s), QStringList { u"it1 | "_s + r1 + u" | "_s + stamp });
    // Its pending deletion travels under the new id.
    EXPECT_EQ(device.rows(u"SELECT entity_id FROM sync_tombstones WHERE entity = 'recipes'"_s), QStringList { r1 });
}

TEST_F(RekeyingTest, ARecipeWhoseNewIdExistsIsRemovedAsADeletionFromTheServerWould)
{
    Device device(backend, u"abc"_s);
    const QString r1 = u"r1"_s + abcTail;
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'starter', 'Old'), (?, 'starter', 'New'), ('r0', 'starter', 'User')"_s, { r1 });
    device.sql(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i1', 'r1', 0, 'x'), ('i0', 'r0', 0, 'y')"_s);
    device.sql(u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s1', 'r1', 0, 'Boil')"_s);
    device.sql(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('r0', 'i0', 'r1')"_s);
    device.sql(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_1')"_s);

    EXPECT_EQ(device.resolve({ { u"recipes"_s, { u"r1"_s } } }), 1);

    EXPECT_EQ(device.rows(u"SELECT id FROM recipes WHERE id IN ('r1', ?) ORDER BY id"_s, { r1 }), QStringList { r1 });
    EXPECT_EQ(device.rows(u"SELECT id FROM ingredients"_s), QStringList { u"i0"_s });
    EXPECT_TRUE(device.rows(u"SELECT id FROM steps"_s).isEmpty());
    EXPECT_TRUE(device.rows(u"SELECT * FROM recipe_links"_s).isEmpty());
    EXPECT_TRUE(device.rows(u"SELECT * FROM recipe_tags WHERE recipe_id = 'r1'"_s).isEmpty());
    EXPECT_EQ(device.events, (QList<SyncRekey> { { u"recipes"_s, u"r1"_s, r1 } }));
}

TEST_F(RekeyingTest, RowsOfContentSharedWithTheAccountBecomeForeignIdsAndStayAsTheyAre)
{
    struct Case
    {
        const char *what;
        // The cookbook's shared owner, and whether the collaboration shares it or the list.
        std::optional<QString> sharedOwner;
        bool collabCookbook = false;
        bool collabList = false;
        IdsByCollection conflicts;
        QString foreign;
    };
    const Case cases[] = {
        { "recipe of a cookbook with a shared owner", u"o1"_s, false, false, { { u"recipes"_s, { u"r1"_s } } }, uR"({"recipes":["r1"]})"_s },
        { "recipe of a cookbook shared with the account", std::nullopt, true, false, { { u"recipes"_s, { u"r1"_s } } }, uR"({"recipes":["r1"]})"_s },
        { "cookbook with a shared owner, and its recipe",
            u"o1"_s,
            false,
            false,
            { { u"cookbooks"_s, { u"c1"_s } }, { u"recipes"_s, { u"r1"_s } } },
            uR"({"cookbooks":["c1"],"recipes":["r1"]})"_s },
        { "collaborative list", std::nullopt, false, true, { { u"shoppingLists"_s, { u"l1"_s } } }, uR"({"shoppingLists":["l1"]})"_s },
        // A new id would make the item a second one on the list its members exchange.
        { "item of a collaborative list", std::nullopt, false, true, { { u"shoppingListItems"_s, { u"i1"_s } } }, uR"({"shoppingListItems":["i1"]})"_s },
        { "collaborative list and its item",
            std::nullopt,
            false,
            true,
            { { u"shoppingLists"_s, { u"l1"_s } }, { u"shoppingListItems"_s, { u"i1"_s } } },
            uR"({"shoppingListItems":["i1"],"shoppingLists":["l1"]})"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Device device(backend, u"abc"_s);
        device.sql(
            u"INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('c1', 'Theirs', ?)"_s, { c.sharedOwner ? SqlValue(*c.sharedOwner) : SqlValue() });
        device.sql(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'c1', 'Soup')"_s);
        device.sql(u"INSERT INTO shopping_lists (id, name) VALUES ('l1', 'Ours')"_s);
        device.sql(u"INSERT INTO shopping_list_items (id, list_id, name) VALUES ('i1', 'l1', 'Milk')"_s);
        if (c.collabCookbook) {
            device.collaboration.cookbooks.insert(u"c1"_s);
        }
        if (c.collabList) {
            device.collaboration.listPermissions.insert(u"l1"_s, u"full"_s);
        }
        const QStringList before = device.dump();

        EXPECT_EQ(device.resolve(c.conflicts), 0);

        EXPECT_EQ(device.dump(), before);
        EXPECT_TRUE(device.events.isEmpty());
        EXPECT_EQ(device.preferences.string(u"sync_foreign_ids_abc"_s), c.foreign);
    }
}

TEST_F(RekeyingTest, ACookbookWhoseNewIdExistsGoesAndItsRecipesAndCustomEntriesMove)
{
    Device device(backend, u"abc"_s);
    const QString c1 = u"c1"_s + abcTail;
    device.sql(u"INSERT INTO cookbooks (id, name, updated_at) VALUES ('c1', 'Old', 5), (?, 'New', 5), ('c2', 'Other', 5)"_s, { c1 });
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'c1', 'Soup', 5), ('r2', 'c2', 'Stew', 5)"_s);
    device.sql(u"INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('cc1', 'c1', 'Soups'), ('cc2', 'c2', 'Stews')"_s);
    device.sql(u"INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('co1', 'c1', 'Starters')"_s);

    EXPECT_EQ(device.resolve({ { u"cookbooks"_s, { u"c1"_s } } }), 1);

    EXPECT_EQ(device.rows(u"SELECT id, name, updated_at FROM cookbooks WHERE id IN ('c1', ?, 'c2') ORDER BY id"_s, { c1 }),
        (QStringList { u"c1"_s + abcTail + u" | New | 5"_s, u"c2 | Other | 5"_s }));
    EXPECT_EQ(device.rows(u"SELECT id, cookbook_id, updated_at FROM recipes WHERE id IN ('r1', 'r2') ORDER BY id"_s),
        (QStringList { u"r1 | "_s + c1 + u" | 6"_s, u"r2 | c2 | 5"_s }));
    EXPECT_EQ(device.rows(u"SELECT id, cookbook_id FROM custom_categories ORDER BY id"_s), (QStringList { u"cc1 | "_s + c1, u"cc2 | c2"_s }));
    EXPECT_EQ(device.rows(u"SELECT id, cookbook_id FROM custom_courses"_s), QStringList { u"co1 | "_s + c1 });
    // Touched, so that the push sends them under their new cookbook.
    EXPECT_EQ(device.touched(JournalEntity::customCategories).keys(), QStringList { u"cc1"_s });
    EXPECT_EQ(device.touched(JournalEntity::customCourses).keys(), QStringList { u"co1"_s });
    EXPECT_EQ(device.touched(JournalEntity::recipes).keys(), QStringList { u"r1"_s });
    EXPECT_EQ(device.events, (QList<SyncRekey> { { u"cookbooks"_s, u"c1"_s, c1 } }));
}

// A recipe that follows its cookbook to the new id is not edited by the move. A re-key after a
// conflict may hold a copy that lags behind an edit another device of the account has not pushed
// yet; the fold after a pull holds the latest the device knows, and an edit made a moment later
// on this device must still come after it. Either way the journal sends it with the next push.
TEST_F(RekeyingTest, RecipesThatFollowAReKeyedCookbookAreStampedSoThatNoEditMadeMeanwhileIsOutranked)
{
    struct Case
    {
        const char *name;
        bool fold;
        // The recipe's stamp before and after, relative to the device's current second.
        qint64 before;
        qint64 after;
    };
    const Case cases[] = {
        { "after a conflict: one step past an old stamp", false, -600, -599 },
        { "after a conflict: one step past a stamp in the current second", false, 0, 1 },
        { "folded: an old stamp takes the current second, not the next", true, -600, 0 },
        { "folded: a stamp in the current second goes one step past it", true, 0, 1 },
        { "folded: a stamp ahead of the clock goes one step past it", true, 30, 31 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device device(backend, u"abc"_s);
        const qint64 now = device.clock.nowMillis() / 1000;
        const QString starter = u"starter"_s + abcTail;
        if (c.fold) {
            // The re-keyed copy already holds a recipe, as pulled: it does not move, and stamped anew
            // it would outrank an edit of it made elsewhere and not yet sent.
            device.sql(u"INSERT INTO cookbooks (id, name) VALUES (?, 'My Recipes')"_s, { starter });
            device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r0', ?, 'Stew', ?)"_s, { starter, now - 600 });
        }
        device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'starter', 'Soup', ?)"_s, { now + c.before });

        if (c.fold) {
            QCoro::waitFor(device.rekeying.foldSeeded(u"abc"_s));
        } else {
            EXPECT_EQ(device.resolve({ { u"cookbooks"_s, { u"starter"_s } } }), 1);
        }

        EXPECT_EQ(
            device.rows(u"SELECT cookbook_id, updated_at FROM recipes WHERE id = 'r1'"_s), QStringList { starter + u" | "_s + QString::number(now + c.after) });
        EXPECT_EQ(device.touched(JournalEntity::recipes).keys(), QStringList { u"r1"_s });
        if (c.fold) {
            EXPECT_EQ(device.rows(u"SELECT updated_at FROM recipes WHERE id = 'r0'"_s), QStringList { QString::number(now - 600) });
        }
    }
}

// A seeded cookbook that collides with another account's takes the id of the account's own copy,
// which another device of the account may have deleted meanwhile. The move is no edit: unless this
// device's user edited the cookbook after that deletion, the deletion stands and the cookbook does
// not come back under its new id.
TEST_F(RekeyingTest, AReKeyedCookbookDoesNotUndoADeletionOfItsNewIdMadeElsewhere)
{
    struct Case
    {
        const char *name;
        // The local cookbook's last edit, seconds before the device's present.
        qint64 editedAgo;
        bool kept;
    };
    const Case cases[] = {
        { "seeded and never edited before the deletion: stays deleted", 600, false },
        { "renamed after the deletion: comes back with its new name", 60, true },
    };
    Device other(backend, u"other"_s);
    backend.sync().putRow(u"other"_s, u"cookbooks", Json { { "id", "starter" }, { "name", "Theirs" } });
    const QString starter = u"starter"_s + abcTail;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.sync().putRow(u"abc"_s, u"cookbooks", Json { { "id", jsonString(starter) }, { "name", "My Recipes" } });
        backend.sync().putDeletion(u"abc"_s, u"cookbooks", starter, backend.serverTime().addSecs(-300));

        Device device(backend, u"abc"_s, Pages::Applied);
        const qint64 edited = device.clock.nowMillis() / 1000 - c.editedAgo;
        device.sql(u"UPDATE cookbooks SET name = 'Family', created_at = ?, updated_at = ? WHERE id = 'starter'"_s, { edited - 1, edited });
        // A recipe of its own in each case: the backend keeps the last case's.
        const QString recipe = QString::fromUtf8(c.name);
        device.sql(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES (?, 'starter', 'Soup', ?, ?)"_s, { recipe, edited, edited });

        ASSERT_TRUE(device.sync().success());
        ASSERT_TRUE(device.sync().success());

        const std::optional<test::StoredSyncRow> stored = backend.sync().row(u"abc"_s, u"cookbooks", starter);
        EXPECT_EQ(stored.has_value(), c.kept);
        EXPECT_EQ(device.rows(u"SELECT name FROM cookbooks WHERE id LIKE 'starter%'"_s), c.kept ? QStringList { u"Family"_s } : QStringList());
        // The recipe made in it goes to the trash with it, as with any deletion of a cookbook elsewhere.
        EXPECT_EQ(device.rows(u"SELECT cookbook_id, deleted_at IS NOT NULL FROM recipes WHERE id = ?"_s, { recipe }),
            QStringList { starter + (c.kept ? u" | 0"_s : u" | 1"_s) });
    }
}

TEST_F(RekeyingTest, ItemsMealPlansAndListsMoveAndTheSmallTablesMoveOnlyTheirJournalEntries)
{
    Device device(backend, u"abc"_s);
    device.sql(u"INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l1', 'Weekly', 5)"_s);
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('a', 'l1', 'Leeks', 5), ('b', 'list_default', 'Eggs', 5)"_s);
    device.sql(u"INSERT INTO meal_plans (id, date, updated_at) VALUES ('m1', 0, 5)"_s);
    device.sql(u"INSERT INTO sync_touched (entity, entity_id, touched_at) VALUES ('tags', 'tag_1', 7)"_s);
    device.sql(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('customCourses', 'co9', 8)"_s);
    const QStringList tagsBefore = device.rows(u"SELECT * FROM tags ORDER BY rowid"_s);

    // The tags alone: nothing is re-keyed, so the exchange does not run again.
    EXPECT_EQ(device.resolve({ { u"tags"_s, { u"tag_1"_s } }, { u"customCourses"_s, { u"co9"_s } } }), 0);
    EXPECT_EQ(device.rows(u"SELECT * FROM tags ORDER BY rowid"_s), tagsBefore);
    EXPECT_EQ(device.touched(JournalEntity::tags).keys(), QStringList { u"tag_1"_s + abcTail });
    EXPECT_EQ(device.rows(u"SELECT entity, entity_id FROM sync_tombstones"_s), QStringList { u"customCourses | co9"_s + abcTail });
    EXPECT_TRUE(device.events.isEmpty());

    // An item that is gone locally still gets its event; an id already of the account is left alone.
    EXPECT_EQ(
        device.resolve(
            { { u"shoppingLists"_s, { u"l1"_s } }, { u"shoppingListItems"_s, { u"b"_s, u"gone"_s, u"a"_s + abcTail } }, { u"mealPlans"_s, { u"m1"_s } } }),
        4);
    const QString stamp = device.stamp();
    // The list keeps its own stamp, so that it outranks no deletion made elsewhere; the journal sends it.
    EXPECT_EQ(device.rows(u"SELECT id, updated_at FROM shopping_lists WHERE id LIKE 'l1%'"_s), QStringList { u"l1"_s + abcTail + u" | 5"_s });
    EXPECT_EQ(device.touched(JournalEntity::shoppingLists).keys(), QStringList { u"l1"_s + abcTail });
    EXPECT_EQ(device.rows(u"SELECT id, list_id, updated_at FROM shopping_list_items WHERE id IN ('a', 'b', ?, ?) ORDER BY id"_s,
                  { QString(u"a"_s + abcTail), QString(u"b"_s + abcTail) }),
        (QStringList { u"a | l1"_s + abcTail + u" | "_s + stamp, u"b"_s + abcTail + u" | list_default | "_s + stamp }));
    EXPECT_EQ(device.rows(u"SELECT id, updated_at FROM meal_plans"_s), QStringList { u"m1"_s + abcTail + u" | "_s + stamp });
    EXPECT_EQ(device.events,
        (QList<SyncRekey> {
            { u"mealPlans"_s, u"m1"_s, u"m1"_s + abcTail },
            { u"shoppingLists"_s, u"l1"_s, u"l1"_s + abcTail },
            { u"shoppingListItems"_s, u"b"_s, u"b"_s + abcTail },
            { u"shoppingListItems"_s, u"gone"_s, u"gone"_s + abcTail },
        }));
}

TEST_F(RekeyingTest, AFailureInsideRollsEverythingBackAndPublishesAndSavesNothing)
{
    Device device(backend, u"abc"_s);
    device.sql(u"INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('shared', 'Theirs', 'o1')"_s);
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'starter', 'Soup'), ('r9', 'shared', 'Theirs')"_s);
    device.sql(u"INSERT INTO meal_plans (id, date, recipe_id) VALUES ('m1', 0, 'r1')"_s);
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name) VALUES ('it1', 'list_default', 'Eggs')"_s);
    // The last statement of the recipe's move fails.
    device.sql(u"CREATE TRIGGER refuse BEFORE UPDATE OF id ON recipes BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const QStringList before = device.dump();

    const auto outcome
        = test::outcomeOf(device.rekeying.resolve(u"abc"_s, { { u"recipes"_s, { u"r1"_s, u"r9"_s } }, { u"shoppingListItems"_s, { u"it1"_s } } }));

    EXPECT_TRUE(outcome.failure);
    EXPECT_EQ(device.dump(), before);
    EXPECT_TRUE(device.events.isEmpty());
    EXPECT_FALSE(device.preferences.string(u"sync_foreign_ids_abc"_s));
}

TEST_F(RekeyingTest, AListIsMovedToItsSeedsIdOfTheAccountAndItsOldIdIsDeletedOnTheServer)
{
    Device device(backend, u"abc"_s);
    const QString moved = u"list_default"_s + abcTail;
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('a', 'list_default', 'Leeks', 5)"_s);
    device.sql(u"INSERT INTO sync_touched (entity, entity_id, touched_at) VALUES ('shoppingLists', 'list_default', 7)"_s);

    EXPECT_EQ(QCoro::waitFor(device.service.rekeyList(u"list_default"_s)), std::optional(moved));
    EXPECT_EQ(device.rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList { moved });
    EXPECT_EQ(device.rows(u"SELECT list_id FROM shopping_list_items WHERE id = 'a'"_s), QStringList { moved });
    EXPECT_EQ(device.touched(JournalEntity::shoppingLists).keys(), QStringList { moved });
    const QList<JournalEntry> tombstones = device.tombstones();
    ASSERT_EQ(tombstones.size(), 1);
    EXPECT_EQ(tombstones[0].entity, u"shoppingLists"_s);
    EXPECT_EQ(tombstones[0].entityId, u"list_default"_s);
    EXPECT_EQ(device.events, (QList<SyncRekey> { { u"shoppingLists"_s, u"list_default"_s, moved } }));

    // Already the account's: unchanged, and nothing moves.
    EXPECT_EQ(QCoro::waitFor(device.service.rekeyList(moved)), std::optional(moved));
    EXPECT_EQ(device.events.size(), 1);
    // Of another account's id: the seed id before the first "~" takes this account's suffix.
    device.sql(u"INSERT INTO shopping_lists (id, name) VALUES ('list_default~0123456789', 'Shared once')"_s);
    EXPECT_EQ(QCoro::waitFor(device.service.rekeyList(u"list_default~0123456789"_s)), std::optional(moved));
    // The list with that id was there already: the old one went, the items stayed on the moved one.
    EXPECT_EQ(device.rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList { moved });

    device.auth.signOut();
    EXPECT_EQ(QCoro::waitFor(device.service.rekeyList(u"l2"_s)), std::nullopt);
}

// The family client's live invitation of the seeded default list, over this re-keying.
class EngineListRekeying final : public family::ListRekeying
{
public:
    explicit EngineListRekeying(SyncService &service) : m_service(service)
    {
    }

    [[nodiscard]] bool isCollab(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] QCoro::Task<std::optional<QString>> rekeyList(QString listId) override
    {
        return m_service.rekeyList(std::move(listId));
    }

private:
    SyncService &m_service;
};

TEST_F(RekeyingTest, TheDefaultListSharedLiveGoesOutUnderTheAccountsOwnId)
{
    Device device(backend, u"abc"_s);
    const QString moved = u"list_default"_s + abcTail;
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('a', 'list_default', 'Leeks', 5)"_s);
    EngineListRekeying rekeying(device.service);
    family::BackendFamilyService family(device.auth.service());
    family.attachListRekeying(rekeying);

    const std::optional<family::ShareLinkInfo> link = QCoro::waitFor(family.createCollabLink(u"shopping_list"_s, u"list_default"_s, u"full"_s, std::nullopt));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->resourceId, moved);
    EXPECT_EQ(toQString(backend.requestsTo("POST", u"/v1/share").last().json->at("resourceId")), moved);
    EXPECT_EQ(device.rows(u"SELECT list_id FROM shopping_list_items WHERE id = 'a'"_s), QStringList { moved });
}

TEST_F(RekeyingTest, ASeededRowHeldUnderItsSeedIdAndTheAccountsReKeyedIdBecomesTheReKeyedOne)
{
    Device device(backend, u"abc"_s);
    const QString starter = u"starter"_s + abcTail;
    const QString list = u"list_default"_s + abcTail;
    device.sql(u"INSERT INTO cookbooks (id, name) VALUES (?, 'My Recipes')"_s, { starter });
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'starter', 'Soup', 5)"_s);
    device.sql(u"INSERT INTO custom_categories (id, cookbook_id, name, created_at) VALUES ('cc1', 'starter', 'Soups', 5)"_s);
    device.sql(u"INSERT INTO shopping_lists (id, name) VALUES (?, 'Shopping List')"_s, { list });
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('a', 'list_default', 'Leeks', 5)"_s);
    device.sql(u"INSERT INTO sync_touched (entity, entity_id, touched_at) VALUES ('shoppingLists', 'list_default', 7)"_s);
    // Deletions of the seed ids an earlier fold left, the seeded rows having come back with a page
    // since: they stay deletions of the seed ids, never of the account's copies.
    device.sql(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('cookbooks', 'starter', 3), ('shoppingLists', 'list_default', 3)"_s);

    const IdsByCollection folded = QCoro::waitFor(device.rekeying.foldSeeded(u"abc"_s));

    EXPECT_EQ(folded, (IdsByCollection { { u"cookbooks"_s, { u"starter"_s } }, { u"shoppingLists"_s, { u"list_default"_s } } }));
    EXPECT_EQ(device.rows(u"SELECT id FROM cookbooks WHERE id LIKE 'starter%'"_s), QStringList { starter });
    EXPECT_EQ(device.rows(u"SELECT cookbook_id, updated_at FROM recipes WHERE id = 'r1'"_s),
        QStringList { starter + u" | "_s + QString::number(device.clock.nowMillis() / 1000) });
    EXPECT_EQ(device.rows(u"SELECT cookbook_id FROM custom_categories WHERE id = 'cc1'"_s), QStringList { starter });
    EXPECT_TRUE(device.touched(JournalEntity::customCategories).contains(u"cc1"_s));
    EXPECT_EQ(device.rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList { list });
    EXPECT_EQ(device.rows(u"SELECT list_id FROM shopping_list_items WHERE id = 'a'"_s), QStringList { list });
    EXPECT_EQ(device.touched(JournalEntity::shoppingLists).keys(), QStringList { list });
    // The seed ids are left for the push to delete: a device that had not heard of the re-key may
    // have pushed them as the account's own.
    QStringList tombstones;
    for (const JournalEntry &entry : device.tombstones()) {
        tombstones.append(entry.entity + u":"_s + entry.entityId);
    }
    tombstones.sort();
    EXPECT_EQ(tombstones, (QStringList { u"cookbooks:starter"_s, u"shoppingLists:list_default"_s }));
    EXPECT_EQ(device.events, (QList<SyncRekey> { { u"cookbooks"_s, u"starter"_s, starter }, { u"shoppingLists"_s, u"list_default"_s, list } }));
}

// A page brings the account's rows under a seed id that this library holds only under the re-keyed id
// (the server refused the moved copy as older than the one it held): they follow the move, and the
// next push sends them under the new id.
TEST_F(RekeyingTest, RowsAPageBringsUnderASeedIdThisLibraryMovedFollowTheMove)
{
    Device device(backend, u"abc"_s);
    const QString starter = u"starter"_s + abcTail;
    const QString list = u"list_default"_s + abcTail;
    device.sql(u"UPDATE cookbooks SET id = ? WHERE id = 'starter'"_s, { starter });
    device.sql(u"UPDATE shopping_lists SET id = ? WHERE id = 'list_default'"_s, { list });
    device.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'starter', 'Soup', 5)"_s);
    device.sql(u"INSERT INTO custom_courses (id, cookbook_id, name, created_at) VALUES ('co1', 'starter', 'Starters', 5)"_s);
    device.sql(u"INSERT INTO shopping_list_items (id, list_id, name, updated_at) VALUES ('a', 'list_default', 'Leeks', 5)"_s);

    EXPECT_TRUE(QCoro::waitFor(device.rekeying.foldSeeded(u"abc"_s)).isEmpty());

    EXPECT_EQ(device.rows(u"SELECT cookbook_id, updated_at FROM recipes WHERE id = 'r1'"_s),
        QStringList { starter + u" | "_s + QString::number(device.clock.nowMillis() / 1000) });
    EXPECT_TRUE(device.touched(JournalEntity::recipes).contains(u"r1"_s));
    EXPECT_EQ(device.rows(u"SELECT cookbook_id FROM custom_courses WHERE id = 'co1'"_s), QStringList { starter });
    EXPECT_TRUE(device.touched(JournalEntity::customCourses).contains(u"co1"_s));
    EXPECT_EQ(device.rows(u"SELECT list_id, updated_at FROM shopping_list_items WHERE id = 'a'"_s), QStringList { list + u" | "_s + device.stamp() });
    // Nothing was folded: no seed id is left to delete on the server, no re-key to announce.
    EXPECT_TRUE(device.tombstones().isEmpty());
    EXPECT_TRUE(device.events.isEmpty());

    // Under a re-keyed id that someone shares with the account, the cookbook is theirs: its rows stay.
    Device shared(backend, u"abc"_s);
    shared.sql(u"UPDATE cookbooks SET id = ?, shared_owner_id = 'o1' WHERE id = 'starter'"_s, { starter });
    shared.sql(u"INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'starter', 'Soup', 5)"_s);
    const QStringList before = shared.dump();
    EXPECT_TRUE(QCoro::waitFor(shared.rekeying.foldSeeded(u"abc"_s)).isEmpty());
    EXPECT_EQ(shared.dump(), before);
}

TEST_F(RekeyingTest, ASeededRowWithoutTheAccountsOwnReKeyedTwinIsNotFolded)
{
    const struct
    {
        const char *name;
        QString setUp;
    } cases[] = {
        { "only the seeded rows", {} },
        { "twins of another account",
            u"INSERT INTO cookbooks (id, name) VALUES ('starter~0123456789', 'Theirs'); "
            "INSERT INTO shopping_lists (id, name) VALUES ('list_default~0123456789', 'Theirs')"_s },
        { "a seeded cookbook someone shares",
            u"UPDATE cookbooks SET shared_owner_id = 'o1' WHERE id = 'starter'; "
            "INSERT INTO cookbooks (id, name) VALUES ('starter~ba7816bf8f', 'Mine')"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Device device(backend, u"abc"_s);
        for (const QString &statement : c.setUp.split(u"; "_s, Qt::SkipEmptyParts)) {
            device.sql(statement);
        }
        const QStringList before = device.dump();
        EXPECT_TRUE(QCoro::waitFor(device.rekeying.foldSeeded(u"abc"_s)).isEmpty());
        EXPECT_EQ(device.dump(), before);
        EXPECT_TRUE(device.events.isEmpty());
    }
    // A seeded list another account shares with this one stays as well.
    Device device(backend, u"abc"_s);
    device.sql(u"INSERT INTO shopping_lists (id, name) VALUES (?, 'Mine')"_s, { QString(u"list_default"_s + abcTail) });
    device.collaboration.listPermissions.insert(u"list_default"_s, u"edit"_s);
    const QStringList before = device.dump();
    EXPECT_TRUE(QCoro::waitFor(device.rekeying.foldSeeded(u"abc"_s)).isEmpty());
    EXPECT_EQ(device.dump(), before);
}

// The sync runs against the backend ----------------------------------------------------------------

TEST_F(RekeyingTest, CustomEntriesOfARekeyedCookbookArePushedUnderItsNewId)
{
    Device other(backend, u"other"_s);
    backend.sync().putRow(u"other"_s, u"cookbooks", Json { { "id", "c1" }, { "name", "Theirs" } });

    Device device(backend, u"abc"_s);
    device.sql(u"INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('c1', 'Mine', ?, ?)"_s,
        { device.clock.nowMillis() / 1000, device.clock.nowMillis() / 1000 });
    device.sql(u"INSERT INTO custom_categories (id, cookbook_id, name, created_at) VALUES ('cc1', 'c1', 'Soups', ?)"_s, { device.clock.nowMillis() / 1000 });
    device.sql(u"INSERT INTO custom_courses (id, cookbook_id, name, created_at) VALUES ('co1', 'c1', 'Starters', ?)"_s, { device.clock.nowMillis() / 1000 });

    ASSERT_TRUE(device.sync().success());

    const QString c1 = u"c1"_s + abcTail;
    ASSERT_TRUE(backend.sync().row(u"abc"_s, u"cookbooks", c1));
    const std::optional<test::StoredSyncRow> category = backend.sync().row(u"abc"_s, u"customCategories", u"cc1"_s);
    const std::optional<test::StoredSyncRow> course = backend.sync().row(u"abc"_s, u"customCourses", u"co1"_s);
    ASSERT_TRUE(category && course);
    EXPECT_EQ(toQString(category->row["cookbookId"]), c1);
    EXPECT_EQ(toQString(course->row["cookbookId"]), c1);
    // Sent, so the journal holds them no longer.
    EXPECT_TRUE(device.touched(JournalEntity::customCategories).isEmpty());
}

TEST_F(RekeyingTest, TwoDevicesWhoseSeededRowsCollideWithAnotherAccountMergeUnderOneNewIdEach)
{
    // Another account synced its seeded cookbook and list first.
    Device other(backend, u"other"_s);
    other.sql(u"UPDATE cookbooks SET name = 'Theirs', updated_at = ? WHERE id = 'starter'"_s, { other.clock.nowMillis() / 1000 });
    other.sql(u"UPDATE shopping_lists SET name = 'Theirs', updated_at = ? WHERE id = 'list_default'"_s, { other.clock.nowMillis() / 1000 });
    ASSERT_TRUE(other.sync().success());
    ASSERT_TRUE(backend.sync().row(u"other"_s, u"cookbooks", u"starter"_s));

    Device first(backend, u"abc"_s);
    Device second(backend, u"abc"_s);
    int index = 0;
    for (Device *device : { &first, &second }) {
        ++index;
        const qint64 now = device->clock.nowMillis() / 1000;
        device->sql(u"UPDATE cookbooks SET updated_at = ? WHERE id = 'starter'"_s, { now });
        device->sql(u"UPDATE shopping_lists SET updated_at = ? WHERE id = 'list_default'"_s, { now });
        device->sql(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES (?, 'starter', 'Soup', ?, ?)"_s,
            { u"recipe_%1"_s.arg(index), now, now });
        device->sql(u"INSERT INTO shopping_list_items (id, list_id, name, created_at, updated_at) VALUES (?, 'list_default', 'Eggs', ?, ?)"_s,
            { u"item_%1"_s.arg(index), now, now });
    }
    for (int round = 0; round < 2; ++round) {
        for (Device *device : { &first, &second }) {
            ASSERT_TRUE(device->sync().success()) << round;
        }
    }

    const QString starter = u"starter"_s + abcTail;
    const QString list = u"list_default"_s + abcTail;
    for (Device *device : { &first, &second }) {
        EXPECT_EQ(device->rows(u"SELECT id FROM cookbooks WHERE id LIKE 'starter%'"_s), QStringList { starter });
        EXPECT_EQ(device->rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList { list });
        EXPECT_EQ(device->events, (QList<SyncRekey> { { u"cookbooks"_s, u"starter"_s, starter }, { u"shoppingLists"_s, u"list_default"_s, list } }));
    }
    // The other account keeps its rows; this account's devices share one cookbook and one list.
    EXPECT_EQ(toQString(backend.sync().row(u"other"_s, u"cookbooks", u"starter"_s)->row["name"]), u"Theirs"_s);
    EXPECT_FALSE(backend.sync().row(u"abc"_s, u"cookbooks", u"starter"_s));
    QStringList recipes;
    for (const test::StoredSyncRow &row : backend.sync().rows(u"abc"_s, u"recipes")) {
        recipes.append(toQString(row.row["id"]) + u" in "_s + toQString(row.row["cookbookId"]));
    }
    recipes.sort();
    EXPECT_EQ(recipes, (QStringList { u"recipe_1 in "_s + starter, u"recipe_2 in "_s + starter }));
    QStringList items;
    for (const test::StoredSyncRow &row : backend.sync().rows(u"abc"_s, u"shoppingListItems")) {
        items.append(toQString(row.row["id"]) + u" in "_s + toQString(row.row["listId"]));
    }
    items.sort();
    EXPECT_EQ(items, (QStringList { u"item_1 in "_s + list, u"item_2 in "_s + list }));
}

TEST_F(RekeyingTest, ASeededIdThatAnotherAccountFreedDoesNotLeaveADeviceOfThisAccountWithTwoCopies)
{
    Device other(backend, u"other"_s, Pages::Applied);
    other.sql(u"UPDATE cookbooks SET name = 'Theirs', updated_at = ? WHERE id = 'starter'"_s, { other.clock.nowMillis() / 1000 });
    other.sql(u"UPDATE shopping_lists SET name = 'Theirs', updated_at = ? WHERE id = 'list_default'"_s, { other.clock.nowMillis() / 1000 });
    ASSERT_TRUE(other.sync().success());
    Device first(backend, u"abc"_s, Pages::Applied);
    first.sql(u"UPDATE cookbooks SET updated_at = ? WHERE id = 'starter'"_s, { first.clock.nowMillis() / 1000 });
    first.sql(u"UPDATE shopping_lists SET updated_at = ? WHERE id = 'list_default'"_s, { first.clock.nowMillis() / 1000 });
    ASSERT_TRUE(first.sync().success());
    const QString starter = u"starter"_s + abcTail;
    ASSERT_TRUE(backend.sync().row(u"abc"_s, u"cookbooks", starter));

    // The other account gives "starter" up; a device of this account that never synced pushes its own
    // seeded cookbook under that id, which the server now takes as this account's.
    other.sql(u"DELETE FROM cookbooks WHERE id = 'starter'"_s);
    other.sql(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('cookbooks', 'starter', ?)"_s, { other.clock.nowMillis() });
    ASSERT_TRUE(other.sync().success());
    Device second(backend, u"abc"_s, Pages::Applied);
    const qint64 now = second.clock.nowMillis() / 1000;
    second.sql(u"UPDATE cookbooks SET updated_at = ? WHERE id = 'starter'"_s, { now });
    second.sql(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('r2', 'starter', 'Soup', ?, ?)"_s, { now, now });
    for (int round = 0; round < 2; ++round) {
        for (Device *device : { &second, &first }) {
            ASSERT_TRUE(device->sync().success()) << round;
        }
    }

    EXPECT_FALSE(backend.sync().row(u"abc"_s, u"cookbooks", u"starter"_s));
    // "list_default" is still the other account's: the second device's push of it collides while its
    // pull brings the account's re-keyed list, which must stay.
    const QString list = u"list_default"_s + abcTail;
    EXPECT_TRUE(backend.sync().row(u"abc"_s, u"shoppingLists", list));
    for (Device *device : { &first, &second }) {
        EXPECT_EQ(device->rows(u"SELECT id FROM cookbooks WHERE id LIKE 'starter%'"_s), QStringList { starter });
        EXPECT_EQ(device->rows(u"SELECT cookbook_id FROM recipes WHERE id = 'r2'"_s), QStringList { starter });
        EXPECT_EQ(device->rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList { list });
    }
}

// The account deleted its re-keyed list on one device; another device of it, which never synced,
// brings its seeded list under the seed id, which another account holds. Moved to the account's id,
// the list is the copy the deletion removed, not an edit made after it: it must not come back.
TEST_F(RekeyingTest, ASeededListReKeyedAfterTheAccountDeletedItsCopyStaysDeleted)
{
    Device other(backend, u"other"_s, Pages::Applied);
    other.sql(u"UPDATE shopping_lists SET name = 'Theirs', updated_at = ? WHERE id = 'list_default'"_s, { other.clock.nowMillis() / 1000 });
    ASSERT_TRUE(other.sync().success());

    const QString list = u"list_default"_s + abcTail;
    Device first(backend, u"abc"_s, Pages::Applied);
    Device second(backend, u"abc"_s, Pages::Applied);
    // The second device's library, seeded list included, is older than what the first one does next.
    second.sql(u"UPDATE shopping_lists SET updated_at = ? WHERE id = 'list_default'"_s, { second.clock.nowMillis() / 1000 - 60 });
    second.sql(u"INSERT INTO shopping_list_items (id, list_id, name, created_at, updated_at) VALUES ('eggs', 'list_default', 'Eggs', ?, ?)"_s,
        { second.clock.nowMillis() / 1000 - 60, second.clock.nowMillis() / 1000 - 60 });
    first.sql(u"UPDATE shopping_lists SET updated_at = ? WHERE id = 'list_default'"_s, { first.clock.nowMillis() / 1000 });
    ASSERT_TRUE(first.sync().success());
    ASSERT_TRUE(backend.sync().row(u"abc"_s, u"shoppingLists", list));
    first.sql(u"DELETE FROM shopping_lists WHERE id = ?"_s, { list });
    first.sql(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('shoppingLists', ?, ?)"_s, { list, first.clock.nowMillis() });
    ASSERT_TRUE(first.sync().success());
    ASSERT_FALSE(backend.sync().row(u"abc"_s, u"shoppingLists", list));

    for (int round = 0; round < 2; ++round) {
        for (Device *device : { &second, &first }) {
            ASSERT_TRUE(device->sync().success()) << round;
        }
    }

    EXPECT_FALSE(backend.sync().row(u"abc"_s, u"shoppingLists", list));
    EXPECT_FALSE(backend.sync().row(u"abc"_s, u"shoppingListItems", u"eggs"_s));
    for (Device *device : { &first, &second }) {
        EXPECT_EQ(device->rows(u"SELECT id FROM shopping_lists WHERE id LIKE 'list_default%'"_s), QStringList());
        EXPECT_EQ(device->rows(u"SELECT id FROM shopping_list_items"_s), QStringList());
    }
    EXPECT_EQ(toQString(backend.sync().row(u"other"_s, u"shoppingLists", u"list_default"_s)->row["name"]), u"Theirs"_s);
}

// A device of the account that has not synced yet holds a recipe in its seeded cookbook, when another
// device has already folded its own into the account's re-keyed copy: the page that brings the copy
// also brings the fold's deletion of the seed id. Carried out first, that deletion would trash the
// recipe, which belongs in the copy.
TEST_F(RekeyingTest, ASeededRowsDeletionThatComesWithTheAccountsReKeyedCopyLeavesItsRowsInTheCopy)
{
    Device other(backend, u"other"_s, Pages::Applied);
    other.sql(u"UPDATE cookbooks SET name = 'Theirs', updated_at = ? WHERE id = 'starter'"_s, { other.clock.nowMillis() / 1000 });
    other.sql(u"UPDATE shopping_lists SET name = 'Theirs', updated_at = ? WHERE id = 'list_default'"_s, { other.clock.nowMillis() / 1000 });
    ASSERT_TRUE(other.sync().success());
    Device first(backend, u"abc"_s, Pages::Applied);
    first.sql(u"UPDATE cookbooks SET updated_at = ? WHERE id = 'starter'"_s, { first.clock.nowMillis() / 1000 });
    first.sql(u"UPDATE shopping_lists SET updated_at = ? WHERE id = 'list_default'"_s, { first.clock.nowMillis() / 1000 });
    ASSERT_TRUE(first.sync().success());
    const QString starter = u"starter"_s + abcTail;
    ASSERT_TRUE(backend.sync().row(u"abc"_s, u"cookbooks", starter));
    // A device that still held the seeded rows when the copies came folds them and deletes the seed ids.
    Device folding(backend, u"abc"_s, Pages::Applied);
    ASSERT_TRUE(folding.sync().success());
    const QList<test::SyncHistoryEntry> history = backend.sync().history(u"abc"_s);
    ASSERT_TRUE(std::any_of(history.cbegin(), history.cend(), [](const test::SyncHistoryEntry &entry) {
        return entry.kind == test::SyncHistoryEntry::Kind::Deletion && entry.collection == u"cookbooks"_s && entry.id == u"starter"_s;
    }));

    Device second(backend, u"abc"_s, Pages::Applied);
    const qint64 now = second.clock.nowMillis() / 1000;
    second.sql(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('r2', 'starter', 'Soup', ?, ?)"_s, { now, now });
    for (int round = 0; round < 2; ++round) {
        for (Device *device : { &second, &first }) {
            ASSERT_TRUE(device->sync().success()) << round;
        }
    }

    for (Device *device : { &first, &second }) {
        EXPECT_EQ(device->rows(u"SELECT id FROM cookbooks WHERE id LIKE 'starter%'"_s), QStringList { starter });
        EXPECT_EQ(device->rows(u"SELECT cookbook_id, deleted_at FROM recipes WHERE id = 'r2'"_s), QStringList { starter + u" | null"_s });
    }
}

// Cookbook covers ------------------------------------------------------------------------------------

const QByteArray coverBytes = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(600, 'c');

TEST_F(RekeyingTest, CoversHeldOnlyByTheServerAreFetchedTwelvePerRunWithoutTouchingTheUpdateTime)
{
    Device device(backend, u"abc"_s);
    for (int index = 1; index <= 15; ++index) {
        const QString path = u"abc/cover%1.jpg"_s.arg(index, 2, 10, QChar(u'0'));
        backend.images().putImage(u"abc"_s, path, coverBytes);
        device.sql(u"INSERT INTO cookbooks (id, name, image_server_path, updated_at) VALUES (?, 'Book', ?, 5)"_s,
            { u"book%1"_s.arg(index, 2, 10, QChar(u'0')), path });
    }
    const QString folder = device.folders.folders().documents + u"/images/community/"_s;
    const auto covered = [&device, &folder] {
        QStringList ids;
        for (const QString &row : device.rows(u"SELECT id, image_path, updated_at FROM cookbooks WHERE id LIKE 'book%' ORDER BY rowid"_s)) {
            const QStringList cells = row.split(u" | "_s);
            EXPECT_EQ(cells[2], u"5"_s) << row.toStdString();
            if (cells[1] != u"null") {
                EXPECT_EQ(cells[1], folder + u"cover_cover"_s + cells[0].mid(4) + u".jpg"_s);
                EXPECT_TRUE(QFileInfo(cells[1]).size() > 0) << cells[1].toStdString();
                ids.append(cells[0]);
            }
        }
        return ids;
    };

    QCoro::waitFor(device.covers.run());
    const QStringList firstRun = covered();
    EXPECT_EQ(firstRun.size(), 12);
    EXPECT_EQ(firstRun.first(), u"book01"_s);
    EXPECT_EQ(backend.images().downloadCount(), 12);

    QCoro::waitFor(device.covers.run());
    EXPECT_EQ(covered().size(), 15);
    EXPECT_EQ(backend.images().downloadCount(), 15);
    // Nothing was journaled: the covers are not sent back as edits.
    EXPECT_TRUE(device.rows(u"SELECT * FROM sync_touched WHERE entity = 'cookbooks'"_s).isEmpty());

    // All here: a third run fetches nothing.
    QCoro::waitFor(device.covers.run());
    EXPECT_EQ(backend.images().downloadCount(), 15);
}

TEST_F(RekeyingTest, ACoverIsFetchedUnlessALocalFileShowsItOrItsServerPathCannotNameOne)
{
    struct Case
    {
        const char *what;
        // "FILE" is a non-empty file of the test, "EMPTY" an empty one.
        std::optional<QString> imagePath;
        QString serverPath;
        bool deleted = false;
        bool fetched;
    };
    const Case cases[] = {
        { "web address and server path", u"https://example.org/cover.jpg"_s, u"abc/web.jpg"_s, false, true },
        { "no local path", std::nullopt, u"abc/none.jpg"_s, false, true },
        { "a server path as the local one", u"abc/old.jpg"_s, u"abc/new.jpg"_s, false, true },
        { "an empty local file", u"EMPTY"_s, u"abc/empty.jpg"_s, false, true },
        { "a missing local file", u"/nowhere/cover.jpg"_s, u"abc/missing.jpg"_s, false, true },
        { "a local file", u"FILE"_s, u"abc/local.jpg"_s, false, false },
        { "a last segment that climbs out", std::nullopt, u"abc/..\\x"_s, false, false },
        { "not a server path", std::nullopt, u"/abc/x.jpg"_s, false, false },
        { "an empty server path", std::nullopt, u""_s, false, false },
        { "in the trash", std::nullopt, u"abc/trashed.jpg"_s, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Device device(backend, u"abc"_s);
        if (!c.serverPath.isEmpty()) {
            backend.images().putImage(u"abc"_s, c.serverPath, coverBytes);
        }
        QString imagePath = c.imagePath.value_or(QString());
        if (c.imagePath == u"FILE"_s || c.imagePath == u"EMPTY"_s) {
            imagePath = device.folders.path(u"own.jpg"_s);
            QFile file(imagePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.imagePath == u"FILE"_s ? coverBytes : QByteArray());
        }
        device.sql(u"INSERT INTO cookbooks (id, name, image_path, image_server_path, updated_at, deleted_at) VALUES ('c1', 'Book', ?, ?, 5, ?)"_s,
            { c.imagePath ? SqlValue(imagePath) : SqlValue(), c.serverPath, c.deleted ? SqlValue(9) : SqlValue() });
        backend.clearLog();
        const int before = backend.images().downloadCount();

        QCoro::waitFor(device.covers.run());

        const QString expected = c.fetched ? device.folders.folders().documents + u"/images/community/cover_"_s + c.serverPath.section(u'/', -1)
                                           : (c.imagePath ? imagePath : u"null"_s);
        EXPECT_EQ(device.rows(u"SELECT image_path, image_server_path, updated_at FROM cookbooks WHERE id = 'c1'"_s),
            QStringList { expected + u" | "_s + c.serverPath + u" | 5"_s });
        EXPECT_EQ(backend.images().downloadCount() - before, c.fetched ? 1 : 0);
        if (!c.fetched) {
            EXPECT_TRUE(backend.requestsTo("GET", QString(u"/v1/images/"_s + c.serverPath)).isEmpty());
        }
    }
}

} // namespace
} // namespace bw::sync
