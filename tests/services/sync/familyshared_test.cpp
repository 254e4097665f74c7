/*
 * Runs the real push and pull of shared family content against a fake backend, with a temporary
 * library and a fake clock per device. FamilyDevice wires one account's database, session,
 * collaboration state and sync service together; FamilySharedTest adds an owner whose rows and
 * grants are placed straight on the server. Some tests call the push or pull step alone, others go
 * through a whole sync() to see what the service reports. The later tests check the family
 * client's own answers, then let two devices exchange edits through one backend.
 */
#include "app/services/sync/familyshared.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/tags.h"
#include "app/services/collab/collabservice.h"
#include "app/services/collab/collabsyncseam.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/serverdataapply.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::sync {
namespace {

using test::FakeBackend;
using test::Fault;
using test::LoggedRequest;

// Both the devices' clocks and most of the fake servers begin at this instant, so expected cursors
// and marks can be worked out as offsets from 09:00 UTC.
const QDateTime Start = QDateTime(QDate(2026, 12, 20), QTime(9, 0), Qt::UTC);

// One device of an account: its library file, its session against the fake backend, the collaboration
// state, the family client, and a sync service whose page apply and shared-content steps are the real
// ones (the own-data exchange is the service's own).
struct FamilyDevice
{
    // The startWait given to the service drops its callback, so no timed wait ever fires and syncs
    // happen only when a test asks for them. The hold on remote actions is passed as a lambda that
    // reaches the service when it is called.
    FamilyDevice(FakeBackend &backend, const QString &userId)
        : user(userId)
        , client(backend.client())
        , database(folders.path(userId + u".sqlite"_s), clock)
        , auth(*client, backend.baseUrl())
        , collab(preferences)
        , family(auth.service())
        , seam(collab)
        , service(SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = [](std::chrono::milliseconds, QObject *, std::function<void()>) {},
              .collaboration = seam,
              .exchangeRequestTimeout = 5s,
          })
        , apply(ServerDataApply::Dependencies { .database = database, .clock = clock, .holdRemoteAction = [this] { return service.holdRemoteAction(); } })
        , push(dependencies())
        , pull(dependencies())
    {
        // Waits for a job that does nothing, so the database has completed a first job before the
        // collaboration state and the service are given it.
        QCoro::waitFor(database.run([](Executor &) {}));
        clock.setDateTime(Start);
        backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = u"Name of "_s + userId });
        auth.signIn(userId, backend.issueToken(userId));
        collab.setDatabase(database);
        service.setDatabase(database);
        // One ServerDataApply takes both the pages and the deletions, and the pull reaches the
        // same object through dependencies(), so own and shared content are written by the same
        // code.
        service.setSteps(SyncSteps { .pages = &apply, .deletions = &apply, .sharedPush = &push, .familyPull = &pull });
    }

    // Called from the constructor for push and pull, and again by a test that builds a second pull
    // over the same state. The lambdas capture this and the other entries refer to members, so the
    // device must stay where it was built and outlive every step made from this.
    FamilySharedDependencies dependencies()
    {
        return { .service = service,
            .requests = auth.service(),
            .collab = collab,
            .family = family,
            .clock = clock,
            .database = [this] { return &database; },
            .apply = [this] { return &apply; } };
    }

    // Blocks until the job has run on the database and hands back the job's own result, so tests
    // use it for reads as well as writes.
    template<typename Job>
    auto write(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }
    // Gives the first column of the first row. A missing row and a NULL value both come back as
    // nullopt, so a test that expects nullopt for a column needs another check to show that the
    // row exists.
    [[nodiscard]] std::optional<QString> text(const QString &sql, const QString &id)
    {
        return write([sql, id](Executor &executor) -> std::optional<QString> {
            const std::optional<ResultRow> row = executor.selectFirst(sql, { id });
            if (!row || row->values().at(0).isNull()) {
                return std::nullopt;
            }
            return row->values().at(0).toText();
        });
    }
    [[nodiscard]] std::optional<QString> recipeTitle(const QString &id)
    {
        return text(u"SELECT title FROM recipes WHERE id = ?"_s, id);
    }
    // A shared cookbook is held in two places: the row names its owner, while the collaboration
    // state holds the permission. Both are set here without asking the server, so a test can make
    // the device believe in a right the server does not grant.
    void addSharedCookbook(const QString &cookbookId, const QString &owner, const QString &permission)
    {
        write([cookbookId, owner, stamp = clock.nowLocal()](Executor &executor) {
            CookbooksTable::insert(
                executor, { .id = cookbookId, .name = QString(u"Shared "_s + cookbookId), .createdAt = stamp, .updatedAt = stamp, .sharedOwnerId = owner });
        });
        QCoro::waitFor(collab.markCollabCookbook(cookbookId, permission, std::nullopt, owner, std::nullopt));
    }
    // The caller picks the stamp, which decides whether the recipe counts as changed before or
    // after a stored push mark. Nothing is marked dirty here.
    void addRecipe(const QString &id, const QString &cookbookId, const QString &title, const QDateTime &stamp)
    {
        write([=](Executor &executor) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title, .createdAt = stamp, .updatedAt = stamp });
        });
    }
    // Moves updated_at to the device's clock in whole seconds and leaves the dirty marks alone. A
    // test that needs the edit to look newer therefore has to advance the clock by at least a
    // second first.
    void editRecipe(const QString &id, const QString &title)
    {
        write([id, title, stamp = clock.nowLocal()](Executor &executor) {
            executor.execute(u"UPDATE recipes SET title = ?, updated_at = ? WHERE id = ?"_s, { title, stamp.toSecsSinceEpoch(), id });
        });
    }
    [[nodiscard]] QStringList dirty() const
    {
        return collab.dirtyCookbookRecipeIds();
    }
    // Reads a date kept for this device's user, even when another account is signed in by then;
    // nullopt means that none was stored.
    [[nodiscard]] std::optional<QDateTime> stored(QStringView base)
    {
        return service.settings().readDate(base, user);
    }
    // The callback removes the local copy through runAsRemote, so that the removal is not
    // journalled as a deletion by the user. Without that, leaving could send deletions of the
    // owner's content with a later sync.
    bool leave(const QString &cookbookId)
    {
        return QCoro::waitFor(collab.leaveSharedCookbook(cookbookId, family, [this](QString id) -> QCoro::Task<> {
            co_await service.runAsRemote([id](Executor &executor) { CookbookDao(executor).removeSharedCookbookLocally(id); });
        }));
    }

    // The members below are constructed in the order they are declared. The database needs folders
    // and clock, the session needs the client, the seam needs the collaboration state, and the
    // last three need the service, so a member moved above one it uses would be handed something
    // not yet constructed.
    QString user;
    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    collab::CollabService collab;
    family::BackendFamilyService family;
    collab::CollabSyncSeam seam;
    SyncService service;
    ServerDataApply apply;
    SharedCookbookPushStep push;
    FamilySharedPull pull;
};

// Keeps the order of the rows and throws if one has no id, since at() does not accept a missing
// key.
QStringList idsIn(const Json &rows)
{
    QStringList ids;
    for (const Json &row : rows) {
        ids.append(toQString(row.at("id")));
    }
    return ids;
}

