#include "app/services/sync/pushexchange.h"
#include "app/services/sync/rekeying.h"
#include "app/services/sync/serverdataapply.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/tags.h"
#include "app/services/http/httpclient.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/syncsettings.h"
#include "app/services/sync/synctime.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QRegularExpression>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::sync {
namespace {

using test::FakeBackend;
using test::Fault;
using test::LoggedRequest;

// What a device does with the pages and the deletions made elsewhere: records them, or writes them
// into its library as the program does.
enum class Pages { Recorded, Applied };

// One device of an account: its own library file, preferences, clock and session, and the exchange
// over them with recording steps (or the real apply of pages and deletions).
class Device
{
public:
    Device(FakeBackend &backend, const QString &userId, std::chrono::milliseconds requestTimeout = exchangeRequestTimeout, Pages pageSteps = Pages::Recorded)
        : m_backend(backend)
        , client(backend.client())
        , database(folders.path(u"library.sqlite"_s), clock)
        , auth(*client, backend.baseUrl())
        , settings(preferences, [this] { return auth.userId(); })
        , quiet(clock)
        , applier({ .database = database, .clock = clock, .holdRemoteAction = [this] { return quiet.hold(); } })
        , exchange(PushExchange::Dependencies {
              .requests = auth.service(),
              .settings = settings,
              .collaboration = collaboration,
              .steps = { .photos = &photos,
                  .pages = pageSteps == Pages::Applied ? static_cast<PageApplier *>(&applier) : &pages,
                  .deletions = pageSteps == Pages::Applied ? static_cast<RemoteDeletions *>(&applier) : &deletions,
                  .rekeying = &rekeying },
              .clock = clock,
              .requestTimeout = requestTimeout,
          })
    {
        // The first job opens and seeds the library; the device's time starts after it.
        QCoro::waitFor(database.run([](Executor &) {}));
        clock.setMillis(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000 + 10'000);
        signIn(userId);
    }

    void signIn(const QString &userId)
    {
        if (!m_backend.account(userId)) {
            m_backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
        }
        auth.signIn(userId, m_backend.issueToken(userId));
    }

    template<typename Job>
    auto write(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // One exchange, ten seconds after the last one began.
    test::TaskOutcome<ExchangeOutcome> exchangeOnce()
    {
        clock.advanceMillis(10'000);
        lastRunStart = clock.nowLocal();
        return test::outcomeOf(exchange.run(&database, auth.userId()));
    }
    SyncResult sync()
    {
        const test::TaskOutcome<ExchangeOutcome> outcome = exchangeOnce();
        if (!outcome.value) {
            ADD_FAILURE() << "the exchange failed: " << exceptionText(outcome.failure).toStdString();
            return SyncResult::failed(u"thrown"_s);
        }
        return outcome.value->result;
    }

    // The sync marks, without the latest server time of an answer, which is kept as soon as the
    // answer is taken.
    [[nodiscard]] QStringList markKeys() const
    {
        QStringList keys = preferences.keys();
        keys.removeIf([](const QString &key) { return !key.startsWith(u"sync_") || key.startsWith(u"sync_server_time"); });
        return keys;
    }

private:
    FakeBackend &m_backend;

public:
    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    SyncSettings settings;
    test::SetCollaboration collaboration;
    test::ScriptedPhotoBackfill photos;
    test::RecordingPageApplier pages;
    test::RecordingRemoteDeletions deletions;
    test::ReportingRekeying rekeying;
    QuietWindow quiet;
    ServerDataApply applier;
    PushExchange exchange;
    QDateTime lastRunStart;
};

QStringList idsIn(const Json &rows)
{
    QStringList ids;
    for (const Json &row : rows) {
        ids.append(toQString(row["id"]));
    }
    return ids;
}

QStringList memberNames(const Json &body)
{
    QStringList names;
    for (auto member = body.begin(); member != body.end(); ++member) {
        names.append(QString::fromStdString(member.key()));
    }
    return names;
}

void insertRecipe(Executor &executor, const QString &id, const QString &cookbookId, const QDateTime &stamp)
{
    RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = QString(u"Recipe "_s + id), .createdAt = stamp, .updatedAt = stamp });
}

void insertCookbook(Executor &executor, const QString &id, const QDateTime &stamp, const std::optional<QString> &sharedOwner = std::nullopt)
{
    CookbooksTable::insert(executor, { .id = id, .name = QString(u"Book "_s + id), .createdAt = stamp, .updatedAt = stamp, .sharedOwnerId = sharedOwner });
}

void insertItem(Executor &executor, const QString &id, const QString &listId, const QString &name, const QDateTime &stamp)
{
    ShoppingListItemsTable::insert(executor, { .id = id, .listId = listId, .name = name, .createdAt = stamp, .updatedAt = stamp });
}

class PushExchangeTest : public ::testing::Test
{
protected:
    PushExchangeTest()
    {
        backend.setServerTime(QDateTime::currentDateTimeUtc());
    }

    [[nodiscard]] QList<Json> pushBodies() const
    {
        QList<Json> bodies;
        for (const LoggedRequest &request : backend.requestsTo("POST", u"/v1/sync/push")) {
            bodies.append(request.json.value_or(Json()));
        }
        return bodies;
    }
    // The ids of the collection over every push request since the log was last cleared.
    [[nodiscard]] QStringList pushedIds(std::string_view collection) const
    {
        QStringList ids;
        for (const Json &body : pushBodies()) {
            if (body.contains(collection)) {
                ids += idsIn(body[collection]);
            }
        }
        return ids;
    }

    FakeBackend backend;
};

TEST_F(PushExchangeTest, SplitsRecipesIntoRequestsOfAHundredWithTheOtherCollectionsInTheFirstAndTheLast)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        for (int index = 0; index < 250; ++index) {
            insertRecipe(executor, u"recipe_%1"_s.arg(index, 3, 10, QChar(u'0')), u"starter"_s, stamp);
        }
    });
    test::DiagnosticCapture log;

    ASSERT_TRUE(device.sync().success());

    const QList<Json> bodies = pushBodies();
    ASSERT_EQ(bodies.size(), 3);
    const QStringList firstMembers {
        u"cookbooks"_s, u"categories"_s, u"customCategories"_s, u"customCourses"_s, u"tags"_s, u"shoppingCategories"_s, u"deletions"_s
    };
    const QStringList lastMembers { u"mealPlans"_s, u"shoppingLists"_s, u"shoppingListItems"_s };
    const QStringList head { u"lastSyncAt"_s, u"clientTime"_s, u"pull"_s };
    EXPECT_EQ(memberNames(bodies[0]), head + firstMembers + QStringList { u"recipes"_s });
    EXPECT_EQ(memberNames(bodies[1]), head + QStringList { u"recipes"_s });
    EXPECT_EQ(memberNames(bodies[2]), head + QStringList { u"recipes"_s } + lastMembers);
    const QList<qsizetype> sizes { qsizetype(bodies[0]["recipes"].size()), qsizetype(bodies[1]["recipes"].size()), qsizetype(bodies[2]["recipes"].size()) };
    EXPECT_EQ(sizes, (QList<qsizetype> { 100, 100, 50 }));
    EXPECT_EQ(bodies[0]["pull"], false);
    EXPECT_EQ(bodies[1]["pull"], false);
    EXPECT_EQ(bodies[2]["pull"], true);
    // Empty collections still go as arrays.
    EXPECT_EQ(bodies[0]["customCourses"], Json::array());
    EXPECT_EQ(bodies[0]["lastSyncAt"], nullptr);

    qsizetype sent = 0;
    for (const Json &body : bodies) {
        for (const std::string member : { "cookbooks",
                 "categories",
                 "customCategories",
                 "customCourses",
                 "tags",
                 "shoppingCategories",
                 "deletions",
                 "recipes",
                 "mealPlans",
                 "shoppingLists",
                 "shoppingListItems" }) {
            sent += body.contains(member) ? qsizetype(body[member].size()) : 0;
        }
    }
    EXPECT_EQ(log.linesOf(u"Sync").value(0), u"[Sync] Pushing %1 change(s) in 3 request(s) (full)"_s.arg(sent));
    EXPECT_TRUE(log.linesOf(u"Sync").value(1).startsWith(u"[Sync] Done: pushed %1, pulled "_s.arg(sent))) << log.lines().join(u'\n').toStdString();
}

TEST_F(PushExchangeTest, ReadsEachRequestsRecipesWithTheirChildrenWhenItBuildsThatRequest)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        for (int index = 0; index < 250; ++index) {
            insertRecipe(executor, u"r%1"_s.arg(index), u"starter"_s, stamp);
        }
    });
    // Whole rows of recipes and of their ingredients are read only for a request, never all at once.
    auto recipeReads = std::make_shared<std::atomic<int>>(0);
    auto ingredientReads = std::make_shared<std::atomic<int>>(0);
    device.database.setStatementObserver([recipeReads, ingredientReads](const QString &sql) {
        if (sql.startsWith(u"SELECT * FROM \"recipes\"")) {
            ++*recipeReads;
        } else if (sql.startsWith(u"SELECT * FROM \"ingredients\"")) {
            ++*ingredientReads;
        }
    });
    QList<std::pair<int, int>> readsAtEachRequest;
    for (int request = 0; request < 3; ++request) {
        backend.failNext(u"/v1/sync/push", Fault::none().then([&] { readsAtEachRequest.append({ recipeReads->load(), ingredientReads->load() }); }));
    }

    ASSERT_TRUE(device.sync().success());

    EXPECT_EQ(readsAtEachRequest, (QList<std::pair<int, int>> { { 1, 1 }, { 2, 2 }, { 3, 3 } }));
}

TEST_F(PushExchangeTest, WithNothingChangedOneRequestStillPulls)
{
    Device device(backend, u"u1"_s);
    ASSERT_TRUE(device.sync().success());
    const QDateTime firstStart = device.lastRunStart;
    backend.clearLog();
    test::DiagnosticCapture log;

    const SyncResult result = device.sync();

    ASSERT_TRUE(result.success());
    EXPECT_EQ(result.pushedCount, 0);
    const QList<Json> bodies = pushBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0]["pull"], true);
    for (const std::string member : { "cookbooks", "categories", "tags", "deletions", "recipes", "mealPlans", "shoppingLists", "shoppingListItems" }) {
        EXPECT_EQ(bodies[0][member], Json::array()) << member;
    }
    EXPECT_EQ(log.linesOf(u"Sync").value(0), u"[Sync] Pushing 0 change(s) in 1 request(s) (since %1)"_s.arg(isoUtc(firstStart)));
}