class FamilySharedTest : public ::testing::Test
{
protected:
    // Runs after the device member is built, so the account u1 already exists when the family is
    // made.
    FamilySharedTest()
    {
        backend.setServerTime(Start);
        backend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s, .name = u"Olive"_s });
        backend.family().makeFamily({ u"owner1"_s, u"u1"_s });
    }

    // A request whose body could not be read as JSON still adds an empty entry, so the size of the
    // list equals the number of pushes sent.
    [[nodiscard]] QList<Json> pushBodies() const
    {
        QList<Json> bodies;
        for (const LoggedRequest &request : backend.requestsTo("POST", u"/v1/collab/cookbook-push")) {
            bodies.append(request.json.value_or(Json()));
        }
        return bodies;
    }
    // The owner's cookbook as its own device pushed it, shared with the device's account.
    void ownerShares(const QString &cookbookId, const QString &permission)
    {
        // The row goes directly into the owner's data on the server, so no owner device has to
        // sync first.
        backend.sync().putRow(
            u"owner1"_s, u"cookbooks", Json { { "id", jsonString(cookbookId) }, { "name", "Olive's book" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } });
        backend.family().share(u"owner1"_s, u"cookbook"_s, cookbookId, u"u1"_s, permission);
    }
    // Both stamps are 08:00, one hour before Start. Calling this again with the same id and
    // another title would not make the row look newer by its own updatedAt.
    void ownerRecipe(const QString &id, const QString &cookbookId, const QString &title)
    {
        backend.sync().putRow(u"owner1"_s,
            u"recipes",
            Json { { "id", jsonString(id) },
                { "cookbookId", jsonString(cookbookId) },
                { "title", jsonString(title) },
                { "createdAt", "2026-12-20T08:00:00.000Z" },
                { "updatedAt", "2026-12-20T08:00:00.000Z" } });
    }
    // The number counts the rows applied: a cookbook with one recipe gives 2. Zero is still a
    // successful pull, while nullopt stands for one that failed. The time passed in becomes the
    // cursor when the answer names none.
    std::optional<int> pullNow(bool full = false)
    {
        return QCoro::waitFor(device.pull.run(device.user, full, device.clock.nowLocal()));
    }
    // Also true when there was nothing to send, so tests look at pushBodies() to learn whether a
    // request went out.
    bool pushNow()
    {
        return QCoro::waitFor(device.push.run(device.user, device.clock.nowLocal()));
    }

    // Declared before the device, whose constructor takes a client from it and registers the
    // account there.
    FakeBackend backend;
    FamilyDevice device { backend, u"u1"_s };
};

TEST_F(FamilySharedTest, TheCursorIsTheLastServerTimeAndTheNextPullAsksFrom120SecondsBefore)
{
    test::DiagnosticCapture capture;
    // Nothing is shared yet, so the answer has no rows, but it does carry the server's time.
    EXPECT_EQ(pullNow(), 0);
    // Nothing was applied, yet the cursor moves on; only an applied pull is logged.
    EXPECT_EQ(device.stored(SyncKeys::familyCursor), Start);
    EXPECT_TRUE(capture.linesOf(u"Sync").filter(u"shared family entities"_s).isEmpty());

    ownerShares(u"cb-s"_s, u"read"_s);
    ownerRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s);
    backend.advance(10min);
    // The device's clock follows the server's by the same ten minutes, so both stand at 09:10 for
    // the second pull.
    device.clock.advanceMillis(10 * 60 * 1000);
    EXPECT_EQ(pullNow(), 2);
    EXPECT_EQ(capture.linesOf(u"Sync").filter(u"[Sync] Pulled 2 shared family entities"_s).size(), 1);
    EXPECT_EQ(device.stored(SyncKeys::familyCursor), Start.addSecs(600));

    const QList<LoggedRequest> asked = backend.requestsTo("GET", u"/v1/family/shared");
    ASSERT_EQ(asked.size(), 2);
    // No cursor was stored before the first pull, so it asks without a lower bound.
    EXPECT_TRUE(asked[0].formValue(u"since").isNull());
    // The first pull stored 09:00, and 120 seconds before that is 08:58. The bound comes from the
    // stored cursor and not from the time of the second pull, which would have given 09:08.
    EXPECT_EQ(parseTime(asked[1].formValue(u"since")), Start.addSecs(-120));
    // A full pull asks for everything again.
    EXPECT_EQ(pullNow(true), 2);
    // The cursor stored at 09:10 is passed over, and the two rows the device already holds are
    // counted again.
    EXPECT_TRUE(backend.requestsTo("GET", u"/v1/family/shared").last().formValue(u"since").isNull());

    // An answer without a server time leaves the device's own time as the cursor.
    device.clock.advanceMillis(5000);
    // Only the device's clock moved, to 09:10:05, while the server still stands at 09:10:00. The
    // five seconds show which of the two clocks the cursor was taken from.
    backend.failNext(u"/v1/family/shared", Fault::answer(FakeBackend::jsonAnswer(Json { { "shares", Json::array() } })));
    EXPECT_EQ(pullNow(), 0);
    EXPECT_EQ(device.stored(SyncKeys::familyCursor), device.clock.nowLocal().toUTC());
}

TEST_F(FamilySharedTest, APullThatEndsUnderAnotherAccountKeepsWhatItAppliedButNotTheCursor)
{
    ownerShares(u"cb-s"_s, u"read"_s);
    ownerRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s);
    // The request is answered normally, and the account then changes before the pull has finished
    // its work. That is the moment at which the pull must notice that the session is no longer the
    // one it started under.
    backend.failNext(u"/v1/family/shared", Fault::none().then([this] { device.auth.signIn(u"u2"_s, u"token-of-u2"_s); }));
    EXPECT_EQ(pullNow(), 2);
    EXPECT_EQ(device.recipeTitle(u"r1"_s), u"Soup"_s);
    // Looked up for u1, the account the pull was started for. With no cursor stored, the next pull
    // for u1 asks for everything again.
    EXPECT_FALSE(device.stored(SyncKeys::familyCursor).has_value());
}

TEST_F(FamilySharedTest, APulledSharedCookbookRecordsItsAccessAndOwnerAndAnAnswerWithoutGrantsTakesThemAway)
{
    ownerShares(u"cb-s"_s, u"edit"_s);
    ownerRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s);
    // The count is the cookbook and its recipe; the grant itself is not counted.
    ASSERT_EQ(pullNow(), 2);
    EXPECT_EQ(device.text(u"SELECT shared_owner_id FROM cookbooks WHERE id = ?"_s, u"cb-s"_s), u"owner1"_s);
    EXPECT_EQ(device.recipeTitle(u"r1"_s), u"Soup"_s);
    EXPECT_TRUE(device.collab.canEditCookbook(u"cb-s"_s));
    const collab::CookbookOwner *owner = device.collab.cookbookOwners().find(u"cb-s"_s);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->name, u"Olive"_s);

    // The grant still exists on the fake server, but this prepared answer lists none. The device
    // has to take the list in the answer as complete and not merge it with what it knew.
    backend.failNext(
        u"/v1/family/shared", Fault::answer(FakeBackend::jsonAnswer(Json { { "shares", Json::array() }, { "serverTime", "2026-12-20T09:01:00.000Z" } })));
    // No rows were applied, yet the access and owner records below must change: they follow the
    // shares in the answer and not the row count.
    EXPECT_EQ(pullNow(), 0);
    EXPECT_TRUE(device.collab.cookbookAccess().isEmpty());
    EXPECT_TRUE(device.collab.cookbookOwners().isEmpty());
}

TEST_F(FamilySharedTest, ASharedRecipeStillWaitingToBePushedIsNotOverwritten)
{
    device.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
    device.addRecipe(u"r1"_s, u"cb-s"_s, u"Mine"_s, Start.addSecs(-3600));
    // This stamp is 08:00, the same as the updatedAt of the owner's row. The pull is still
    // expected to write "New", so the server's copy wins over an unmarked recipe of equal age.
    device.addRecipe(u"r2"_s, u"cb-s"_s, u"Old"_s, Start.addSecs(-3600));
    // Only r1 is marked. The dirty mark is the one difference between the two recipes and decides
    // which of them the pull may replace.
    QCoro::waitFor(device.collab.markRecipeDirty(u"r1"_s));
    ownerShares(u"cb-s"_s, u"edit"_s);
    ownerRecipe(u"r1"_s, u"cb-s"_s, u"Theirs"_s);
    ownerRecipe(u"r2"_s, u"cb-s"_s, u"New"_s);

    ASSERT_TRUE(pullNow().has_value());
    EXPECT_EQ(device.recipeTitle(u"r1"_s), u"Mine"_s);
    EXPECT_EQ(device.recipeTitle(u"r2"_s), u"New"_s);
    // The skipped recipe keeps its mark, so the next push still sends it.
    EXPECT_EQ(device.dirty(), QStringList { u"r1"_s });
}

TEST_F(FamilySharedTest, AListGrantIsRecordedAsForeignOnceAndNotWrittenAgain)
{
    // Only the grant is placed on the server, without a list row, so the id must be recorded from
    // the grant alone.
    backend.family().share(u"owner1"_s, u"shopping_list"_s, u"list-o1"_s, u"u1"_s, u"check"_s);
    ASSERT_TRUE(pullNow().has_value());
    EXPECT_EQ(device.service.settings().foreignIds(device.user).value(u"shoppingLists"_s), QSet<QString> { u"list-o1"_s });

    // Stored in a form the program never writes: a second write would put it back in its own form.
    const QString key = device.service.settings().key(SyncKeys::foreignIds, device.user);
    // It parses to the same set as before, so comparing the sets finds no change while any rewrite
    // would lose the extra blanks.
    const QString spaced = uR"({ "shoppingLists" : [ "list-o1" ] })"_s;
    device.preferences.setString(key, spaced);
    ASSERT_TRUE(pullNow().has_value());
    EXPECT_EQ(device.preferences.string(key), spaced);

    // What the device transfer leaves out: the foreign list and the collaborative lists not the user's own.
    QCoro::waitFor(device.collab.markCollab(u"list-mine"_s, u"full"_s));
    QCoro::waitFor(device.collab.markCollab(u"list-joined"_s, u"check"_s));
    // The id list-o1 comes from the recorded foreign ids and list-joined from its "check" mark.
    // The mark "full" on list-mine keeps that one out, although it is collaborative as well.
    EXPECT_EQ(QCoro::waitFor(device.service.sharedWithMe(device.database)).lists, (QSet<QString> { u"list-o1"_s, u"list-joined"_s }));
}