TEST_F(PushExchangeTest, SendsEachRowInItsWireForm)
{
    Device device(backend, u"u1"_s);
    const QDateTime now = device.clock.nowLocal();
    device.write([now](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"webcover"_s, .name = u"Web"_s, .imagePath = u"https://example.org/cover.jpg"_s, .createdAt = now });
        RecipesTable::insert(executor,
            { .id = u"localphoto"_s,
                .cookbookId = u"starter"_s,
                .title = u"Local"_s,
                .imagePath = u"/home/ann/photo.jpg"_s,
                .createdAt = now,
                .updatedAt = now });
        RecipesTable::insert(executor,
            { .id = u"webphoto"_s,
                .cookbookId = u"starter"_s,
                .title = u"Web"_s,
                .imagePath = u"https://example.org/photo.jpg"_s,
                .createdAt = now,
                .updatedAt = now });
        RecipesTable::insert(
            executor, { .id = u"trashed"_s, .cookbookId = u"starter"_s, .title = u"Old"_s, .deletedAt = now, .createdAt = now, .updatedAt = now });
        insertRecipe(executor, u"removed"_s, u"starter"_s, now);
        RecipeDao(executor).permanentlyDeleteRecipe(u"removed"_s);
    });

    ASSERT_TRUE(device.sync().success());

    const Json body = pushBodies().value(0);
    const auto rowOf = [&body](std::string_view collection, const QString &id) {
        for (const Json &row : body[collection]) {
            if (toQString(row["id"]) == id) {
                return row;
            }
        }
        return Json();
    };
    const Json vegan = rowOf("tags", u"tag_vegan"_s);
    EXPECT_EQ(vegan["createdAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(vegan["updatedAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(rowOf("recipes", u"localphoto"_s)["imagePath"], nullptr);
    EXPECT_EQ(rowOf("recipes", u"webphoto"_s)["imagePath"], nullptr);
    EXPECT_EQ(rowOf("cookbooks", u"webcover"_s)["imagePath"], "https://example.org/cover.jpg");
    EXPECT_EQ(rowOf("recipes", u"trashed"_s)["deletedAt"], jsonString(isoUtc(now)));
    EXPECT_TRUE(rowOf("recipes", u"removed"_s).is_null());
    ASSERT_EQ(body["deletions"].size(), 1u);
    const Json deletion = body["deletions"][0];
    EXPECT_EQ(memberNames(deletion), (QStringList { u"entity"_s, u"id"_s, u"deletedAt"_s }));
    EXPECT_EQ(deletion["entity"], "recipes");
    EXPECT_EQ(deletion["id"], "removed");

    // A renamed seeded tag leaves the epoch: its edit time from the journal is its update time.
    backend.clearLog();
    device.clock.advanceMillis(1'500);
    const QDateTime renamedAt = device.clock.nowLocal();
    device.write([](Executor &executor) {
        Tag tag = TagsTable::select(executor, u"WHERE id = 'tag_vegan'"_s).first();
        TagsTable::update(executor, { .name = u"Plant-based"_s }, u"id = ?"_s, { tag.id() });
        SyncJournal::touch(executor, JournalEntity::tags, tag.id());
    });
    ASSERT_TRUE(device.sync().success());
    const Json renamed = pushBodies().value(0)["tags"];
    ASSERT_EQ(idsIn(renamed), QStringList { u"tag_vegan"_s });
    EXPECT_EQ(renamed[0]["name"], "Plant-based");
    EXPECT_EQ(renamed[0]["createdAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(renamed[0]["updatedAt"], jsonString(isoUtc(renamedAt)));
}

TEST_F(PushExchangeTest, PushesEveryOwnRowFirstAndThenOnlyWhatChanged)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        insertRecipe(executor, u"r1"_s, u"starter"_s, stamp);
        insertRecipe(executor, u"r2"_s, u"starter"_s, stamp);
    });

    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushBodies().value(0)["lastSyncAt"], nullptr);
    EXPECT_TRUE(pushedIds("recipes").contains(u"r1"_s));
    EXPECT_EQ(device.preferences.boolean(u"sync_protocol_v2_u1"_s), true);
    const QDateTime firstStart = device.lastRunStart;

    // Three seconds of overlap: a row stamped two seconds before the last run began goes again, one
    // stamped four seconds before does not.
    device.write([firstStart](Executor &executor) {
        RecipeDao(executor).stampUpdated(u"r1"_s, firstStart.addSecs(-2));
        RecipeDao(executor).stampUpdated(u"r2"_s, firstStart.addSecs(-4));
        insertRecipe(executor, u"r3"_s, u"starter"_s, firstStart.addSecs(5));
    });
    const std::optional<QDateTime> cursor = device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s);
    ASSERT_TRUE(cursor);
    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushedIds("recipes"), (QStringList { u"r1"_s, u"r3"_s }));
    EXPECT_TRUE(pushedIds("cookbooks").isEmpty());
    EXPECT_TRUE(pushedIds("tags").isEmpty());
    EXPECT_EQ(pushBodies().value(0)["lastSyncAt"], jsonString(isoUtc(*cursor)));

    // A recipe the journal holds as touched (it followed its cookbook to a re-keyed id) goes whatever
    // its stamp, once.
    device.clock.advanceMillis(60'000);
    device.write([](Executor &executor) { SyncJournal::touch(executor, JournalEntity::recipes, u"r2"_s); });
    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushedIds("recipes"), QStringList { u"r2"_s });
    device.clock.advanceMillis(60'000);
    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_TRUE(pushedIds("recipes").isEmpty());
}

TEST_F(PushExchangeTest, APushEverythingRequestSendsEveryRowFromTheStoredPositionAndOneMadeMeanwhileSurvives)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) { insertRecipe(executor, u"r1"_s, u"starter"_s, stamp); });
    ASSERT_TRUE(device.sync().success());
    const QStringList everything = pushedIds("recipes") + pushedIds("tags") + pushedIds("cookbooks");
    const QString lastSyncAt = isoUtc(*device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s));

    device.settings.requestPushAll(device.clock.nowLocal());
    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushedIds("recipes") + pushedIds("tags") + pushedIds("cookbooks"), everything);
    EXPECT_EQ(pushBodies().value(0)["lastSyncAt"], jsonString(lastSyncAt));
    EXPECT_FALSE(device.preferences.contains(u"sync_push_all"_s));

    device.settings.requestPushAll(device.clock.nowLocal());
    const QDateTime later = device.clock.nowLocal().addSecs(30);
    backend.failNext(u"/v1/sync/push", Fault::none().then([&device, later] { device.settings.requestPushAll(later); }));
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(device.preferences.string(u"sync_push_all"_s), isoUtc(later));
}

TEST_F(PushExchangeTest, LeavesOutWhatOtherAccountsOwnAndItemsWithoutAName)
{
    Device device(backend, u"u1"_s);
    device.collaboration.cookbooks = { u"sharedwithme"_s };
    device.collaboration.listPermissions = { { u"readlist"_s, u"read"_s }, { u"addlist"_s, u"add"_s }, { u"fulllist"_s, u"full"_s } };
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        insertCookbook(executor, u"sharedwithme"_s, stamp);
        insertCookbook(executor, u"ownedbyother"_s, stamp, u"u9"_s);
        insertRecipe(executor, u"inshared"_s, u"sharedwithme"_s, stamp);
        insertRecipe(executor, u"inothers"_s, u"ownedbyother"_s, stamp);
        insertRecipe(executor, u"mine"_s, u"starter"_s, stamp);
        for (const QString &list : { u"readlist"_s, u"addlist"_s, u"fulllist"_s }) {
            ShoppingListsTable::insert(executor, { .id = list, .name = list, .createdAt = stamp, .updatedAt = stamp });
            insertItem(executor, QString(list + u"_item"_s), list, u"Milk"_s, stamp);
        }
        insertItem(executor, u"blank"_s, u"list_default"_s, u" \t "_s, stamp);
        insertItem(executor, u"eggs"_s, u"list_default"_s, u"Eggs"_s, stamp);
        for (const QString &list : { u"readlist"_s, u"addlist"_s, u"fulllist"_s, u"list_default"_s }) {
            SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, QString(list + u"_gone"_s), list);
        }
    });

    ASSERT_TRUE(device.sync().success());

    // A removal goes as its item would.
    QStringList removed;
    for (const Json &body : pushBodies()) {
        for (const Json &entry : body.value("deletions", Json::array())) {
            removed.append(toQString(entry["id"]));
        }
    }
    removed.sort();
    EXPECT_EQ(removed, (QStringList { u"fulllist_gone"_s, u"list_default_gone"_s }));
    EXPECT_EQ(pushedIds("recipes"), QStringList { u"mine"_s });
    EXPECT_EQ(pushedIds("cookbooks"), QStringList { u"starter"_s });
    EXPECT_EQ(pushedIds("shoppingLists"), (QStringList { u"list_default"_s, u"fulllist"_s }));
    EXPECT_EQ(pushedIds("shoppingListItems"), (QStringList { u"fulllist_item"_s, u"eggs"_s }));
}

TEST_F(PushExchangeTest, AfterSuccessStoresTheMarksAndAcknowledgesTheJournal)
{
    Device device(backend, u"u1"_s);
    const QDateTime now = device.clock.nowLocal();
    device.collaboration.listPermissions = { { u"shared"_s, u"full"_s } };
    device.collaboration.sentUntil = now.addSecs(-60);
    device.write([](Executor &executor) {
        SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"gone"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"sharedgone"_s, u"shared"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"owngone"_s, u"list_default"_s);
        SyncJournal::touch(executor, JournalEntity::tags, u"tag_vegan"_s);
        SyncJournal::touch(executor, JournalEntity::recipeTags, u"r1"_s);
    });
    test::SyncRoutes &routes = backend.sync();
    routes.setPageSize(20);

    const SyncResult result = device.sync();

    ASSERT_TRUE(result.success());
    ASSERT_GT(device.pages.pages.size(), 1);
    const Json lastPage = device.pages.pages.last().page;
    EXPECT_EQ(isoUtc(*parseTime(toQString(lastPage["cursor"]))), isoUtc(*device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s)));
    EXPECT_EQ(result.syncedAt, parseTime(toQString(lastPage["cursor"])));
    EXPECT_EQ(device.settings.readDate(SyncKeys::pushMark, u"u1"_s), device.lastRunStart);
    EXPECT_EQ(device.preferences.boolean(u"sync_protocol_v2_u1"_s), true);
    const auto [tombstones, touchedTags, touchedRecipeTags] = device.write([](Executor &executor) {
        QStringList ids;
        for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
            ids.append(entry.entityId);
        }
        return std::tuple { ids, SyncJournal::touched(executor, JournalEntity::tags).keys(), SyncJournal::touched(executor, JournalEntity::recipeTags).keys() };
    });
    // The collaboration has not sent the shared list's deletion yet; the tag sets of recipes are only
    // forgotten by the push of shared cookbooks.
    EXPECT_EQ(tombstones, QStringList { u"sharedgone"_s });
    EXPECT_TRUE(touchedTags.isEmpty());
    EXPECT_EQ(touchedRecipeTags, QStringList { u"r1"_s });
    // Every page of the run was applied with the run's start and its skip map.
    for (const test::AppliedPage &applied : std::as_const(device.pages.pages)) {
        EXPECT_EQ(applied.runStart, device.lastRunStart);
        EXPECT_TRUE(applied.skip.value(u"cookbooks"_s).contains(u"starter"_s));
    }
}