TEST_F(FamilySharedTest, AFamilyAnswerNeverChangesWhatTheAccountHoldsAsItsOwn)
{
    // Each array is added to one prepared answer and is empty unless the case fills it, so a case
    // names just the rows that reach for something the user owns.
    struct Case
    {
        const char *name;
        // Added to an answer that shares "cb-s" and brings its recipe "shared-r".
        Json cookbooks = Json::array();
        Json recipes = Json::array();
        Json tags = Json::array();
        Json deletions = Json::array();
        Json shoppingLists = Json::array();
        Json shoppingListItems = Json::array();
        // A grant of the user's own seeded cookbook.
        bool grantsStarter = false;
    };
    // The cases come at the user's rows by different routes. A grant names the starter cookbook
    // itself, a recipe reuses the id own-r to move it into cb-s, and the tag id owner1:mytag
    // becomes mytag once its prefix is cut. For shopping lists, list_default is sent without a
    // grant, own-item is claimed for list-o1, and pushed-in tries to enter the user's own list.
    // Deletions try the same for existing rows.
    const Case cases[] = {
        { .name = "the own starter cookbook granted and sent",
            .cookbooks = Json::array({ Json { { "id", "starter" }, { "name", "Taken" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } } }),
            .recipes
            = Json::array({ Json { { "id", "own-r" }, { "cookbookId", "starter" }, { "title", "Taken" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } } }),
            .grantsStarter = true },
        { .name = "an own recipe's id in a shared cookbook",
            .recipes
            = Json::array({ Json { { "id", "own-r" }, { "cookbookId", "cb-s" }, { "title", "Taken" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } } }) },
        { .name = "an own tag's id", .tags = Json::array({ Json { { "id", "owner1:mytag" }, { "name", "Taken" } } }) },
        { .name = "deletions of the own rows",
            .deletions = Json::array({ Json { { "entity", "cookbooks" }, { "id", "starter" } },
                Json { { "entity", "recipes" }, { "id", "own-r" } },
                Json { { "entity", "tags" }, { "id", "mytag" } } }),
            .grantsStarter = true },
        { .name = "the own default list and an item put into it",
            .shoppingLists = Json::array({ Json { { "id", "list_default" }, { "name", "Taken" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } } }),
            .shoppingListItems
            = Json::array({ Json { { "id", "own-item" }, { "listId", "list-o1" }, { "name", "Taken" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } },
                Json { { "id", "pushed-in" }, { "listId", "list_default" }, { "name", "Spam" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } } }) },
        { .name = "deletions of the own list and its item",
            .deletions = Json::array(
                { Json { { "entity", "shoppingLists" }, { "id", "list_default" } }, Json { { "entity", "shoppingListItems" }, { "id", "own-item" } } }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server and device, so rows left by one cannot hide or cause a
        // failure in the next.
        FakeBackend caseBackend;
        caseBackend.setServerTime(Start);
        FamilyDevice own(caseBackend, u"u1"_s);
        own.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
        // The starter cookbook and list_default are not inserted by this test: they come with a
        // new library, which is why their names are checked further down.
        own.addRecipe(u"own-r"_s, u"starter"_s, u"Mine"_s, Start.addSecs(-3600));
        own.write([](Executor &executor) {
            TagsTable::insert(executor, { .id = u"mytag"_s, .name = u"Mine"_s, .createdAt = Start.addSecs(-3600) });
            executor.execute(
                u"INSERT INTO shopping_list_items (id, list_id, name, created_at, updated_at) VALUES ('own-item', 'list_default', 'Mine', 0, 0)"_s);
        });

        // Owned by owner1, like the shared cookbook stored on the device above.
        Json grant = Json { { "resourceType", "cookbook" }, { "resourceId", "cb-s" }, { "permission", "edit" }, { "owner", Json { { "id", "owner1" } } } };
        Json shares = Json::array({ grant,
            Json { { "resourceType", "shopping_list" }, { "resourceId", "list-o1" }, { "permission", "check" }, { "owner", Json { { "id", "owner1" } } } } });
        // The array already holds its own copy of the grant, so changing the id here adds a second
        // cookbook grant and leaves the one for cb-s as it was.
        if (c.grantsStarter) {
            grant["resourceId"] = "starter";
            shares.push_back(grant);
        }
        Json recipes = c.recipes;
        // Placed after the case's own rows, so a row that is turned down must not stop the ones
        // that follow it.
        recipes.push_back(Json { { "id", "shared-r" }, { "cookbookId", "cb-s" }, { "title", "Shared" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } });
        const Json answer = Json { { "cookbooks", c.cookbooks },
            { "tags", c.tags },
            { "recipes", recipes },
            { "shoppingLists",
                [&c] {
                    Json lists = c.shoppingLists;
                    lists.push_back(Json { { "id", "list-o1" }, { "name", "Olive's list" }, { "updatedAt", "2026-12-20T08:00:00.000Z" } });
                    return lists;
                }() },
            { "shoppingListItems", c.shoppingListItems },
            { "deletions", c.deletions },
            { "shares", shares },
            { "serverTime", "2026-12-20T09:00:00.000Z" } };
        // Takes the place of the server's answer, so no rows or grants have to be set up in this
        // backend.
        caseBackend.failNext(u"/v1/family/shared", Fault::answer(FakeBackend::jsonAnswer(answer)));

        test::DiagnosticCapture capture;
        ASSERT_TRUE(QCoro::waitFor(own.pull.run(own.user, false, own.clock.nowLocal())).has_value());
        // Shows that the answer really was applied. Without this check, a pull that wrote nothing
        // would pass all the checks on the user's own rows.
        EXPECT_EQ(own.recipeTitle(u"shared-r"_s), u"Shared"_s);
        EXPECT_EQ(own.text(u"SELECT name FROM cookbooks WHERE id = ?"_s, u"starter"_s), u"My Recipes"_s);
        // The name read just before proves that the row is there, so nullopt here means that it
        // has no shared owner.
        EXPECT_EQ(own.text(u"SELECT shared_owner_id FROM cookbooks WHERE id = ?"_s, u"starter"_s), std::nullopt);
        EXPECT_EQ(own.recipeTitle(u"own-r"_s), u"Mine"_s);
        // A changed cookbook_id would move the recipe into the owner's book even if its title had
        // survived.
        EXPECT_EQ(own.text(u"SELECT cookbook_id FROM recipes WHERE id = ?"_s, u"own-r"_s), u"starter"_s);
        EXPECT_EQ(own.text(u"SELECT name FROM tags WHERE id = ?"_s, u"mytag"_s), u"Mine"_s);
        EXPECT_EQ(own.text(u"SELECT name FROM shopping_lists WHERE id = ?"_s, u"list_default"_s), u"Shopping List"_s);
        // List and name are read as one value: the hostile row would have turned it into
        // list-o1/Taken.
        EXPECT_EQ(own.text(u"SELECT list_id || '/' || name FROM shopping_list_items WHERE id = ?"_s, u"own-item"_s), u"list_default/Mine"_s);
        EXPECT_EQ(own.text(u"SELECT name FROM shopping_list_items WHERE id = ?"_s, u"pushed-in"_s), std::nullopt);
        // The granted list is another account's, and is written.
        EXPECT_EQ(own.text(u"SELECT name FROM shopping_lists WHERE id = ?"_s, u"list-o1"_s), u"Olive's list"_s);
        // Each case contains at least one row or deletion that must be refused, so each has to
        // leave such a line in the log.
        EXPECT_FALSE(capture.linesOf(u"Sync").filter(u"left alone"_s).isEmpty());
    }
}

// A shared tag or custom category arrives under the owner's id with the owner prefix cut; the owner's
// later changes and deletions of it must still reach the member, while an own tag under the same plain
// id stays the member's.
TEST_F(FamilySharedTest, TheOwnersLaterChangesOfSharedTagsAndCategoriesReachTheMemberButNeverItsOwnRows)
{
    // The member's own tag has the same plain id as one the owner creates below, but another name
    // and colour, so that an overwrite shows.
    device.write([](Executor &executor) {
        TagsTable::insert(executor, { .id = u"t-both"_s, .name = u"Mine"_s, .color = u"#111111"_s, .createdAt = Start.addSecs(-3600) });
    });
    // Calling it again with the same id replaces the owner's row on the server; createdAt stays
    // the same, so only name and colour differ.
    const auto ownerTag = [this](const char *id, const char *name, const char *color) {
        backend.sync().putRow(u"owner1"_s, u"tags", Json { { "id", id }, { "name", name }, { "color", color }, { "createdAt", "2026-12-20T08:00:00.000Z" } });
    };
    const auto ownerCategory = [this](const char *name, const char *emoji) {
        backend.sync().putRow(u"owner1"_s,
            u"customCategories",
            Json { { "id", "cc1" }, { "cookbookId", "cb-s" }, { "name", name }, { "emoji", emoji }, { "createdAt", "2026-12-20T08:00:00.000Z" } });
    };
    // Server and device move together, so the next pull happens at a later time on both sides.
    const auto later = [this] {
        backend.advance(10min);
        device.clock.advanceMillis(10 * 60 * 1000);
    };
    // Name and colour are read together, so a change that brought only one of them fails the
    // check; a deleted tag gives nullopt.
    const auto tag = [this](const QString &id) { return device.text(u"SELECT name || ' ' || color FROM tags WHERE id = ?"_s, id); };
    const auto category = [this] { return device.text(u"SELECT name || ' ' || emoji FROM custom_categories WHERE id = ?"_s, u"cc1"_s); };

    ownerShares(u"cb-s"_s, u"read"_s);
    ownerTag("t1", "Spicy", "#ff0000");
    ownerTag("t-both", "Olive's", "#222222");
    ownerCategory("Soups", "A");
    // The recipe carries both tags, so the member receives one that is new to it and one whose id
    // is already taken.
    backend.sync().putRow(u"owner1"_s,
        u"recipes",
        Json { { "id", "r1" },
            { "cookbookId", "cb-s" },
            { "title", "Soup" },
            { "tags", Json::array({ "t1", "t-both" }) },
            { "updatedAt", "2026-12-20T08:00:00.000Z" } });
    ASSERT_TRUE(pullNow().has_value());
    ASSERT_EQ(tag(u"t1"_s), u"Spicy #ff0000"_s);
    ASSERT_EQ(category(), u"Soups A"_s);
    EXPECT_EQ(tag(u"t-both"_s), u"Mine #111111"_s);

    // Only the small rows change: the recipe that names the tags is not sent again.
    later();
    // Three kinds of row change at once: a tag the member got from the owner, one that clashes
    // with its own, and a category.
    ownerTag("t1", "Hot", "#0000ff");
    ownerTag("t-both", "Olive's new", "#333333");
    ownerCategory("Broths", "B");
    ASSERT_TRUE(pullNow().has_value());
    EXPECT_EQ(tag(u"t1"_s), u"Hot #0000ff"_s);
    EXPECT_EQ(category(), u"Broths B"_s);
    EXPECT_EQ(tag(u"t-both"_s), u"Mine #111111"_s);

    // The owner's tag is not the member's to send as its own; the member's own tag is.
    ASSERT_TRUE(QCoro::waitFor(device.service.sync()).success());
    // On the member's device t1 has a plain id just like its own tags, so the id cannot tell them
    // apart. The device has to remember that it came from the owner.
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"tags", u"t1"_s).has_value());
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"tags", u"t-both"_s).has_value());

    // What the member's device was told of the rows survives a restart of the program.
    FamilySharedPull restarted(device.dependencies());
    later();
    // Both deletions name the owner's plain ids. Applied by id alone, the second would remove the
    // member's own tag.
    backend.sync().putDeletion(u"owner1"_s, u"tags", u"t1"_s);
    backend.sync().putDeletion(u"owner1"_s, u"tags", u"t-both"_s);
    // The new pull object has no memory of the earlier runs and can know that t1 is the owner's
    // only from what was stored. The database and preferences are the same ones as before.
    ASSERT_TRUE(QCoro::waitFor(restarted.run(device.user, false, device.clock.nowLocal())).has_value());
    EXPECT_EQ(tag(u"t1"_s), std::nullopt);
    EXPECT_EQ(tag(u"t-both"_s), u"Mine #111111"_s);

    // A custom category deleted under its owner-qualified id goes too.
    later();
    // The grant is repeated because an answer without it would take the access to cb-s away. The
    // id owner1:cc1 has to be matched to the local row cc1.
    backend.failNext(u"/v1/family/shared",
        Fault::answer(FakeBackend::jsonAnswer(
            Json { { "shares",
                       Json::array({ Json {
                           { "resourceType", "cookbook" }, { "resourceId", "cb-s" }, { "permission", "read" }, { "owner", Json { { "id", "owner1" } } } } }) },
                { "deletions", Json::array({ Json { { "entity", "customCategories" }, { "id", "owner1:cc1" } } }) },
                { "serverTime", "2026-12-20T10:00:00.000Z" } })));
    ASSERT_TRUE(pullNow().has_value());
    EXPECT_EQ(category(), std::nullopt);
}