// The push sends a row stamped in the run start's second; an edit made to it while the push waits
// for its answer is stamped in that second too, and the server, which holds the sent copy with that
// stamp, would take the edit for nothing newer and keep the copy.
TEST_F(PushExchangeTest, AnEditMadeWhileThePushWaitsInTheSecondItWasSentReachesTheServerNext)
{
    const struct
    {
        const char *what;
        QString table;
        QString column;
        std::string collection;
        QString id;
        // A page after the push's answer fails, so the run ends without its marks.
        bool laterPageFails;
        // The next exchange begins in the same second on both clocks, as one that pushes again after
        // a re-key or pulls everything does.
        bool nextInTheSameSecond = false;
    } cases[] = {
        { "a recipe's title", u"recipes"_s, u"title"_s, "recipes", u"r1"_s, false },
        { "a cookbook's name", u"cookbooks"_s, u"name"_s, "cookbooks", u"r2"_s, false },
        { "a list's name", u"shopping_lists"_s, u"name"_s, "shoppingLists", u"r3"_s, false },
        { "a recipe's title, and a later page fails", u"recipes"_s, u"title"_s, "recipes", u"r4"_s, true },
        { "a recipe's title, and the next exchange begins in that second", u"recipes"_s, u"title"_s, "recipes", u"r5"_s, false, true },
        { "a list's name, and the next exchange begins in that second", u"shopping_lists"_s, u"name"_s, "shoppingLists", u"r6"_s, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An account of its own for each case, whose rows (a cookbook, a recipe and a list) have an id
        // of their own.
        const QString userId = u"user_"_s + c.id;
        Device device(backend, userId);
        ASSERT_TRUE(device.sync().success());
        // Stamped in the second the next exchange starts in; the server's clock goes on with the device's.
        const qint64 runSecond = device.clock.nowLocal().addSecs(10).toSecsSinceEpoch();
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(runSecond);
        const QString edit = u"UPDATE %1 SET %2 = ?, updated_at = ? WHERE id = ?"_s.arg(c.table, c.column);
        device.write([&](Executor &executor) {
            insertCookbook(executor, c.id, stamp);
            insertRecipe(executor, c.id, c.id, stamp);
            ShoppingListsTable::insert(executor, { .id = c.id, .name = u"List"_s, .createdAt = stamp, .updatedAt = stamp });
            executor.execute(edit, { u"Before"_s, runSecond, c.id });
        });
        backend.sync().setPageSize(c.laterPageFails ? 3 : 500);
        if (c.laterPageFails) {
            // Rows another device wrote meanwhile, more than one page of them.
            for (int tag = 0; tag < 5; ++tag) {
                backend.sync().putRow(userId, u"tags", { { "id", u"tag%1"_s.arg(tag).toStdString() }, { "name", "Tag" } });
            }
            backend.failNext("GET", u"/v1/sync/pull", Fault::status(503));
        }
        backend.failNext(u"/v1/sync/push", Fault::none().then([&] {
            device.write([&](Executor &executor) { executor.execute(edit, { u"During"_s, device.clock.nowMillis() / 1000, c.id }); });
        }));
        backend.advance(10s);
        EXPECT_EQ(device.sync().success(), !c.laterPageFails);

        if (c.nextInTheSameSecond) {
            const test::TaskOutcome<ExchangeOutcome> again = test::outcomeOf(device.exchange.run(&device.database, userId));
            ASSERT_TRUE(again.value && again.value->result.success());
        } else {
            backend.advance(10s);
            ASSERT_TRUE(device.sync().success());
        }
        const std::optional<test::StoredSyncRow> stored = backend.sync().row(userId, QString::fromStdString(c.collection), c.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->row[c.table == u"recipes"_s ? "title" : "name"], "During");
    }
}

// A clock set back by an hour after the last exchange: the rows stamped before read as an hour ahead,
// which the server's skew correction would put ahead of an edit made elsewhere since; an edit made
// after the clock went back is stamped before every mark kept.
TEST_F(PushExchangeTest, AClockSetBackSendsItsLaterEditsAndNotItsOlderRowsAsNewer)
{
    Device device(backend, u"u1"_s);
    backend.advance(10s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) { insertRecipe(executor, u"sent"_s, u"starter"_s, stamp); });
    ASSERT_TRUE(device.sync().success());
    ASSERT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"sent"_s)->row["title"], "Recipe sent");

    // Another device renames the sent recipe; this device's clock goes back an hour.
    backend.advance(60s);
    Json renamed = backend.sync().row(u"u1"_s, u"recipes", u"sent"_s)->row;
    renamed["title"] = "Renamed elsewhere";
    renamed["updatedAt"] = jsonString(isoUtc(backend.serverTime()));
    backend.sync().putRow(u"u1"_s, u"recipes", renamed);
    device.clock.setMillis(device.clock.nowMillis() - 3600'000);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        insertRecipe(executor, u"after"_s, u"starter"_s, stamp);
        TagsTable::insert(executor, { .id = u"t1"_s, .name = u"Quick"_s, .createdAt = stamp });
        executor.execute(u"DELETE FROM meal_plans"_s);
    });
    const auto starterCreated = [&device] {
        return device.write(
            [](Executor &executor) { return executor.selectFirst(u"SELECT created_at FROM cookbooks WHERE id = 'starter'"_s)->values().at(0).toInteger(); });
    };
    const qint64 starterCreatedBefore = starterCreated();

    backend.clearLog();
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());

    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"sent"_s)->row["title"], "Renamed elsewhere");
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"recipes", u"after"_s));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"tags", u"t1"_s));
    const qint64 latest
        = device.write([](Executor &executor) { return executor.selectFirst(u"SELECT max(updated_at) FROM recipes"_s)->values().at(0).toInteger(); });
    EXPECT_LE(latest, device.lastRunStart.toSecsSinceEpoch());
    // The seeded cookbook, never edited, keeps the creation time the server holds, as every other
    // device does; the settled time becomes its update time.
    EXPECT_EQ(starterCreated(), starterCreatedBefore);
    EXPECT_EQ(
        backend.sync().row(u"u1"_s, u"cookbooks", u"starter"_s)->row["createdAt"], isoUtc(QDateTime::fromSecsSinceEpoch(starterCreatedBefore)).toStdString());
    EXPECT_LE(backend.sync().row(u"u1"_s, u"cookbooks", u"starter"_s)->updatedAt, backend.serverTime());
    // The next exchange starts from this one's mark, on the clock as it now reads.
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"sent"_s)->row["title"], "Renamed elsewhere");
}

// The clock set back an hour after an exchange and put right again before the next: nothing at the
// next push shows the jump, and an edit made meanwhile, stamped by the clock as it read, would lie
// before the last exchange's mark and never be sent.
TEST_F(PushExchangeTest, AnEditMadeWhileTheClockStoodBackBetweenTwoExchangesIsSent)
{
    Device device(backend, u"u1"_s);
    backend.advance(10s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) { insertRecipe(executor, u"sent"_s, u"starter"_s, stamp); });
    ASSERT_TRUE(device.sync().success());

    device.clock.setMillis(device.clock.nowMillis() - 3600'000);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        MealPlansTable::insert(executor, { .id = u"planned"_s, .date = stamp, .createdAt = stamp, .updatedAt = stamp });
        RecipesTable::update(executor, { .title = u"Renamed meanwhile"_s, .updatedAt = stamp }, u"id = ?"_s, { u"sent"_s });
    });
    device.clock.setMillis(device.clock.nowMillis() + 3600'000 + 5000);
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());

    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"mealPlans", u"planned"_s));
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"sent"_s)->row["title"], "Renamed meanwhile");
}

// The clock set back an hour before the first exchange finished, after one that failed had brought a
// recipe: the distance to the latest answer taken tells nothing of how far it went, the server's time
// does. Moved only to the run start, the recipe as it came would reach the server as newer than a
// rename made elsewhere since.
TEST_F(PushExchangeTest, AClockSetBackBeforeTheFirstExchangeSettlesStampsByTheServersTime)
{
    const auto put = [this](const QString &id, const QString &title) {
        backend.sync().putRow(u"u1"_s,
            u"recipes",
            Json { { "id", id.toStdString() },
                { "cookbookId", "starter" },
                { "title", title.toStdString() },
                { "createdAt", isoUtc(backend.serverTime()).toStdString() },
                { "updatedAt", isoUtc(backend.serverTime()).toStdString() } });
    };
    put(u"r1"_s, u"Soup"_s);
    backend.advance(1s);
    put(u"r2"_s, u"Bread"_s);
    backend.sync().setPageSize(1);
    Device device(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    backend.advance(10s);
    backend.failNext(u"/v1/sync/pull", Fault::status(500));
    ASSERT_FALSE(device.sync().success());
    ASSERT_TRUE(device.write([](Executor &executor) { return executor.selectFirst(u"SELECT 1 FROM recipes WHERE id = 'r1'"_s); }));

    backend.advance(30min);
    put(u"r1"_s, u"Renamed elsewhere"_s);
    device.clock.setMillis(device.clock.nowMillis() + std::chrono::milliseconds(30min - 1h).count());
    backend.sync().setPageSize(500);
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());

    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s)->row["title"], "Renamed elsewhere");
    const QString title
        = device.write([](Executor &executor) { return executor.selectFirst(u"SELECT title FROM recipes WHERE id = 'r1'"_s)->values().at(0).toText(); });
    EXPECT_EQ(title, u"Renamed elsewhere"_s);
}