TEST_F(FamilySharedTest, WithNoMarkAndNothingDirtyThePushSendsNothingAndStoresTheRunStart)
{
    device.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
    // Stamped a minute before Start and not marked dirty. Without a stored mark there is no point
    // to compare it with, so the push leaves it out.
    device.addRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s, Start.addSecs(-60));
    EXPECT_TRUE(pushNow());
    EXPECT_TRUE(pushBodies().isEmpty());
    // The mark is the time at which the run began, 09:00, and is stored even though no request was
    // sent.
    EXPECT_EQ(device.stored(SyncKeys::collabCookbookMark), Start);

    // From the mark on, an edit in an editable shared cookbook is found without being marked.
    device.clock.advanceMillis(60'000);
    // The edit is stamped 09:01:00, after the mark of 09:00:00, and is found by that comparison
    // alone.
    device.editRecipe(u"r1"_s, u"Better soup"_s);
    device.clock.advanceMillis(5000);
    // The grant is needed on the server only now, because the first push sent nothing that could
    // have been refused.
    ownerShares(u"cb-s"_s, u"edit"_s);
    EXPECT_TRUE(pushNow());
    ASSERT_EQ(pushBodies().size(), 1);
    EXPECT_EQ(idsIn(pushBodies()[0]["recipes"]), QStringList { u"r1"_s });
    EXPECT_TRUE(device.dirty().isEmpty());
    // The recipe is stored among the owner's rows, not among those of the account that sent it.
    EXPECT_EQ(backend.sync().row(u"owner1"_s, u"recipes", u"r1"_s)->row["title"], "Better soup");
}

TEST_F(FamilySharedTest, APushedRecipeCarriesTagsOnlyWhenItsTagsWereChangedAndNeverTheUsersOwnPlainOnes)
{
    device.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
    ownerShares(u"cb-s"_s, u"edit"_s);
    // Both recipes get the same cookbook, stamp and tags, so the journal entry made below is the
    // only difference between them.
    for (const QString &id : { u"r-tagged"_s, u"r-untouched"_s }) {
        device.addRecipe(id, u"cb-s"_s, id, Start.addSecs(-60));
    }
    device.write([](Executor &executor) {
        // Only mytag is given a row in the tags table; t-elsewhere has none. That is how the
        // device can tell a plain id of its own from one known only to the owner.
        TagsTable::insert(executor, { .id = u"mytag"_s, .name = u"Mine"_s, .createdAt = Start.addSecs(-3600) });
        for (const QString &recipe : { u"r-tagged"_s, u"r-untouched"_s }) {
            // The owner's tag, a built-in one, the user's own and a plain one only the owner has.
            for (const QString &tag : { u"owner1:t-own"_s, u"tag_vegan"_s, u"mytag"_s, u"t-elsewhere"_s }) {
                RecipeTagsTable::insert(executor, { .recipeId = recipe, .tagId = tag });
            }
        }
        // Records a change to the tag set of r-tagged. The dirty mark alone sends the recipe, and
        // this entry is what makes its tags go along.
        SyncJournal::touch(executor, JournalEntity::recipeTags, u"r-tagged"_s);
    });
    QCoro::waitFor(device.collab.markRecipesDirty({ u"r-tagged"_s, u"r-untouched"_s }));
    device.clock.advanceMillis(5000);

    EXPECT_TRUE(pushNow());
    ASSERT_EQ(pushBodies().size(), 1);
    const Json recipes = pushBodies()[0]["recipes"];
    ASSERT_EQ(recipes.size(), 2u);
    for (const Json &recipe : recipes) {
        // Matched by id, so the test does not depend on the order of the recipes in the request.
        if (recipe.at("id") == "r-tagged") {
            EXPECT_EQ(recipe.at("tags"), Json::array({ "owner1:t-own", "tag_vegan", "t-elsewhere" }));
        } else {
            // The key has to be missing altogether. An empty array would be a statement that the
            // recipe has no tags, although it has four.
            EXPECT_FALSE(recipe.contains("tags"));
        }
        EXPECT_TRUE(recipe.contains("recipeLinks"));
    }
    // The sent tag set is no longer waiting.
    EXPECT_FALSE(device.write([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::recipeTags); }).contains(u"r-tagged"_s));
}