// The clock set back an hour, forty minutes after the last exchange: an edit made here before it went
// back and a rename made elsewhere after that edit. The last exchange's start tells only that the
// clock went back at least twenty minutes; settled by that much, the edit would reach the server as
// newer than the rename. The server's time shows the whole hour.
TEST_F(PushExchangeTest, AClockSetBackSettlesStampsByTheJumpTheServerTimeShows)
{
    Device device(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    backend.advance(10s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        insertRecipe(executor, u"r1"_s, u"starter"_s, stamp);
        insertRecipe(executor, u"r2"_s, u"starter"_s, stamp);
    });
    ASSERT_TRUE(device.sync().success());

    backend.advance(30min);
    device.clock.advanceMillis(std::chrono::milliseconds(30min).count());
    device.write([stamp = device.clock.nowLocal().toSecsSinceEpoch()](
                     Executor &executor) { executor.execute(u"UPDATE recipes SET title = 'Renamed here', updated_at = ? WHERE id = 'r1'"_s, { stamp }); });
    backend.advance(10min);
    device.clock.advanceMillis(std::chrono::milliseconds(10min).count());
    Json renamed = backend.sync().row(u"u1"_s, u"recipes", u"r1"_s)->row;
    renamed["title"] = "Renamed elsewhere";
    renamed["updatedAt"] = jsonString(isoUtc(backend.serverTime()));
    backend.sync().putRow(u"u1"_s, u"recipes", renamed);
    device.clock.setMillis(device.clock.nowMillis() - std::chrono::milliseconds(1h).count());
    device.write([stamp = device.clock.nowLocal().toSecsSinceEpoch()](
                     Executor &executor) { executor.execute(u"UPDATE recipes SET title = 'Edited after', updated_at = ? WHERE id = 'r2'"_s, { stamp }); });

    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s)->row["title"], "Renamed elsewhere");
    const QString title
        = device.write([](Executor &executor) { return executor.selectFirst(u"SELECT title FROM recipes WHERE id = 'r1'"_s)->values().at(0).toText(); });
    EXPECT_EQ(title, u"Renamed elsewhere"_s);

    // An edit made after the clock went back, stamped before the last exchange's start, went too.
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"recipes", u"r2"_s)->row["title"], "Edited after");
}

// A device whose first exchange comes after another device of the account folded the seeded cookbook
// into the account's copy (which leaves a deletion of the seed id) and another deleted that copy: the
// recipes made here in the seeded cookbook go to the trash with it, in the copy's id every device of
// the account knows; under the seed id, which the server holds for another account, they would sit in
// no cookbook of this one.
TEST_F(PushExchangeTest, RecipesOfASeededCookbookWhoseCopyWasDeletedAreTrashedInTheCopy)
{
    Device other(backend, u"u2"_s);
    ASSERT_TRUE(other.sync().success());
    const QString copy = u"starter~"_s + ConflictRekeying::suffixFor(u"u1"_s);
    const QDateTime before = backend.serverTime();
    backend.sync().putDeletion(u"u1"_s, u"cookbooks", u"starter"_s, before);
    backend.sync().putDeletion(u"u1"_s, u"cookbooks", copy, before);
    backend.advance(10s);

    Device device(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) { insertRecipe(executor, u"r1"_s, u"starter"_s, stamp); });
    ASSERT_TRUE(device.sync().success());

    const auto [cookbook, trashed] = device.write([](Executor &executor) {
        const ResultRow row = *executor.selectFirst(u"SELECT cookbook_id, deleted_at IS NOT NULL FROM recipes WHERE id = 'r1'"_s);
        return std::pair(row.values().at(0).toText(), row.values().at(1).toInteger() != 0);
    });
    EXPECT_EQ(cookbook, copy);
    EXPECT_TRUE(trashed);
}

struct ClockSetBack
{
    const char *name;
    // Whether an exchange is finished before the rows are written.
    bool exchangedBefore;
    // How long the clock runs after that exchange before the rows are written, and how far it goes
    // back afterwards.
    std::chrono::milliseconds runFor;
    std::chrono::milliseconds back;
};

class ClockSetBackTest : public PushExchangeTest, public ::testing::WithParamInterface<ClockSetBack>
{
};

// Rows stamped before the clock went back read as ahead of every later mark: sent once more, they
// must not stay ahead and go with every idle exchange until the clock catches up.
TEST_P(ClockSetBackTest, RowsStampedAheadOfTheClockGoOnceAndThenRest)
{
    const ClockSetBack &c = GetParam();
    Device device(backend, u"u1"_s);
    if (c.exchangedBefore) {
        ASSERT_TRUE(device.sync().success());
    }
    device.clock.advanceMillis(c.runFor.count());
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        insertRecipe(executor, u"ahead"_s, u"starter"_s, stamp);
        TagsTable::insert(executor, { .id = u"t1"_s, .name = u"Quick"_s, .createdAt = stamp });
    });
    device.clock.setMillis(device.clock.nowMillis() - c.back.count());

    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"recipes", u"ahead"_s));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"tags", u"t1"_s));
    const auto latest
        = [&device](const QString &sql) { return device.write([sql](Executor &executor) { return executor.selectFirst(sql)->values().at(0).toInteger(); }); };
    EXPECT_LE(latest(u"SELECT max(updated_at) FROM recipes"_s), device.lastRunStart.toSecsSinceEpoch());
    EXPECT_LE(latest(u"SELECT max(created_at) FROM tags"_s), device.lastRunStart.toSecsSinceEpoch());

    // The overlap sends them once more; after that an idle exchange sends nothing.
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());
    backend.clearLog();
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushedIds("recipes"), QStringList());
    EXPECT_EQ(pushedIds("tags"), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Clocks,
    ClockSetBackTest,
    ::testing::Values(ClockSetBack { "BeforeTheFirstExchange", false, 0ms, 3h },
        ClockSetBack { "ByLessThanSinceTheLastExchange", true, 2h, 1h },
        ClockSetBack { "PastTheLastExchange", true, 1h, 3h }),
    [](const ::testing::TestParamInfo<ClockSetBack> &info) { return std::string(info.param.name); });

// A row stamped while the clock stood an hour ahead, the clock set back before any exchange finished:
// no mark tells of it, the stamp after the present does. Sent as it stands, the server would hold it
// an hour ahead and refuse the rename that follows as older.
struct StampedAhead
{
    const char *name;
    const char *collection;
    QString id;
    std::function<void(Executor &, const QDateTime &)> create;
    QString rename;
    const char *field;
};

class StampedAheadTest : public PushExchangeTest, public ::testing::WithParamInterface<StampedAhead>
{
};