TEST_F(FamilySharedTest, ARecipeEditedAgainWhileThePushWasUnderWayStaysDirty)
{
    device.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
    ownerShares(u"cb-s"_s, u"edit"_s);
    device.addRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s, Start.addSecs(-60));
    device.addRecipe(u"r2"_s, u"cb-s"_s, u"Stew"_s, Start.addSecs(-60));
    QCoro::waitFor(device.collab.markRecipesDirty({ u"r1"_s, u"r2"_s }));
    // The push goes through, and the second edit is made before the device has dealt with the
    // answer. The copy of r2 that was sent is stamped 08:59:00 and the new one 09:00:02, so
    // clearing its mark would lose the second title.
    backend.failNext(u"/v1/collab/cookbook-push", Fault::none().then([this] {
        device.clock.advanceMillis(2000);
        device.editRecipe(u"r2"_s, u"Stew again"_s);
    }));
    EXPECT_TRUE(pushNow());
    // r1 was not touched in between, so its mark is gone, which shows that marks are cleared
    // recipe by recipe.
    EXPECT_EQ(device.dirty(), QStringList { u"r2"_s });
}

TEST_F(FamilySharedTest, ARecipeWhoseCookbookFellToReadIsDroppedUnsent)
{
    device.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"read"_s);
    device.addRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s, Start.addSecs(-60));
    // The id "gone" has no recipe row at all. It has to leave the dirty list as well, or each
    // later push would find it there again.
    QCoro::waitFor(device.collab.markRecipesDirty({ u"r1"_s, u"gone"_s }));
    // Dropping what may not be sent counts as a completed push, not as a failed one.
    EXPECT_TRUE(pushNow());
    EXPECT_TRUE(pushBodies().isEmpty());
    EXPECT_TRUE(device.dirty().isEmpty());
}

TEST_F(FamilySharedTest, AFailedPushChangesNothingAndTheRunTellsOfIt)
{
    // A case without a fault lets the fake server decide by the permission it holds, which is how
    // the withdrawn right is tested.
    struct Case
    {
        const char *name;
        std::optional<Fault> fault;
        // What the owner granted on the server; the device still holds "edit".
        QString serverPermission = u"edit"_s;
    };
    const Case cases[] = {
        { .name = "server error", .fault = Fault::status(500, R"({"error":"boom"})") },
        { .name = "dropped answer", .fault = Fault::dropConnection() },
        { .name = "edit right taken back on the server", .serverPermission = u"read"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend caseBackend;
        caseBackend.setServerTime(Start);
        caseBackend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s });
        caseBackend.family().makeFamily({ u"owner1"_s, u"u1"_s });
        FamilyDevice own(caseBackend, u"u1"_s);
        caseBackend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, c.serverPermission);
        own.addSharedCookbook(u"cb-s"_s, u"owner1"_s, u"edit"_s);
        own.addRecipe(u"r1"_s, u"cb-s"_s, u"Soup"_s, Start.addSecs(-60));
        // Lets the test see that a failed push leaves the waiting tag change in place along with
        // the dirty mark.
        own.write([](Executor &executor) { SyncJournal::touch(executor, JournalEntity::recipeTags, u"r1"_s); });
        QCoro::waitFor(own.collab.markRecipeDirty(u"r1"_s));
        // Ten minutes before Start, so it differs from every time the run could store, and an
        // unwanted update is noticed.
        const QDateTime mark = Start.addSecs(-600);
        own.service.settings().saveDate(SyncKeys::collabCookbookMark, own.user, mark);
        own.clock.advanceMillis(5000);

        if (c.fault) {
            caseBackend.failNext(u"/v1/collab/cookbook-push", *c.fault, 2);
        }
        // The whole sync is run, not just the push step, because the failure must not make the
        // sync itself fail. It shows up in health() only.
        const SyncResult result = QCoro::waitFor(own.service.sync());
        EXPECT_TRUE(result.success()) << result.error().toStdString();
        EXPECT_TRUE(own.service.health().sharedPushFailed);
        // The mark, the dirty id and the journal entry must all survive, since the next push finds
        // its work through them.
        EXPECT_EQ(own.dirty(), QStringList { u"r1"_s });
        EXPECT_EQ(own.stored(SyncKeys::collabCookbookMark), mark);
        EXPECT_TRUE(own.write([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::recipeTags); }).contains(u"r1"_s));
        EXPECT_FALSE(caseBackend.sync().row(u"owner1"_s, u"recipes", u"r1"_s).has_value());
    }
}

TEST_F(FamilySharedTest, PullingSharedContentNowAsksForAllOfItUntilAnAnswerCame)
{
    // The first sync has no cursor and asks without one; its answer then stores a cursor the later
    // requests could have used.
    ASSERT_TRUE(QCoro::waitFor(device.service.sync()).success());
    ASSERT_TRUE(device.stored(SyncKeys::familyCursor).has_value());
    backend.failNext(u"/v1/family/shared", Fault::status(500));
    // This asks for everything and gets the 500. The wish for a full pull has to outlast the
    // failure, or the next sync would go back to the cursor and ask only for recent changes.
    QCoro::waitFor(device.service.pullSharedNow());
    EXPECT_TRUE(device.service.health().sharedPullFailed);
    ASSERT_TRUE(QCoro::waitFor(device.service.sync()).success());

    QStringList since;
    for (const LoggedRequest &request : backend.requestsTo("GET", u"/v1/family/shared")) {
        since.append(request.formValue(u"since").isNull() ? u"none"_s : u"cursor"_s);
    }
    // The first run, the failed full pull, then the full pull again although a cursor is stored.
    EXPECT_EQ(since, (QStringList { u"none"_s, u"none"_s, u"none"_s }));
    // The answered pull in the last sync clears the flag that the failed one had set.
    EXPECT_FALSE(device.service.health().sharedPullFailed);
}