TEST_P(StampedAheadTest, ARenameAfterTheClockWentBackReachesTheServer)
{
    const StampedAhead &c = GetParam();
    Device device(backend, u"u1"_s);
    device.write([&c, stamp = device.clock.nowLocal()](Executor &executor) { c.create(executor, stamp); });
    device.clock.setMillis(device.clock.nowMillis() - 3600'000);
    backend.advance(10s);
    ASSERT_TRUE(device.sync().success());

    // Five seconds later on both clocks, and the ten the next exchange waits.
    backend.advance(15s);
    device.clock.advanceMillis(5'000);
    device.write([&c, stamp = device.clock.nowLocal().toSecsSinceEpoch()](Executor &executor) { executor.execute(c.rename, { stamp }); });
    ASSERT_TRUE(device.sync().success());

    const std::optional<test::StoredSyncRow> stored = backend.sync().row(u"u1"_s, QString::fromLatin1(c.collection), c.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->row[c.field], "Renamed");
    EXPECT_LE(stored->updatedAt, backend.serverTime());
}

INSTANTIATE_TEST_SUITE_P(Rows,
    StampedAheadTest,
    ::testing::Values(StampedAhead { "recipe",
                          "recipes",
                          u"r1"_s,
                          [](Executor &executor, const QDateTime &stamp) { insertRecipe(executor, u"r1"_s, u"starter"_s, stamp); },
                          u"UPDATE recipes SET title = 'Renamed', updated_at = ? WHERE id = 'r1'"_s,
                          "title" },
        StampedAhead { "list",
            "shoppingLists",
            u"l1"_s,
            [](Executor &executor, const QDateTime &stamp) {
                ShoppingListsTable::insert(executor, { .id = u"l1"_s, .name = u"List"_s, .createdAt = stamp, .updatedAt = stamp });
            },
            u"UPDATE shopping_lists SET name = 'Renamed', updated_at = ? WHERE id = 'l1'"_s,
            "name" },
        // A cookbook never edited travels with its creation time.
        StampedAhead { "unedited_cookbook",
            "cookbooks",
            u"b1"_s,
            [](Executor &executor, const QDateTime &stamp) {
                CookbooksTable::insert(executor, { .id = u"b1"_s, .name = u"Book"_s, .createdAt = stamp, .updatedAt = std::nullopt });
            },
            u"UPDATE cookbooks SET name = 'Renamed', updated_at = ? WHERE id = 'b1'"_s,
            "name" }),
    [](const auto &info) { return std::string(info.param.name); });

// Opening a recipe while the push waits changes its last-viewed time alone: no edit to send again.
TEST_F(PushExchangeTest, ARecipeViewedWhileThePushWaitsKeepsItsStamp)
{
    Device device(backend, u"u1"_s);
    const qint64 runSecond = device.clock.nowLocal().addSecs(10).toSecsSinceEpoch();
    device.write([&](Executor &executor) { insertRecipe(executor, u"r1"_s, u"starter"_s, QDateTime::fromSecsSinceEpoch(runSecond)); });
    backend.failNext(u"/v1/sync/push", Fault::none().then([&] { device.write([&](Executor &executor) { RecipeDao(executor).updateLastViewed(u"r1"_s); }); }));
    ASSERT_TRUE(device.sync().success());

    const qint64 stamp = device.write(
        [](Executor &executor) { return executor.selectFirst(u"SELECT updated_at FROM recipes WHERE id = 'r1'"_s)->values().at(0).toInteger(); });
    EXPECT_EQ(stamp, runSecond);
}

struct RefusedPush
{
    const char *name;
    Fault fault;
    QString reason;
};

class RefusedPushTest : public PushExchangeTest, public ::testing::WithParamInterface<RefusedPush>
{
};

TEST_P(RefusedPushTest, EndsTheRunWithTheServersReasonAndStoresNothing)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        for (int index = 0; index < 150; ++index) {
            insertRecipe(executor, u"r%1"_s.arg(index), u"starter"_s, stamp);
        }
    });
    backend.failNext(u"/v1/sync/push", GetParam().fault);
    test::DiagnosticCapture log;

    const SyncResult result = device.sync();

    EXPECT_EQ(result, SyncResult::failed(GetParam().reason));
    EXPECT_EQ(pushBodies().size(), 1);
    EXPECT_TRUE(log.linesOf(u"Sync").contains(u"[Sync] Push failed: %1 %2"_s.arg(backend.requests().last().status).arg(GetParam().reason)));
    EXPECT_TRUE(device.markKeys().isEmpty()) << device.markKeys().join(u", "_s).toStdString();
    EXPECT_TRUE(device.pages.pages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers,
    RefusedPushTest,
    ::testing::Values(RefusedPush { "error", Fault::status(500, R"({"error":"boom"})"), u"boom"_s },
        RefusedPush { "message", Fault::status(400, R"({"message":"bad rows"})"), u"bad rows"_s },
        RefusedPush { "html", Fault::nonJson(502), u"HTTP 502"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PushExchangeTest, APageAnsweredWithAnErrorEndsTheRunWithoutALineOrMarks)
{
    Device device(backend, u"u1"_s);
    backend.sync().setPageSize(10);
    backend.failNext("GET", u"/v1/sync/pull", Fault::status(503));
    test::DiagnosticCapture log;

    const SyncResult result = device.sync();

    EXPECT_EQ(result.outcome, SyncOutcome::Failed);
    EXPECT_EQ(device.pages.pages.size(), 1);
    for (const QString &line : log.linesOf(u"Sync")) {
        EXPECT_TRUE(line.startsWith(u"[Sync] Pushing ")) << line.toStdString();
    }
    EXPECT_TRUE(device.markKeys().isEmpty()) << device.markKeys().join(u", "_s).toStdString();
}

TEST_F(PushExchangeTest, AnAccountSwitchedDuringTheExchangeStoresNoMark)
{
    Device device(backend, u"u1"_s);
    device.write([](Executor &executor) { SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"gone"_s); });
    backend.failNext(u"/v1/sync/push", Fault::none().then([&device] { device.signIn(u"u2"_s); }));
    test::DiagnosticCapture log;

    const SyncResult result = device.sync();

    EXPECT_EQ(result, SyncResult::of(SyncOutcome::AccountChanged));
    EXPECT_TRUE(log.linesOf(u"Sync").contains(u"[Sync] Account switched during sync — discarding cursors"_s));
    EXPECT_TRUE(device.markKeys().isEmpty()) << device.markKeys().join(u", "_s).toStdString();
    EXPECT_EQ(device.write([](Executor &executor) { return SyncJournal::pendingDeletions(executor).size(); }), 1);
}

struct BrokenExchange
{
    const char *name;
    Fault fault;
    // The failure the request met, for a transport error; none for an unreadable answer.
    std::optional<http::Failure> failure;
};

class BrokenExchangeTest : public PushExchangeTest, public ::testing::WithParamInterface<BrokenExchange>
{
};

TEST_P(BrokenExchangeTest, IsThrownToTheRunAndStoresNothing)
{
    Device device(backend, u"u1"_s, 5s);
    backend.failNext(u"/v1/sync/push", GetParam().fault, 2);

    const test::TaskOutcome<ExchangeOutcome> outcome = device.exchangeOnce();

    ASSERT_FALSE(outcome.value);
    if (GetParam().failure) {
        const std::optional<SyncTransportError> error = outcome.failureAs<SyncTransportError>();
        ASSERT_TRUE(error) << exceptionText(outcome.failure).toStdString();
        EXPECT_EQ(error->failure(), *GetParam().failure);
    } else {
        EXPECT_TRUE(outcome.failureAs<SyncMalformedAnswer>()) << exceptionText(outcome.failure).toStdString();
    }
    EXPECT_TRUE(device.markKeys().isEmpty()) << device.markKeys().join(u", "_s).toStdString();
    EXPECT_TRUE(device.pages.pages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults,
    BrokenExchangeTest,
    ::testing::Values(BrokenExchange { "dropped_after_acting", Fault::dropConnection().afterActing(), http::Failure::Network },
        BrokenExchange { "later_than_the_limit", Fault::stall(), http::Failure::Timeout },
        BrokenExchange { "cut_short", Fault::truncated(), http::Failure::Network },
        BrokenExchange { "above_the_size_cap", Fault::oversized(), http::Failure::AnnouncedTooLarge },
        BrokenExchange { "not_an_object", Fault::answer(FakeBackend::jsonAnswer(Json::array())), std::nullopt },
        BrokenExchange { "not_json", Fault::nonJson(200), std::nullopt },
        BrokenExchange { "rejected_not_a_list", Fault::answer(FakeBackend::jsonAnswer(Json { { "rejected", "r1" } })), std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

struct EarlierAnswer
{
    const char *name;
    // What the exchanges before the faulty one do: the rows the server holds, its page size, faults.
    std::function<void(FakeBackend &, Device &)> before;
    // The request that gets the answer it had last time.
    QByteArray method;
    QString path;
};

class EarlierAnswerTest : public PushExchangeTest, public ::testing::WithParamInterface<EarlierAnswer>
{
};

TEST_P(EarlierAnswerTest, IsNoAcknowledgementAndTheNextExchangeSendsTheSameRows)
{
    Device device(backend, u"u1"_s);
    GetParam().before(backend, device);
    const QDateTime stamp = device.clock.nowLocal().addSecs(5);
    device.write([stamp](Executor &executor) {
        MealPlansTable::insert(executor, { .id = u"plan"_s, .date = stamp, .createdAt = stamp, .updatedAt = stamp });
        SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"gone"_s);
    });
    const std::optional<QDateTime> pushMark = device.settings.readDate(SyncKeys::pushMark, u"u1"_s);
    const std::optional<QDateTime> cursor = device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s);
    backend.failNext(GetParam().method, GetParam().path, Fault::replayPrevious());

    const test::TaskOutcome<ExchangeOutcome> outcome = device.exchangeOnce();

    ASSERT_FALSE(outcome.value);
    EXPECT_TRUE(outcome.failureAs<SyncMalformedAnswer>()) << exceptionText(outcome.failure).toStdString();
    EXPECT_EQ(device.settings.readDate(SyncKeys::pushMark, u"u1"_s), pushMark);
    EXPECT_EQ(device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s), cursor);
    EXPECT_EQ(device.write([](Executor &executor) { return SyncJournal::pendingDeletions(executor).size(); }), 1);

    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_TRUE(pushedIds("mealPlans").contains(u"plan"_s));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"mealPlans", u"plan"_s));
    EXPECT_EQ(device.write([](Executor &executor) { return SyncJournal::pendingDeletions(executor).size(); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers,
    EarlierAnswerTest,
    ::testing::Values(
        // The last exchange's answer carried the position it gave.
        EarlierAnswer { "push_answer", [](FakeBackend &, Device &device) { ASSERT_TRUE(device.sync().success()); }, "POST", u"/v1/sync/push"_s },
        // The last exchange pulled another device's row: the position it gave is that row's, earlier
        // than the answer's own time.
        EarlierAnswer { "push_answer_that_pulled_a_row",
            [](FakeBackend &backend, Device &device) {
                ASSERT_TRUE(device.sync().success());
                backend.advance(1s);
                backend.sync().putRow(u"u1"_s, u"tags", Json { { "id", "t1" }, { "name", "Theirs" } });
                backend.advance(5s);
                ASSERT_TRUE(device.sync().success());
            },
            "POST",
            u"/v1/sync/push"_s },
        // The last exchange took the push answer and failed on a later page.
        EarlierAnswer { "push_answer_of_a_failed_exchange",
            [](FakeBackend &backend, Device &device) {
                ASSERT_TRUE(device.sync().success());
                backend.sync().setPageSize(10);
                for (int index = 0; index < 12; ++index) {
                    backend.sync().putRow(u"u1"_s, u"tags", Json { { "id", QString(u"t%1"_s.arg(index)).toStdString() }, { "name", "Theirs" } });
                }
                backend.failNext("GET", u"/v1/sync/pull", Fault::status(503));
                EXPECT_FALSE(device.sync().success());
            },
            "POST",
            u"/v1/sync/push"_s },
        EarlierAnswer { "later_page",
            [](FakeBackend &backend, Device &device) {
                backend.sync().setPageSize(10);
                ASSERT_TRUE(device.sync().success());
                for (int index = 0; index < 12; ++index) {
                    backend.sync().putRow(u"u1"_s, u"tags", Json { { "id", QString(u"t%1"_s.arg(index)).toStdString() }, { "name", "Theirs" } });
                }
            },
            "GET",
            u"/v1/sync/pull"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PushExchangeTest, AServerCertificateTheClientDoesNotTrustIsAHandshakeFailure)
{
    Device device(backend, u"u1"_s);
    backend.presentUntrustedCertificate();

    const test::TaskOutcome<ExchangeOutcome> outcome = device.exchangeOnce();

    const std::optional<SyncTransportError> error = outcome.failureAs<SyncTransportError>();
    ASSERT_TRUE(error) << exceptionText(outcome.failure).toStdString();
    EXPECT_EQ(error->networkError(), QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(device.markKeys().isEmpty());
}

struct PagingCase
{
    const char *name;
    Json answer;
    QStringList pageRequests;
};

class PagingTest : public PushExchangeTest, public ::testing::WithParamInterface<PagingCase>
{
};

TEST_P(PagingTest, PagesOnOnlyWithATextToken)
{
    Device device(backend, u"u1"_s);
    backend.failNext(u"/v1/sync/push", Fault::answer(FakeBackend::jsonAnswer(GetParam().answer)));

    (void)device.exchangeOnce();

    QStringList targets;
    for (const LoggedRequest &request : backend.requestsTo("GET", u"/v1/sync/pull")) {
        targets.append(QString::fromLatin1(request.target));
    }
    EXPECT_EQ(targets, GetParam().pageRequests);
}

INSTANTIATE_TEST_SUITE_P(Answers,
    PagingTest,
    ::testing::Values(PagingCase { "form_encoded_token", Json { { "more", true }, { "pageToken", "a b+c" } }, { u"/v1/sync/pull?pageToken=a+b%2Bc"_s } },
        PagingCase { "no_token", Json { { "more", true } }, {} },
        PagingCase { "token_not_text", Json { { "more", true }, { "pageToken", 7 } }, {} },
        PagingCase { "no_more", Json { { "more", false }, { "pageToken", "t" } }, {} }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PushExchangeTest, StopsAfterTwoHundredFurtherPagesAndTheNextRunPullsTheRest)
{
    Device device(backend, u"u1"_s);
    test::SyncRoutes &routes = backend.sync();
    for (int index = 0; index < 260; ++index) {
        routes.putRow(u"u1"_s, u"mealPlans", Json { { "id", jsonString(u"plan%1"_s.arg(index)) }, { "updatedAt", "2026-01-01T00:00:00.000Z" } });
    }
    routes.setPageSize(1);

    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(backend.requestsTo("GET", u"/v1/sync/pull").size(), 200);
    const Json lastPage = device.pages.pages.last().page;
    EXPECT_EQ(lastPage["more"], true);
    EXPECT_EQ(device.settings.readDate(SyncKeys::lastSyncAt, u"u1"_s), parseTime(toQString(lastPage["cursor"])));

    QSet<QString> pulled;
    const auto collect = [&pulled, &device] {
        for (const test::AppliedPage &applied : std::as_const(device.pages.pages)) {
            for (const Json &row : applied.page.value("mealPlans", Json::array())) {
                pulled.insert(toQString(row["id"]));
            }
        }
        device.pages.pages.clear();
    };
    collect();
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(device.pages.pages.last().page["more"], false);
    collect();
    EXPECT_EQ(pulled.size(), 260);
}

TEST_F(PushExchangeTest, ConflictMembersThatAreNotNonEmptyListsAddNothing)
{
    Device device(backend, u"u1"_s);
    device.rekeying.counts = { 1 };
    for (const Json &conflicts : { Json { { "recipes", Json::array() } }, Json { { "recipes", 3 } }, Json { { "recipes", Json::array({ 4 }) } } }) {
        backend.failNext(u"/v1/sync/push", Fault::answer(FakeBackend::jsonAnswer(Json { { "conflicts", conflicts } })));
        EXPECT_TRUE(device.sync().success()) << conflicts.dump();
    }
    EXPECT_TRUE(device.rekeying.calls.isEmpty());
}

TEST_F(PushExchangeTest, CollidingIdsAreReKeyedAndPushedAgainTwiceAtMost)
{
    Device other(backend, u"u2"_s);
    backend.sync().putRow(u"u2"_s, u"recipes", Json { { "id", "r1" }, { "cookbookId", "x" }, { "title", "Theirs" } });
    Device device(backend, u"u1"_s);
    // Stamped ahead, so that every re-run sends it again, as it would with the new id.
    device.write([stamp = device.clock.nowLocal().addSecs(3600)](Executor &executor) { insertRecipe(executor, u"r1"_s, u"starter"_s, stamp); });
    device.rekeying.counts = { 1, 1, 1 };
    test::DiagnosticCapture log;

    const SyncResult result = device.sync();

    ASSERT_TRUE(result.success());
    ASSERT_EQ(device.rekeying.calls.size(), 3);
    EXPECT_EQ(device.rekeying.calls[0], (IdsByCollection { { u"recipes"_s, { u"r1"_s } } }));
    const QString again = u"[Sync] Re-keyed 1 row(s) that collided with another account; pushing again"_s;
    EXPECT_EQ(log.linesOf(u"Sync").count(again), 2);
    EXPECT_EQ(std::count_if(log.lines().cbegin(), log.lines().cend(), [](const QString &line) { return line.startsWith(u"[Sync] Done: "); }), 1);
    EXPECT_EQ(device.photos.calls, (QStringList { u"u1"_s, u"u1"_s, u"u1"_s }));
    // The three exchanges' counts add up.
    EXPECT_GE(result.pushedCount, 3);
}

TEST_F(PushExchangeTest, TwoAccountsPushingTheStarterCookbookCollide)
{
    Device first(backend, u"u1"_s);
    ASSERT_TRUE(first.sync().success());
    Device second(backend, u"u2"_s);

    ASSERT_TRUE(second.sync().success());

    ASSERT_EQ(second.rekeying.calls.size(), 1);
    EXPECT_TRUE(second.rekeying.calls[0].value(u"cookbooks"_s).contains(u"starter"_s));
    EXPECT_TRUE(first.rekeying.calls.isEmpty());
}

TEST_F(PushExchangeTest, TwoDevicesOfOneAccountLeaveANewerRowOfTheOtherToThePull)
{
    Device first(backend, u"u1"_s);
    Device second(backend, u"u1"_s);
    second.clock.setMillis(first.clock.nowMillis());
    ASSERT_TRUE(first.sync().success());
    first.write([stamp = first.clock.nowLocal().addSecs(5)](
                    Executor &executor) { CookbooksTable::update(executor, { .name = u"Renamed"_s, .updatedAt = stamp }, u"id = 'starter'"_s); });
    ASSERT_TRUE(first.sync().success());
    second.write([stamp = second.clock.nowLocal()](Executor &executor) { insertRecipe(executor, u"onlyhere"_s, u"starter"_s, stamp); });

    ASSERT_TRUE(second.sync().success());

    ASSERT_FALSE(second.pages.pages.isEmpty());
    const test::AppliedPage &page = second.pages.pages.first();
    EXPECT_FALSE(page.skip.value(u"cookbooks"_s).contains(u"starter"_s));
    EXPECT_TRUE(page.skip.value(u"recipes"_s).contains(u"onlyhere"_s));
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"cookbooks", u"starter"_s)->row["name"], "Renamed");
}

TEST_F(PushExchangeTest, TwoDevicesOfOneAccountSeeEachOthersEditsAndDeletionsAfterOneSyncEach)
{
    Device first(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    Device second(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    second.clock.setMillis(first.clock.nowMillis());
    first.write([stamp = first.clock.nowLocal()](Executor &executor) {
        insertRecipe(executor, u"soup"_s, u"starter"_s, stamp);
        insertItem(executor, u"milk"_s, u"list_default"_s, u"Milk"_s, stamp);
    });
    ASSERT_TRUE(first.sync().success());
    ASSERT_TRUE(second.sync().success());
    const auto count = [](Device &device, const QString &sql) {
        return device.write([sql](Executor &executor) { return executor.selectFirst(sql)->values().at(0).toInteger(); });
    };
    ASSERT_EQ(count(second, u"SELECT count(*) FROM shopping_list_items WHERE id = 'milk'"_s), 1);

    // The backend's clock stands still, so the edit is stamped after the first push to be newer.
    first.write([stamp = first.clock.nowLocal().addSecs(5)](Executor &executor) {
        RecipesTable::update(executor, { .title = u"Tomato soup"_s, .updatedAt = stamp }, u"id = 'soup'"_s);
        MealPlansTable::insert(executor, { .id = u"plan"_s, .date = stamp, .recipeId = u"soup"_s, .createdAt = stamp, .updatedAt = stamp });
        executor.execute(u"DELETE FROM shopping_list_items WHERE id = 'milk'"_s);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, u"milk"_s, u"list_default"_s);
    });
    ASSERT_TRUE(first.sync().success());
    second.clock.advanceMillis(1'000);
    ASSERT_TRUE(second.sync().success());

    EXPECT_EQ(count(second, u"SELECT count(*) FROM recipes WHERE id = 'soup' AND title = 'Tomato soup'"_s), 1);
    EXPECT_EQ(count(second, u"SELECT count(*) FROM meal_plans WHERE id = 'plan' AND recipe_id = 'soup'"_s), 1);
    EXPECT_EQ(count(second, u"SELECT count(*) FROM shopping_list_items WHERE id = 'milk'"_s), 0);
    // What the pages wrote is not taken for the second device's own changes.
    EXPECT_EQ(count(second, u"SELECT count(*) FROM sync_tombstones"_s), 0);
}

// A device whose clock is set forward between an edit and its push: the server's skew correction,
// taken from the present clock, makes the edit older than the copy the server holds, which answers it
// stale. The device must end with the server's copy, whether that copy was written after this device's
// last pull (the page brings it) or before (no page from the cursor on does).
struct ClockSetForward
{
    const char *name;
    // Whether another device renames the item after this device's last pull.
    bool renamedElsewhereSince;
    const char *serverName;
    // The push requests of the run: a second one pulls from nothing.
    int pushRequests;
    // Whether that second request fails: the next run pulls from nothing instead.
    bool pullFromNothingFails = false;
};

class ClockSetForwardTest : public PushExchangeTest, public ::testing::WithParamInterface<ClockSetForward>
{
};

TEST_P(ClockSetForwardTest, AnEditTheServerHoldsStaleEndsAsTheServersCopy)
{
    const ClockSetForward &c = GetParam();
    Device first(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    Device second(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    second.clock.setMillis(first.clock.nowMillis());
    first.write([stamp = first.clock.nowLocal()](Executor &executor) { insertItem(executor, u"milk"_s, u"list_default"_s, u"Milk"_s, stamp); });
    ASSERT_TRUE(first.sync().success());
    ASSERT_TRUE(second.sync().success());
    if (c.renamedElsewhereSince) {
        first.write([stamp = first.clock.nowLocal().addSecs(5)](
                        Executor &executor) { ShoppingListItemsTable::update(executor, { .name = u"Whole milk"_s, .updatedAt = stamp }, u"id = 'milk'"_s); });
        ASSERT_TRUE(first.sync().success());
    }
    second.write([stamp = second.clock.nowLocal()](
                     Executor &executor) { ShoppingListItemsTable::update(executor, { .name = u"Oat milk"_s, .updatedAt = stamp }, u"id = 'milk'"_s); });
    second.clock.advanceMillis(std::chrono::milliseconds(48h).count());

    backend.clearLog();
    if (c.pullFromNothingFails) {
        backend.failNext(u"/v1/sync/push", Fault::none());
        backend.failNext(u"/v1/sync/push", Fault::status(500));
    }
    ASSERT_TRUE(second.sync().success());
    const QList<Json> bodies = pushBodies();
    ASSERT_EQ(bodies.size(), c.pushRequests);
    EXPECT_TRUE(bodies.last()["lastSyncAt"].is_null() == (c.pushRequests > 1));
    if (c.pullFromNothingFails) {
        backend.clearLog();
        ASSERT_TRUE(second.sync().success());
        ASSERT_EQ(pushBodies().size(), 1);
        EXPECT_TRUE(pushBodies().first()["lastSyncAt"].is_null());
    }

    EXPECT_EQ(backend.sync().row(u"u1"_s, u"shoppingListItems", u"milk"_s)->row["name"], c.serverName);
    const QString held = second.write(
        [](Executor &executor) { return executor.selectFirst(u"SELECT name FROM shopping_list_items WHERE id = 'milk'"_s)->values().at(0).toText(); });
    EXPECT_EQ(held, QString::fromLatin1(c.serverName));

    // Settled: the next run sends nothing and pulls on from its cursor.
    backend.clearLog();
    ASSERT_TRUE(second.sync().success());
    ASSERT_EQ(pushBodies().size(), 1);
    EXPECT_FALSE(pushBodies().first()["lastSyncAt"].is_null());
    EXPECT_EQ(pushedIds("shoppingListItems"), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Copies,
    ClockSetForwardTest,
    ::testing::Values(ClockSetForward { "WrittenBeforeTheCursor", false, "Milk", 2 },
        ClockSetForward { "WrittenBeforeTheCursorAndThePullFromNothingFails", false, "Milk", 2, true },
        ClockSetForward { "WrittenSinceTheCursor", true, "Whole milk", 1 }),
    [](const ::testing::TestParamInfo<ClockSetForward> &info) { return std::string(info.param.name); });

// A collaborative list is the list exchange's: the account's own copy on the server never hears of
// what the other members change, so the own pull leaves the list and its items as they are here, and
// writes no item of it this library lacks (the list's server may have removed it, or the device that
// added it sends it with its own list exchange) and removes none of its items (the list's server may
// keep it). Items of an own list still come and go.
TEST_F(PushExchangeTest, APullLeavesACollaborativeListAndItsItemsToTheListExchange)
{
    Device first(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    Device second(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    second.clock.setMillis(first.clock.nowMillis());
    for (Device *device : { &first, &second }) {
        device->write([stamp = first.clock.nowLocal()](Executor &executor) {
            ShoppingListsTable::insert(executor, { .id = u"shared"_s, .name = u"Groceries"_s, .createdAt = stamp, .updatedAt = stamp });
            insertItem(executor, u"milk"_s, u"shared"_s, u"Milk"_s, stamp);
            insertItem(executor, u"jam"_s, u"shared"_s, u"Jam"_s, stamp);
            insertItem(executor, u"rice"_s, u"list_default"_s, u"Rice"_s, stamp);
        });
    }
    ASSERT_TRUE(first.sync().success());
    first.write([stamp = first.clock.nowLocal().addSecs(5)](Executor &executor) {
        ShoppingListsTable::update(executor, { .name = u"Renamed"_s, .updatedAt = stamp }, u"id = 'shared'"_s);
        ShoppingListItemsTable::update(executor, { .name = u"Oat milk"_s, .updatedAt = stamp }, u"id = 'milk'"_s);
        insertItem(executor, u"eggs"_s, u"shared"_s, u"Eggs"_s, stamp);
        ShoppingListsTable::insert(executor, { .id = u"weekly"_s, .name = u"Weekly"_s, .createdAt = stamp, .updatedAt = stamp });
        insertItem(executor, u"bread"_s, u"weekly"_s, u"Bread"_s, stamp);
        for (const auto &[id, listId] : { std::pair { u"jam"_s, u"shared"_s }, std::pair { u"rice"_s, u"list_default"_s } }) {
            executor.execute(u"DELETE FROM shopping_list_items WHERE id = ?"_s, { id });
            SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, id, listId);
        }
    });
    ASSERT_TRUE(first.sync().success());
    ASSERT_EQ(backend.sync().row(u"u1"_s, u"shoppingLists", u"shared"_s)->row["name"], "Renamed");
    ASSERT_TRUE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"eggs"_s));
    second.collaboration.listPermissions = { { u"shared"_s, u"full"_s } };
    second.clock.advanceMillis(1'000);

    ASSERT_TRUE(second.sync().success());

    // The item's name here, empty when the library does not hold it.
    const auto name = [&second](const QString &table, const QString &id) {
        return second.write([table, id](Executor &executor) {
            const std::optional<ResultRow> row = executor.selectFirst(u"SELECT name FROM "_s + table + u" WHERE id = ?"_s, { id });
            return row ? row->value(u"name").toText() : QString();
        });
    };
    EXPECT_EQ(name(u"shopping_lists"_s, u"shared"_s), u"Groceries"_s);
    EXPECT_EQ(name(u"shopping_list_items"_s, u"milk"_s), u"Milk"_s);
    EXPECT_EQ(name(u"shopping_list_items"_s, u"eggs"_s), QString());
    EXPECT_EQ(name(u"shopping_list_items"_s, u"bread"_s), u"Bread"_s);
    EXPECT_EQ(name(u"shopping_list_items"_s, u"jam"_s), u"Jam"_s);
    EXPECT_EQ(name(u"shopping_list_items"_s, u"rice"_s), QString());
}

// A deletion the account's own copy on the server holds of a collaborative list or one of its items
// is not the list's: the list's server may have refused it (the item brought back by the list
// exchange), so neither a page nor the push's answer removes the row here. An own list's item goes.
struct OwnCopyDeletion
{
    const char *name;
    QStringView entity;
    const char *id;
    const char *listId;
    // Whether the push's answer names the row as deleted elsewhere, instead of a page.
    bool deletedElsewhere;
    bool kept;
};

class OwnCopyDeletionTest : public PushExchangeTest, public ::testing::WithParamInterface<OwnCopyDeletion>
{
};

TEST_P(OwnCopyDeletionTest, RemovesOnlyWhatTheListExchangeDoesNotKeep)
{
    const OwnCopyDeletion &c = GetParam();
    Device first(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    Device second(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    second.clock.setMillis(first.clock.nowMillis());
    for (Device *device : { &first, &second }) {
        device->write([stamp = first.clock.nowLocal()](Executor &executor) {
            ShoppingListsTable::insert(executor, { .id = u"shared"_s, .name = u"Groceries"_s, .createdAt = stamp, .updatedAt = stamp });
            insertItem(executor, u"milk"_s, u"shared"_s, u"Milk"_s, stamp);
            insertItem(executor, u"eggs"_s, u"list_default"_s, u"Eggs"_s, stamp);
        });
    }
    first.collaboration.listPermissions = { { u"shared"_s, u"full"_s } };
    second.collaboration.listPermissions = { { u"shared"_s, u"full"_s } };
    ASSERT_TRUE(first.sync().success());
    ASSERT_TRUE(second.sync().success());
    const QString id = QString::fromLatin1(c.id);
    const QString table = c.entity == JournalEntity::shoppingLists ? u"shopping_lists"_s : u"shopping_list_items"_s;
    if (c.deletedElsewhere) {
        backend.sync().scriptDeletedElsewhere(u"u1"_s, { { c.entity.toString(), id } });
    } else {
        first.write([&c, id, table](Executor &executor) {
            executor.execute(u"DELETE FROM "_s + table + u" WHERE id = ?"_s, { id });
            SyncJournal::recordDeletion(executor, c.entity, id, c.listId ? std::optional(QString::fromLatin1(c.listId)) : std::nullopt);
        });
        ASSERT_TRUE(first.sync().success());
    }

    ASSERT_TRUE(second.sync().success());

    const int held = second.write([id, table](Executor &executor) {
        return int(executor.selectFirst(u"SELECT count(*) FROM "_s + table + u" WHERE id = ?"_s, { id })->value(u"count(*)").toInteger());
    });
    EXPECT_EQ(held, c.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows,
    OwnCopyDeletionTest,
    ::testing::Values(OwnCopyDeletion { "ACollaborativeItemInAPage", JournalEntity::shoppingListItems, "milk", "shared", false, true },
        OwnCopyDeletion { "ACollaborativeListInAPage", JournalEntity::shoppingLists, "shared", nullptr, false, true },
        OwnCopyDeletion { "ACollaborativeItemDeletedElsewhere", JournalEntity::shoppingListItems, "milk", "shared", true, true },
        OwnCopyDeletion { "AnOwnItemInAPage", JournalEntity::shoppingListItems, "eggs", "list_default", false, false },
        OwnCopyDeletion { "AnOwnItemDeletedElsewhere", JournalEntity::shoppingListItems, "eggs", "list_default", true, false }),
    [](const ::testing::TestParamInfo<OwnCopyDeletion> &info) { return std::string(info.param.name); });

// A cookbook deleted on one device while another adds a recipe to it or edits one of its recipes:
// whichever device syncs first, every device and the server end with the recipe in the trash, at one
// deletion time.
struct DeletedCookbookOrder
{
    const char *name;
    bool deleterSyncsFirst;
    // The other device edits a recipe both hold instead of adding one.
    bool edit;
};

class DeletedCookbookTest : public PushExchangeTest, public ::testing::WithParamInterface<DeletedCookbookOrder>
{
};

TEST_P(DeletedCookbookTest, LeavesTheRecipeChangedElsewhereInTheTrashEverywhere)
{
    Device deleter(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    Device adder(backend, u"u1"_s, exchangeRequestTimeout, Pages::Applied);
    adder.clock.setMillis(deleter.clock.nowMillis());
    const auto pass = [&](int seconds) {
        backend.advance(std::chrono::seconds(seconds));
        deleter.clock.advanceMillis(seconds * 1000);
        adder.clock.advanceMillis(seconds * 1000);
    };
    deleter.write([stamp = deleter.clock.nowLocal(), edit = GetParam().edit](Executor &executor) {
        insertCookbook(executor, u"family"_s, stamp);
        if (edit) {
            insertRecipe(executor, u"stew"_s, u"family"_s, stamp);
        }
    });
    ASSERT_TRUE(deleter.sync().success());
    pass(10);
    ASSERT_TRUE(adder.sync().success());
    pass(10);

    // The other device's change comes after the deletion, unseen by it.
    deleter.write([](Executor &executor) { CookbookDao(executor).deleteCookbook(u"family"_s); });
    pass(5);
    adder.write([stamp = adder.clock.nowLocal(), edit = GetParam().edit](Executor &executor) {
        if (edit) {
            RecipesTable::update(executor, { .title = u"Beef stew"_s, .updatedAt = stamp }, u"id = 'stew'"_s);
        } else {
            insertRecipe(executor, u"stew"_s, u"family"_s, stamp);
        }
    });
    pass(10);
    std::array<Device *, 2> order { &deleter, &adder };
    if (!GetParam().deleterSyncsFirst) {
        std::swap(order[0], order[1]);
    }
    for (int round = 0; round < 3; ++round) {
        for (Device *device : order) {
            ASSERT_TRUE(device->sync().success());
            pass(10);
        }
    }

    const auto trashedAt = [](Device &device) {
        return device.write([](Executor &executor) {
            const std::optional<ResultRow> row
                = executor.selectFirst(u"SELECT deleted_at FROM recipes WHERE id = 'stew' AND cookbook_id NOT IN (SELECT id FROM cookbooks)"_s);
            return row ? row->values().at(0).toDisplayString().toStdString() : std::string("no trashed row");
        });
    };
    const std::string onDeleter = trashedAt(deleter);
    EXPECT_NE(onDeleter, "NULL");
    EXPECT_EQ(trashedAt(adder), onDeleter);
    const std::optional<test::StoredSyncRow> stored = backend.sync().row(u"u1"_s, u"recipes", u"stew"_s);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->row["deletedAt"].is_string());
    // The edit goes to the trash with the recipe.
    const QString title
        = deleter.write([](Executor &executor) { return executor.selectFirst(u"SELECT title FROM recipes WHERE id = 'stew'"_s)->values().at(0).toText(); });
    EXPECT_EQ(title, GetParam().edit ? u"Beef stew"_s : u"Recipe stew"_s);
}

INSTANTIATE_TEST_SUITE_P(Orders,
    DeletedCookbookTest,
    ::testing::Values(DeletedCookbookOrder { "added_deleter_first", true, false },
        DeletedCookbookOrder { "added_adder_first", false, false },
        DeletedCookbookOrder { "edited_deleter_first", true, true },
        DeletedCookbookOrder { "edited_editor_first", false, true }),
    [](const auto &info) { return std::string(info.param.name); });

struct RejectedRecipe
{
    const char *name;
    // Cookbooks there are besides the recipe's own, which is gone unless kept.
    bool keepOwnCookbook;
    bool otherCookbooks;
};

class RejectedRecipeTest : public PushExchangeTest, public ::testing::WithParamInterface<RejectedRecipe>
{
};

TEST_P(RejectedRecipeTest, IsReStampedAndPushedByTheNextExchange)
{
    Device device(backend, u"u1"_s);
    const QDateTime old = device.clock.nowLocal().addSecs(-3600);
    device.write([old, param = GetParam()](Executor &executor) {
        insertCookbook(executor, u"mine"_s, old);
        insertRecipe(executor, u"r1"_s, u"mine"_s, old);
        if (!param.keepOwnCookbook) {
            executor.execute(u"DELETE FROM cookbooks WHERE id = 'mine'"_s);
        }
        if (!param.otherCookbooks) {
            executor.execute(u"DELETE FROM cookbooks WHERE id <> 'mine'"_s);
        }
    });
    backend.sync().scriptRejected(u"u1"_s, { { u"recipes"_s, u"r1"_s } });

    ASSERT_TRUE(device.sync().success());

    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(device.lastRunStart.addSecs(1).toSecsSinceEpoch());
    const Recipe recipe = device.write([](Executor &executor) { return RecipesTable::select(executor, u"WHERE id = 'r1'"_s); }).first();
    const QList<Cookbook> cookbooks = device.write([](Executor &executor) { return CookbooksTable::select(executor, u"ORDER BY rowid"_s); });
    EXPECT_EQ(recipe.updatedAt(), stamp);
    QString expectedCookbook = u"mine"_s;
    if (GetParam().keepOwnCookbook) {
        EXPECT_EQ(cookbooks.last().id(), u"mine"_s);
        EXPECT_EQ(cookbooks.last().updatedAt(), stamp);
    } else if (GetParam().otherCookbooks) {
        expectedCookbook = u"starter"_s;
    } else {
        ASSERT_EQ(cookbooks.size(), 1);
        expectedCookbook = cookbooks.last().id();
        EXPECT_TRUE(expectedCookbook.startsWith(u"cookbook_"));
        EXPECT_EQ(cookbooks.last().name(), u"My Recipes"_s);
    }
    EXPECT_EQ(recipe.cookbookId(), expectedCookbook);

    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    const Json body = pushBodies().value(0);
    EXPECT_EQ(idsIn(body["recipes"]), QStringList { u"r1"_s });
    if (GetParam().keepOwnCookbook || !GetParam().otherCookbooks) {
        EXPECT_EQ(idsIn(body["cookbooks"]), QStringList { expectedCookbook });
        EXPECT_LT(memberNames(body).indexOf(u"cookbooks"_s), memberNames(body).indexOf(u"recipes"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Cookbooks,
    RejectedRecipeTest,
    ::testing::Values(RejectedRecipe { "own_cookbook_kept", true, true },
        RejectedRecipe { "oldest_own_cookbook", false, true },
        RejectedRecipe { "new_cookbook", false, false }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PushExchangeTest, ARejectedItemReStampsItsListAndItself)
{
    Device device(backend, u"u1"_s);
    const QDateTime old = device.clock.nowLocal().addSecs(-3600);
    device.write([old](Executor &executor) {
        insertItem(executor, u"milk"_s, u"list_default"_s, u"Milk"_s, old);
        ShoppingListsTable::update(executor, { .updatedAt = old }, u"id = 'list_default'"_s);
    });
    backend.sync().scriptRejected(u"u1"_s, { { u"shoppingListItems"_s, u"milk"_s }, { u"mealPlans"_s, u"ignored"_s } });

    ASSERT_TRUE(device.sync().success());

    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(device.lastRunStart.addSecs(1).toSecsSinceEpoch());
    const ShoppingListItem item = device.write([](Executor &executor) { return ShoppingListItemsTable::select(executor, u"WHERE id = 'milk'"_s); }).first();
    const ShoppingList list = device.write([](Executor &executor) { return ShoppingListsTable::select(executor, u"WHERE id = 'list_default'"_s); }).first();
    EXPECT_EQ(item.updatedAt(), stamp);
    EXPECT_EQ(list.updatedAt(), stamp);
    backend.clearLog();
    ASSERT_TRUE(device.sync().success());
    EXPECT_EQ(pushedIds("shoppingListItems"), QStringList { u"milk"_s });
}

TEST_F(PushExchangeTest, HandsEntriesDeletedElsewhereToTheDeletionStep)
{
    Device device(backend, u"u1"_s);
    backend.sync().scriptDeletedElsewhere(u"u1"_s, { { u"recipes"_s, u"r9"_s } });

    ASSERT_TRUE(device.sync().success());

    ASSERT_EQ(device.deletions.calls.size(), 1);
    ASSERT_EQ(device.deletions.calls[0].size(), 1);
    EXPECT_EQ(device.deletions.calls[0][0]["id"], "r9");
}

TEST_F(PushExchangeTest, SendsSubRecipesBeforeTheRecipesThatUseThem)
{
    Device device(backend, u"u1"_s);
    device.write([stamp = device.clock.nowLocal()](Executor &executor) {
        // Listed C, B, A with C using B and B using A: three walks give A, B, C.
        for (const QString &id : { u"c"_s, u"b"_s, u"a"_s }) {
            insertRecipe(executor, id, u"starter"_s, stamp);
            IngredientsTable::insert(executor, { .id = QString(id + u"_line"_s), .recipeId = id, .sortOrder = 0, .name = u"Line"_s });
        }
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"c"_s, .ingredientId = u"c_line"_s, .linkedRecipeId = u"b"_s });
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"b"_s, .ingredientId = u"b_line"_s, .linkedRecipeId = u"a"_s });
    });

    ASSERT_TRUE(device.sync().success());

    const Json recipes = pushBodies().value(0)["recipes"];
    EXPECT_EQ(idsIn(recipes), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(recipes[2]["recipeLinks"][0]["linkedRecipeId"], "b");
    EXPECT_EQ(idsIn(recipes[2]["ingredients"]), QStringList { u"c_line"_s });
}

// The exchange as the sync service runs it: what a run of each kind ends with.
struct ServiceRun
{
    const char *name;
    // What goes wrong, on the backend given; nothing for a run that succeeds.
    std::function<void(FakeBackend &)> fault;
    SyncOutcome outcome;
    QString error;
};

class ServiceRunTest : public PushExchangeTest, public ::testing::WithParamInterface<ServiceRun>
{
};

TEST_P(ServiceRunTest, EndsWithTheResultTheUserReads)
{
    Device device(backend, u"u1"_s, 5s);
    SyncService service(SyncService::Dependencies {
        .requests = device.auth.service(),
        .preferences = device.preferences,
        .clock = device.clock,
        .startWait = {},
        .collaboration = device.collaboration,
        .steps = {},
        .pantry = nullptr,
        .exchange = &device.exchange,
    });
    service.setDatabase(device.database);
    if (GetParam().fault) {
        GetParam().fault(backend);
    }
    test::DiagnosticCapture log;
    device.clock.advanceMillis(10'000);

    const SyncResult result = QCoro::waitFor(service.sync());

    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_EQ(result.error(), GetParam().error);
    if (result.success()) {
        EXPECT_GT(result.pushedCount, 0);
        EXPECT_EQ(service.getLastSyncAt(u"u1"_s), result.syncedAt);
    } else {
        EXPECT_EQ(service.getLastSyncAt(u"u1"_s), std::nullopt);
        EXPECT_FALSE(device.preferences.contains(u"sync_push_mark_u1"_s));
    }
    if (result.offline()) {
        for (const QString &line : log.linesOf(u"Sync")) {
            EXPECT_TRUE(line.startsWith(u"[Sync] Pushing ")) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs,
    ServiceRunTest,
    ::testing::Values(ServiceRun { "pushed_and_pulled", {}, SyncOutcome::Success, QString() },
        ServiceRun { "refused_connection", [](FakeBackend &backend) { backend.server().close(); }, SyncOutcome::Offline, u"No internet connection"_s },
        ServiceRun { "later_than_the_limit",
            [](FakeBackend &backend) { backend.failNext(u"/v1/sync/push", Fault::stall(), 2); },
            SyncOutcome::Offline,
            u"No internet connection"_s },
        ServiceRun { "untrusted_certificate",
            [](FakeBackend &backend) { backend.presentUntrustedCertificate(); },
            SyncOutcome::Failed,
            u"Sync failed: No internet connection"_s },
        ServiceRun { "refused_push",
            [](FakeBackend &backend) { backend.failNext(u"/v1/sync/push", Fault::status(500, R"({"error":"boom"})")); },
            SyncOutcome::Failed,
            u"Sync failed: boom"_s },
        ServiceRun { "not_an_object",
            [](FakeBackend &backend) { backend.failNext(u"/v1/sync/push", Fault::answer(FakeBackend::jsonAnswer(Json::array()))); },
            SyncOutcome::Failed,
            u"Sync failed: The server's answer is not a JSON object"_s }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw::sync