TEST(FamilyServiceAgainstTheBackend, EachSharedPathAnswersNothingWhenTheServerFailsOrDropsTheAnswer)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        Fault fault;
        // The failure's log line, when the path writes one of its own for it.
        QString logged;
    };
    // Where the body is JSON, the log line takes its text from the error field, as with "boom"; an
    // unreadable body gives "Request failed". The cases with an empty last field are checked for
    // their result only.
    const Case cases[] = {
        { "push refused", "POST", u"/v1/collab/cookbook-push"_s, Fault::status(500, R"({"error":"boom"})"), u"[Collab] cookbook-push failed: boom"_s },
        { "push unreadable", "POST", u"/v1/collab/cookbook-push"_s, Fault::nonJson(500), u"[Collab] cookbook-push failed: Request failed"_s },
        { "push dropped", "POST", u"/v1/collab/cookbook-push"_s, Fault::dropConnection(), u"[Collab] cookbook-push: "_s },
        { "shared content refused", "GET", u"/v1/family/shared"_s, Fault::status(500), {} },
        { "shared content dropped", "GET", u"/v1/family/shared"_s, Fault::dropConnection(), u"[Family] getSharedContent: "_s },
        { "listing refused", "GET", u"/v1/family/shares"_s, Fault::status(500), {} },
        // Leaving reads the listing itself, and names itself when that fails.
        { "listing dropped", "GET", u"/v1/family/shares"_s, Fault::dropConnection(), u"[Family] leaveSharedResource: "_s },
        { "removal refused", "DELETE", u"/v1/family/shares/share-1"_s, Fault::status(500), {} },
        { "removal dropped", "DELETE", u"/v1/family/shares/share-1"_s, Fault::dropConnection(), u"[Family] leaveSharedResource: "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        backend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s });
        backend.family().makeFamily({ u"owner1"_s, u"u1"_s });
        FamilyDevice device(backend, u"u1"_s);
        // The first grant in a new backend, and the one the DELETE cases name as share-1 in their
        // path. An extra grant made before it would shift that id.
        backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, u"edit"_s);
        backend.failNext(c.method, c.path, c.fault, 2);

        // Started after the set-up, so the lines it holds come from the call under test.
        test::DiagnosticCapture capture;
        bool failed = false;
        // The path selects the client method. Leaving covers both the listing and the removal,
        // since it first reads the shares and then deletes the matching ones.
        if (c.path == u"/v1/collab/cookbook-push"_s) {
            failed = !QCoro::waitFor(device.family.collabCookbookPush({ Json { { "id", "r1" }, { "cookbookId", "cb-s" } } })).has_value();
        } else if (c.path == u"/v1/family/shared"_s) {
            failed = !QCoro::waitFor(device.family.getSharedContent(std::nullopt)).has_value();
        } else {
            failed = !QCoro::waitFor(device.family.leaveSharedResource(u"cb-s"_s));
            // The grant is still there: the server did not act on the failed request.
            EXPECT_EQ(backend.family().shares().size(), 1);
        }
        EXPECT_TRUE(failed);
        if (!c.logged.isEmpty()) {
            EXPECT_FALSE(capture.lines().filter(c.logged).isEmpty()) << capture.lines().join(u"\n"_s).toStdString();
        }
    }
}

TEST(FamilyServiceAgainstTheBackend, TheServerTakesPushedRecipesOnlyWhereTheGrantAllowsEditing)
{
    struct Case
    {
        const char *name;
        // Without a value no grant is made at all, which the server must treat like a refusal.
        std::optional<QString> permission;
        bool taken;
    };
    // The recipe does not exist on the server yet, so the "add" case shows that a new recipe is
    // accepted under that right; it does not cover changing an existing one.
    const Case cases[] = {
        { "edit", u"edit"_s, true },
        { "add", u"add"_s, true },
        { "read", u"read"_s, false },
        { "not shared at all", std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        backend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s });
        backend.family().makeFamily({ u"owner1"_s, u"u1"_s });
        FamilyDevice device(backend, u"u1"_s);
        if (c.permission) {
            backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, *c.permission);
        }
        const std::optional<Json> answer = QCoro::waitFor(device.family.collabCookbookPush(
            { Json { { "id", "r1" }, { "cookbookId", "cb-s" }, { "title", "Pie" }, { "tags", Json::array({ "owner1:t1", "tag_vegan" }) } } }));
        // A refused push answers nothing, and the next check makes sure that the server did not
        // store the recipe despite refusing it.
        EXPECT_EQ(answer.has_value(), c.taken);
        const std::optional<test::StoredSyncRow> stored = backend.sync().row(u"owner1"_s, u"recipes", u"r1"_s);
        ASSERT_EQ(stored.has_value(), c.taken);
        if (stored) {
            // The owner holds its own tag under its plain id.
            EXPECT_EQ(stored->row.at("tags"), Json::array({ "t1", "tag_vegan" }));
        }
    }
}

TEST(FamilyServiceAgainstTheBackend, LeavingACookbookRemovesEveryGrantOfItAndOnlyThose)
{
    FakeBackend backend;
    backend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s });
    backend.addAccount({ .id = u"owner2"_s, .email = u"owner2@example.org"_s });
    backend.family().makeFamily({ u"owner1"_s, u"owner2"_s, u"u1"_s });
    FamilyDevice device(backend, u"u1"_s);
    const QString first = backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, u"read"_s);
    // The same cookbook id granted by a second owner, so leaving has to remove more than the first
    // match it finds.
    const QString second = backend.family().share(u"owner2"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, u"edit"_s);
    // A shopping list with the id cb-s, so a match by id without the resource type would wrongly
    // remove this grant too.
    const QString list = backend.family().share(u"owner1"_s, u"shopping_list"_s, u"cb-s"_s, u"u1"_s, u"check"_s);
    const QString other = backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-other"_s, u"u1"_s, u"edit"_s);
    // One grant is gone by the time it is asked to go: that is as good as removed.
    backend.failNext("DELETE", QString(u"/v1/family/shares/"_s + second), Fault::status(404));

    EXPECT_TRUE(QCoro::waitFor(device.family.leaveSharedResource(u"cb-s"_s)));
    QStringList remaining;
    for (const test::FakeShare &share : backend.family().shares()) {
        remaining.append(share.id);
    }
    // The 404 was prepared in place of the real removal, so the second grant is still stored here
    // even though leaving counted it as gone. The list and the other cookbook remain because they
    // were not to be touched.
    EXPECT_EQ(remaining, (QStringList { second, list, other }));
    EXPECT_EQ(backend.requestsTo("DELETE", QString(u"/v1/family/shares/"_s + first)).size(), 1);
}

TEST(FamilySharingBetweenTwoAccounts, AnEditInACookbookSharedWithEditReachesTheOwnerAndLeavingTakesTheCopyAway)
{
    FakeBackend backend;
    backend.setServerTime(Start);
    FamilyDevice owner(backend, u"ann"_s);
    FamilyDevice member(backend, u"ben"_s);
    backend.family().makeFamily({ u"ann"_s, u"ben"_s });

    owner.write([](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"cb-ann"_s, .name = u"Ann's book"_s, .createdAt = Start.addSecs(-600), .updatedAt = Start.addSecs(-600) });
    });
    owner.addRecipe(u"r-ann"_s, u"cb-ann"_s, u"Pie"_s, Start.addSecs(-600));
    // Uploads the cookbook and the recipe, so that the content exists on the server before it is
    // shared.
    ASSERT_TRUE(QCoro::waitFor(owner.service.sync()).success());
    backend.family().share(u"ann"_s, u"cookbook"_s, u"cb-ann"_s, u"ben"_s, u"edit"_s);

    // Moves the server and only the device that is about to sync. After the member's two steps and
    // its ten extra seconds, the member stands at 09:01:10 while the owner is still at 09:00.
    const auto step = [&backend](FamilyDevice &device) {
        backend.advance(30s);
        device.clock.advanceMillis(30'000);
        const SyncResult result = QCoro::waitFor(device.service.sync());
        EXPECT_TRUE(result.success()) << result.error().toStdString();
        EXPECT_FALSE(device.service.health().sharedPushFailed);
        EXPECT_FALSE(device.service.health().sharedPullFailed);
    };
    step(member);
    EXPECT_EQ(member.recipeTitle(u"r-ann"_s), u"Pie"_s);
    EXPECT_EQ(member.text(u"SELECT shared_owner_id FROM cookbooks WHERE id = ?"_s, u"cb-ann"_s), u"ann"_s);
    ASSERT_TRUE(member.collab.canEditCookbook(u"cb-ann"_s));
    const SyncService::SharedContent shared = QCoro::waitFor(member.service.sharedWithMe(member.database));
    EXPECT_TRUE(shared.cookbooks.contains(u"cb-ann"_s));

    // Makes the edit 09:00:40, later than both the pulled recipe's 08:50 and the sync at 09:00:30.
    member.clock.advanceMillis(10'000);
    member.editRecipe(u"r-ann"_s, u"Ben's pie"_s);
    QCoro::waitFor(member.collab.markRecipeDirty(u"r-ann"_s));
    step(member);
    // An empty list means that the server took the edit; a refused push would have kept the id.
    EXPECT_TRUE(member.dirty().isEmpty());
    // The member's own push never sent the owner's content as the member's.
    EXPECT_FALSE(backend.sync().row(u"ben"_s, u"recipes", u"r-ann"_s).has_value());
    EXPECT_FALSE(backend.sync().row(u"ben"_s, u"cookbooks", u"cb-ann"_s).has_value());

    // The owner has no shared content to pull here: the edit comes back through the ordinary sync
    // of its own rows.
    step(owner);
    EXPECT_EQ(owner.recipeTitle(u"r-ann"_s), u"Ben's pie"_s);

    // An edit not yet sent goes with the cookbook when the member leaves it.
    member.clock.advanceMillis(10'000);
    member.editRecipe(u"r-ann"_s, u"Unsent"_s);
    QCoro::waitFor(member.collab.markRecipeDirty(u"r-ann"_s));
    ASSERT_TRUE(member.leave(u"cb-ann"_s));
    EXPECT_EQ(member.recipeTitle(u"r-ann"_s), std::nullopt);
    EXPECT_EQ(member.text(u"SELECT name FROM cookbooks WHERE id = ?"_s, u"cb-ann"_s), std::nullopt);
    // The mark has to go along with the recipe, or a later push would look for a row that no
    // longer exists.
    EXPECT_TRUE(member.dirty().isEmpty());
    EXPECT_FALSE(member.collab.isCollabCookbook(u"cb-ann"_s));
    EXPECT_TRUE(backend.family().shares().isEmpty());
    // Leaving is no edit of the owner's content: nothing of it goes to the server.
    EXPECT_TRUE(member.write([](Executor &executor) { return SyncJournal::pendingDeletions(executor); }).isEmpty());
    // Only the member's copy was removed; the owner's device still has the recipe with the edit
    // that was sent.
    EXPECT_EQ(owner.recipeTitle(u"r-ann"_s), u"Ben's pie"_s);
}

// The member's clock runs two days behind the server's. The edit the server takes from its cookbook
// push is the newest write of the row all the same: the owner's device, asked to send every row again
// (as after a device transfer), sends its older copy, which must not replace the member's edit.
TEST(FamilySharingBetweenTwoAccounts, AMembersEditOutlivesTheOwnersOlderCopyWhateverTheMembersClock)
{
    FakeBackend backend;
    backend.setServerTime(Start);
    FamilyDevice owner(backend, u"ann"_s);
    FamilyDevice member(backend, u"ben"_s);
    // The member's clock now reads 18 December 09:00, while the server and the owner's device are
    // at 20 December.
    member.clock.setDateTime(Start.addDays(-2));
    backend.family().makeFamily({ u"ann"_s, u"ben"_s });
    owner.write([](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"cb-ann"_s, .name = u"Ann's book"_s, .createdAt = Start.addSecs(-600), .updatedAt = Start.addSecs(-600) });
    });
    owner.addRecipe(u"r-ann"_s, u"cb-ann"_s, u"Pie"_s, Start.addSecs(-600));
    ASSERT_TRUE(QCoro::waitFor(owner.service.sync()).success());
    backend.family().share(u"ann"_s, u"cookbook"_s, u"cb-ann"_s, u"ben"_s, u"edit"_s);

    const auto step = [&backend](FamilyDevice &device) {
        backend.advance(30s);
        device.clock.advanceMillis(30'000);
        const SyncResult result = QCoro::waitFor(device.service.sync());
        EXPECT_TRUE(result.success()) << result.error().toStdString();
    };
    step(member);
    ASSERT_EQ(member.recipeTitle(u"r-ann"_s), u"Pie"_s);
    // Stamped 18 December 09:00:30, although the owner's copy says 20 December 08:50. Comparing
    // the two devices' stamps would make the newer edit look older.
    member.editRecipe(u"r-ann"_s, u"Ben's pie"_s);
    QCoro::waitFor(member.collab.markRecipeDirty(u"r-ann"_s));
    step(member);
    // Makes sure that the edit has reached the server before the owner's old copy is sent against
    // it.
    ASSERT_EQ(toQString(backend.sync().row(u"ann"_s, u"recipes", u"r-ann"_s)->row["title"]), u"Ben's pie"_s);

    // Set directly in the preferences to bring about the full upload. The date is 13 December,
    // well before the recipe's stamp, so the owner's unchanged "Pie" is among the rows to send.
    owner.preferences.setString(u"sync_push_all"_s, isoUtc(Start.addDays(-7)));
    step(owner);
    // The owner's device has just sent "Pie", and the server must have kept the title it already
    // had.
    EXPECT_EQ(toQString(backend.sync().row(u"ann"_s, u"recipes", u"r-ann"_s)->row["title"]), u"Ben's pie"_s);
    // Another sync gives the owner's device the chance to fetch the edit, so that both sides end
    // with the same title.
    step(owner);
    EXPECT_EQ(owner.recipeTitle(u"r-ann"_s), u"Ben's pie"_s);
}

TEST(FamilySharingBetweenTwoAccounts, LeavingACookbookTheServerWillNotLetGoOfChangesNothingHere)
{
    FakeBackend backend;
    backend.setServerTime(Start);
    FamilyDevice member(backend, u"ben"_s);
    // The cookbook exists only on the device; the server holds no grant for it. The refused
    // listing is what leaving has to stop at, before it can conclude that there is nothing to
    // remove.
    member.addSharedCookbook(u"cb-ann"_s, u"ann"_s, u"edit"_s);
    member.addRecipe(u"r-ann"_s, u"cb-ann"_s, u"Pie"_s, Start.addSecs(-60));
    QCoro::waitFor(member.collab.markRecipeDirty(u"r-ann"_s));
    backend.failNext("GET", u"/v1/family/shares"_s, Fault::status(500));

    // Since leaving failed, the callback that removes the local copy must not have run.
    EXPECT_FALSE(member.leave(u"cb-ann"_s));
    EXPECT_EQ(member.recipeTitle(u"r-ann"_s), u"Pie"_s);
    EXPECT_TRUE(member.collab.isCollabCookbook(u"cb-ann"_s));
    // The unsent edit keeps its mark, so it can still be pushed while the cookbook stays shared.
    EXPECT_EQ(member.dirty(), QStringList { u"r-ann"_s });
}

} // namespace
} // namespace bw::sync
