/*
 * Runs LifecycleManager against fakes that write each call into one shared trace, so a test can
 * compare the order of start-up steps as a list of strings. The fixture owns the services, a real
 * database in test folders, the router and the settings, and builds the manager on first use. A
 * test first sets failures or the way the account restore answers, then runs start-up, waits for
 * background work where it matters, and reads the trace and the captured log. Other tests pass
 * application states, language changes and links to the manager or end it.
 */
#include "app/database/daos/recipedao.h"
#include "app/database/tables/recipes.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/platform/deeplinksource.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/router/router.h"
#include "tests/database/foreignfiles.h"
#include "tests/support/databasesettling.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPromise>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The product 86,400,000 still fits an int, but multiples soon do not: 31 days are 2,678,400,000
// ms, above the 32-bit limit. The qint64 type keeps such products in 64 bits.
constexpr qint64 dayMillis = 24 * 60 * 60 * 1000;

// Which of the start-up services fail, and how the account restore answers.
struct Failures
{
    // Thrown by the sync service's setDatabase, the first of the wiring calls.
    bool wiring = false;
    bool photoPathRepair = false;
    bool collabLoad = false;
    bool auth = false;
    bool communityUpdates = false;
};

// WhenReleased and Never suspend the restore in the same way; they differ in whether the test
// later finishes authRelease.
enum class AuthAnswer { AtOnce, WhenReleased, Never };

// Every call of the services lands in one trace, in the order the calls are made.
struct Services
{
    QStringList trace;
    Failures failures;
    AuthAnswer authAnswer = AuthAnswer::AtOnce;
    // What a waiting account restore is suspended on. Finishing it lets the restore return, and
    // with it start-up.
    QPromise<void> authRelease;

    Services()
    {
        // Started up front, so that the future is running and unfinished until a test calls
        // finish().
        authRelease.start();
    }
};

class TracingSync final : public neighbours::SyncService
{
public:
    explicit TracingSync(Services &services) : m_services(services)
    {
    }
    void setDatabase(AppDatabase &) override
    {
        // Written before the throw, so a failing call still appears in the trace. The other fakes
        // keep the same order, which is why most failure cases expect the full trace.
        m_services.trace.append(u"sync.setDatabase"_s);
        if (m_services.failures.wiring) {
            throw std::runtime_error("the sync engine is not ready");
        }
    }

private:
    Services &m_services;
};

class TracingTransfer final : public neighbours::TransferService
{
public:
    explicit TracingTransfer(Services &services) : m_services(services)
    {
    }
    void setDatabase(AppDatabase &) override
    {
        m_services.trace.append(u"transfer.setDatabase"_s);
    }

private:
    Services &m_services;
};

class TracingCollab final : public neighbours::CollabService
{
public:
    explicit TracingCollab(Services &services) : m_services(services)
    {
    }
    void setDatabase(AppDatabase &) override
    {
        m_services.trace.append(u"collab.setDatabase"_s);
    }
    // QCoro runs a task's body at the call up to its first suspension, so the entry lands in the
    // trace when load() is called. The exception is kept in the task and reaches whoever awaits
    // it, not the caller of load().
    QCoro::Task<> load() override
    {
        m_services.trace.append(u"collab.load"_s);
        if (m_services.failures.collabLoad) {
            throw std::runtime_error("the list ids are unreadable");
        }
        co_return;
    }
    // No list counts as shared, and the question leaves no entry in the trace.
    bool isCollab(const QString &) const override
    {
        return false;
    }
    std::optional<QString> permissionFor(const QString &) const override
    {
        return std::nullopt;
    }
    void syncNow(bool) override
    {
        // Start-up's expected trace has no such entry, so an unexpected call would fail the
        // comparison.
        m_services.trace.append(u"collab.syncNow"_s);
    }

private:
    Services &m_services;
};

class TracingPhotoPathRepair final : public neighbours::PhotoPathRepair
{
public:
    explicit TracingPhotoPathRepair(Services &services) : m_services(services)
    {
    }
    QCoro::Task<int> run(QPointer<AppDatabase>) override
    {
        m_services.trace.append(u"photoPathRepair.run"_s);
        if (m_services.failures.photoPathRepair) {
            throw std::runtime_error("the photo folder is gone");
        }
        co_return 0;
    }

private:
    Services &m_services;
};

class TracingAuth final : public neighbours::AuthNotifier
{
public:
    explicit TracingAuth(Services &services) : m_services(services)
    {
    }
    QCoro::Task<> initialize() override
    {
        m_services.trace.append(u"auth.initialize"_s);
        // Checked before the wait, so a failing restore fails at once whatever authAnswer says.
        if (m_services.failures.auth) {
            throw std::runtime_error("the keyring is locked");
        }
        if (m_services.authAnswer != AuthAnswer::AtOnce) {
            // Suspends here until the promise is finished. With Never, start-up can go on only
            // through its own time limit.
            co_await m_services.authRelease.future();
        }
    }

private:
    Services &m_services;
};

class TracingSyncNotifier final : public neighbours::SyncNotifier
{
public:
    explicit TracingSyncNotifier(Services &services) : m_services(services)
    {
    }
    QCoro::Task<> autoSync() override
    {
        // Carries the prefix "sync." although it comes from the notifier, not from TracingSync.
        m_services.trace.append(u"sync.autoSync"_s);
        co_return;
    }

private:
    Services &m_services;
};

class TracingCommunityUpdates final : public neighbours::CommunityCookbookUpdates
{
public:
    explicit TracingCommunityUpdates(Services &services) : m_services(services)
    {
    }
    QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase>, bool force) override
    {
        // A forced check gets a different entry, so the comparison with the full trace also proves
        // that start-up does not force it.
        m_services.trace.append(force ? u"community.checkAll(force)"_s : u"community.checkAll"_s);
        if (m_services.failures.communityUpdates) {
            throw std::runtime_error("the catalogue is unreachable");
        }
        co_return 0;
    }
    // Planning and applying an update are outside these tests: both answer with nothing and leave
    // no trace.
    QCoro::Task<std::optional<neighbours::CookbookUpdatePlan>> planFor(QPointer<AppDatabase>, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<neighbours::CookbookUpdateResult>> apply(
        QPointer<AppDatabase>, neighbours::CookbookUpdatePlan, neighbours::CookbookUpdateChoices) override
    {
        co_return std::nullopt;
    }

private:
    Services &m_services;
};

// An immediate refresh and a scheduled one have separate entries, because the tests expect the
// first for application states and the second for a change of language.
class TracingHomeWidgets final : public neighbours::HomeWidgetService
{
public:
    explicit TracingHomeWidgets(Services &services) : m_services(services)
    {
    }
    QCoro::Task<> refresh() override
    {
        m_services.trace.append(u"homeWidgets.refresh"_s);
        co_return;
    }
    void scheduleRefresh() override
    {
        m_services.trace.append(u"homeWidgets.scheduleRefresh"_s);
    }
    void stop() override
    {
        m_services.trace.append(u"homeWidgets.stop"_s);
    }

private:
    Services &m_services;
};

class TracingLinkSource final : public DeepLinkSource
{
public:
    explicit TracingLinkSource(Services &services) : m_services(services)
    {
    }
    // When failing is set, the reason is written through error, which then must not be null, and
    // the result is false.
    bool start(QString *error) override
    {
        m_services.trace.append(u"links.start"_s);
        if (failing) {
            *error = u"no socket"_s;
        }
        return !failing;
    }
    // Stands in for the platform handing over a link. It emits the signal whether or not start()
    // was called or succeeded.
    void deliver(const QUrl &link)
    {
        Q_EMIT linkReceived(link);
    }

    // Has to be set before start-up runs, since start() reads it at the call.
    bool failing = false;

private:
    Services &m_services;
};

// The ten calls of a start-up in which everything works, in order. The entry for the native splash
// comes from the callback in dependencies(), the others from the fakes. Tests derive their own
// expectation by taking out or inserting entries.
const QStringList fullTrace = {
    u"links.start"_s,
    u"sync.setDatabase"_s,
    u"transfer.setDatabase"_s,
    u"collab.setDatabase"_s,
    u"collab.load"_s,
    u"photoPathRepair.run"_s,
    u"auth.initialize"_s,
    u"nativeSplash.remove"_s,
    u"sync.autoSync"_s,
    u"community.checkAll"_s,
};

class LifecycleTest : public testing::Test
{
protected:
    // Each fake keeps a reference to services, so they all write into the same trace and read the
    // same failures.
    LifecycleTest()
    {
        neighbourServices.sync = std::make_unique<TracingSync>(services);
        neighbourServices.transfer = std::make_unique<TracingTransfer>(services);
        neighbourServices.photoPathRepair = std::make_unique<TracingPhotoPathRepair>(services);
        neighbourServices.communityUpdates = std::make_unique<TracingCommunityUpdates>(services);
        neighbourServices.homeWidgets = std::make_unique<TracingHomeWidgets>(services);
    }

    // The databases are a parameter, which hides the member of that name, so a test can pair a
    // broken or foreign library with the fixture's other parts. The limit of the account restore
    // and the clearing of an interrupted restore are left as the struct has them; tests that need
    // others set them on the result.
    LifecycleManager::Dependencies dependencies(DatabaseProviders &databases)
    {
        return {
            .links = links,
            .linkSource = linkSource,
            .databases = databases,
            .settings = settings,
            .services = neighbourServices,
            .account = { .collab = collab, .auth = auth, .syncNotifier = syncNotifier },
            .removeNativeSplash = [this] { services.trace.append(u"nativeSplash.remove"_s); },
        };
    }

    // Built on the first call and kept, so the limit counts only then: after manager(500ms), a
    // plain manager() returns the same object, still with 500 ms.
    LifecycleManager &manager(std::chrono::milliseconds authRestoreLimit = 10s)
    {
        if (!m_manager) {
            LifecycleManager::Dependencies with = dependencies(databases);
            with.authRestoreLimit = authRestoreLimit;
            m_manager = std::make_unique<LifecycleManager>(std::move(with));
        }
        return *m_manager;
    }

    // Destroys the manager while the fixture's other members are still alive, so a test can see
    // what its end does. A later manager() would build a new one.
    void endManager()
    {
        m_manager.reset();
    }

    // Lets the background steps that are on their way arrive, and what their results start.
    void settle()
    {
        test::settleDatabase(databases.database());
    }

    // Insertion and soft deletion happen in one job, and the wait makes sure the recipe is in the
    // trash before the test goes on.
    void insertTrashedRecipe(const QString &id)
    {
        QCoro::waitFor(databases.recipeDao().run([id](RecipeDao &dao) {
            dao.insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = id });
            dao.softDeleteRecipe(id);
        }));
    }

    // Sorted by id, so the list can be compared directly whatever order the rows were stored in.
    QStringList trashedRecipes()
    {
        return QCoro::waitFor(databases.database().run([](Executor &executor) {
            QStringList ids;
            for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE deleted_at IS NOT NULL ORDER BY id"_s)) {
                ids.append(recipe.id());
            }
            return ids;
        }));
    }

    // The order of the members matters. The fakes refer to services, the databases to folders and
    // clock, the dispatcher to the router; members are destroyed in reverse, so each outlives what
    // refers to it.
    Services services;
    neighbours::NeighbourServices neighbourServices;
    TracingCollab collab { services };
    TracingAuth auth { services };
    TracingSyncNotifier syncNotifier { services };
    TestFolders folders;
    // A fixed start makes ages exact: the databases and the link dispatcher share this clock, and
    // a test moves it with advanceMillis.
    FakeClock clock { 1710072000000 };
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders databases { folders.folders(), clock };
    Router router;
    DeepLinkDispatcher links { router, clock };
    TracingLinkSource linkSource { services };

private:
    // Declared last to be destroyed first: its end still calls stop() on the home widgets, which
    // writes into the trace.
    std::unique_ptr<LifecycleManager> m_manager;
};

TEST_F(LifecycleTest, StartUpRunsTheServicesInTheirOrderOnce)
{
    EXPECT_FALSE(manager().servicesReady());

    QCoro::waitFor(manager().runStartupServices());
    EXPECT_EQ(services.trace, fullTrace);
    EXPECT_TRUE(manager().servicesReady());

    // The second run finishes as well but adds no entry.
    QCoro::waitFor(manager().runStartupServices());
    EXPECT_EQ(services.trace, fullTrace) << "the services start once per process";
}

TEST_F(LifecycleTest, TheFirstFrameWaitsTenSecondsAtMostForTheAccountRestore)
{
    // Reads the default of the dependencies, as waiting for it in a real start-up would take ten
    // seconds.
    EXPECT_EQ(dependencies(databases).authRestoreLimit, 10s);
}

TEST_F(LifecycleTest, AnAccountRestoreThatNeverAnswersHoldsStartUpOnlyUntilTheLimit)
{
    services.authAnswer = AuthAnswer::Never;
    DiagnosticCapture log;
    QElapsedTimer elapsed;
    // Started before start-up, so the measured time includes the whole limit and can be compared
    // with 500 ms from below.
    elapsed.start();

    auto startUp = manager(500ms).runStartupServices();
    // The limit starts with the restore's ask; until it ends, only the restore's answer lets start-up on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return services.trace.contains(u"auth.initialize"_s); }, 5000));
    EXPECT_FALSE(manager().servicesReady());
    EXPECT_FALSE(services.trace.contains(u"nativeSplash.remove"_s));

    // The task can be moved but not copied, so it is handed over to the wait.
    QCoro::waitFor(std::move(startUp));
    EXPECT_GE(elapsed.elapsed(), 500);
    EXPECT_TRUE(manager().servicesReady());
    // Running into the limit skips nothing: the splash, the sync and the update check still
    // follow.
    EXPECT_EQ(services.trace, fullTrace);
    EXPECT_EQ(log.linesOf(u"Init"), QStringList { u"[Init] Auth restore failed: no answer within 500 ms"_s });
}

TEST_F(LifecycleTest, ARestoreThatAnswersInTimeLeavesNoLine)
{
    services.authAnswer = AuthAnswer::WhenReleased;
    DiagnosticCapture log;

    auto startUp = manager(5s).runStartupServices();
    ASSERT_TRUE(QTest::qWaitFor([this] { return services.trace.contains(u"auth.initialize"_s); }, 5000));
    // Gives the other steps time to finish, so that the restore is what still keeps the services
    // from being ready.
    settle();
    EXPECT_FALSE(manager().servicesReady());
    // Comes well inside the 5 s limit, so the log must hold no line about a missing answer.
    services.authRelease.finish();

    QCoro::waitFor(std::move(startUp));
    EXPECT_TRUE(manager().servicesReady());
    EXPECT_EQ(log.linesOf(u"Init"), QStringList());
}

// One service made to fail, the log line this has to produce and the calls still expected. The
// name becomes part of the test's name.
struct FailureCase
{
    const char *name;
    Failures failures;
    QString line;
    QStringList trace;
};

class StartUpFailure : public LifecycleTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(StartUpFailure, IsWrittenAndTheLaterStepsStillRun)
{
    const FailureCase &expected = GetParam();
    services.failures = expected.failures;
    DiagnosticCapture log;

    QCoro::waitFor(manager().runStartupServices());
    // A failure in a background step may be written after start-up has returned, so the log is
    // read only after settling.
    settle();

    EXPECT_EQ(services.trace, expected.trace);
    EXPECT_TRUE(manager().servicesReady());
    // Looks for the line among all others; on a failure the whole log is printed.
    EXPECT_TRUE(log.lines().contains(expected.line)) << log.lines().join(u'\n').toStdString();
}

// Works on its own copy, so fullTrace stays as it is. For each name it takes out the first match,
// and a name that is absent changes nothing.
QStringList without(QStringList trace, const QStringList &left)
{
    for (const QString &call : left) {
        trace.removeOne(call);
    }
    return trace;
}

// Only the wiring case loses calls: sync.setDatabase stays because it is recorded before it
// throws, the four later calls of its group go, and six of the ten entries remain. The other four
// services fail on their own and leave the order untouched.
INSTANTIATE_TEST_SUITE_P(Lifecycle,
    StartUpFailure,
    ::testing::Values(FailureCase { "wiring the services skips the rest of the group",
                          { .wiring = true },
                          u"[Init] Wiring services failed: the sync engine is not ready"_s,
                          without(fullTrace, { u"transfer.setDatabase"_s, u"collab.setDatabase"_s, u"collab.load"_s, u"photoPathRepair.run"_s }) },
        FailureCase { "the photo path repair", { .photoPathRepair = true }, u"[PhotoPathRepair] failed: the photo folder is gone"_s, fullTrace },
        FailureCase { "the load of the shared lists",
            { .collabLoad = true },
            u"[Uncaught] the list ids are unreadable\nin the load of the collaborative shopping lists at start-up"_s,
            fullTrace },
        FailureCase { "the account restore", { .auth = true }, u"[Init] Auth restore failed: the keyring is locked"_s, fullTrace },
        FailureCase {
            "the community update check", { .communityUpdates = true }, u"[Init] Community update check failed: the catalogue is unreachable"_s, fullTrace }),
    [](const testing::TestParamInfo<FailureCase> &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "the photo path repair"
        // becomes "the_photo_path_repair".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(LifecycleTest, StartUpPurgesTheRecipesTrashedMoreThanThirtyDaysAgo)
{
    insertTrashedRecipe(u"old"_s);
    // Moves the clock between the two deletions: at start-up "old" has been in the trash for 31
    // days, past the limit of 30, and "fresh" for none.
    clock.advanceMillis(31 * dayMillis);
    insertTrashedRecipe(u"fresh"_s);

    QCoro::waitFor(manager().runStartupServices());
    settle();

    EXPECT_EQ(trashedRecipes(), QStringList { u"fresh"_s });
}

TEST_F(LifecycleTest, AFailingTrashPurgeIsWrittenAndTheUpdateCheckStillRuns)
{
    // A database file that is a folder cannot be opened.
    TestFolders brokenFolders;
    ASSERT_TRUE(QDir().mkpath(brokenFolders.folders().documents + u"/brindlewick.sqlite"_s));
    DatabaseProviders brokenDatabases(brokenFolders.folders(), clock);
    // A manager of its own beside the fixture's, declared after the databases it refers to and so
    // destroyed before them.
    LifecycleManager brokenManager(dependencies(brokenDatabases));
    DiagnosticCapture log;

    QCoro::waitFor(brokenManager.runStartupServices());
    // The purge runs in the background and its failure can arrive after start-up has returned, so
    // the log is polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(log.linesOf(u"Init").size(), 1, 5000);

    EXPECT_TRUE(log.linesOf(u"Init").constFirst().startsWith(u"[Init] Trash cleanup failed: "_s)) << log.lines().join(u'\n').toStdString();
    // The fakes do not touch the database, so their calls are complete even though it cannot be
    // opened.
    EXPECT_EQ(services.trace, fullTrace);
}

TEST_F(LifecycleTest, AfterTheServicesHaveTheDatabaseStartUpClearsWhatAKilledRestoreLeft)
{
    LifecycleManager::Dependencies with = dependencies(databases);
    with.clearInterruptedRestore = [this](AppDatabase &database) -> QCoro::Task<> {
        // Compares addresses, so being handed some other database would leave a different entry
        // and fail the test.
        services.trace.append(&database == &databases.database() ? u"restore.clear"_s : u"restore.clear of another database"_s);
        co_return;
    };
    LifecycleManager withClearing(std::move(with));

    QCoro::waitFor(withClearing.runStartupServices());

    QStringList expected = fullTrace;
    // The clearing belongs right before the account restore, after the photo path repair and thus
    // after the wiring.
    expected.insert(expected.indexOf(u"auth.initialize"_s), u"restore.clear"_s);
    EXPECT_EQ(services.trace, expected);
}

TEST_F(LifecycleTest, AnUnreadableLibraryIsLeftAloneByEveryStep)
{
    // Another application's notes where the library belongs.
    TestFolders foreignFolders;
    const QString path = QDir(foreignFolders.folders().documents).filePath(AppDatabase::fileName.toString());
    ASSERT_TRUE(QDir().mkpath(foreignFolders.folders().documents));
    writeForeignDatabase(path);
    // Taken before the manager exists, to prove at the end that no step wrote to the file.
    const QByteArray before = fileBytes(path);
    DatabaseProviders foreignDatabases(foreignFolders.folders(), clock);
    LifecycleManager::Dependencies with = dependencies(foreignDatabases);
    with.clearInterruptedRestore = [this](AppDatabase &) -> QCoro::Task<> {
        services.trace.append(u"restore.clear"_s);
        co_return;
    };
    LifecycleManager foreignManager(std::move(with));
    DiagnosticCapture log;

    QCoro::waitFor(foreignManager.runStartupServices());
    // A library that could not be read takes no job, so what start-up left on its way is on the pool
    // and in the thread's queue.
    for (int round = 0; round < 3; ++round) {
        // The pool comes first, because a finished job posts its result to this thread. Handling
        // that result can start another job, hence several rounds.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    EXPECT_EQ(foreignDatabases.library().state(), LibraryCheck::State::Unreadable);
    EXPECT_TRUE(foreignManager.servicesReady());
    // The services are still given the database, but the steps that would work on its contents are
    // left out. The clearing of an interrupted restore is missing too, since its entry would show
    // up here.
    EXPECT_EQ(services.trace, without(fullTrace, { u"photoPathRepair.run"_s, u"community.checkAll"_s }));
    EXPECT_EQ(log.linesOf(u"Init"), QStringList { u"[Init] The library could not be read; the screen that says so covers the window"_s });
    // Compared as a plain truth value, so a difference does not print the bytes of both files.
    EXPECT_TRUE(fileBytes(path) == before);
}

TEST_F(LifecycleTest, AReturnToTheForegroundBeforeTheServicesAreReadyStartsNoSync)
{
    services.authAnswer = AuthAnswer::WhenReleased;
    // Returns while the restore is still waiting, so the next call meets a manager whose services
    // are not ready.
    auto startUp = manager().runStartupServices();

    manager().handleApplicationState(Qt::ApplicationActive);
    EXPECT_FALSE(services.trace.contains(u"sync.autoSync"_s));
    EXPECT_EQ(services.trace.count(u"homeWidgets.refresh"_s), 1) << "the home-screen data is refreshed all the same";

    services.authRelease.finish();
    QCoro::waitFor(std::move(startUp));
    // The return to the foreground is not made up for later: once the restore is released,
    // start-up's own sync is the only one.
    EXPECT_EQ(services.trace.count(u"sync.autoSync"_s), 1) << "the one of start-up";
}

// An application state and the exact calls it has to cause once start-up is done.
struct StateCase
{
    const char *name;
    Qt::ApplicationState state;
    QStringList calls;
};

class ApplicationState : public LifecycleTest, public testing::WithParamInterface<StateCase>
{
};

TEST_P(ApplicationState, OnceTheServicesAreReady)
{
    QCoro::waitFor(manager().runStartupServices());
    // Drops the entries of start-up, so what follows comes from the state change alone.
    services.trace.clear();

    manager().handleApplicationState(GetParam().state);
    // Read without waiting: the calls are made before handleApplicationState returns.
    EXPECT_EQ(services.trace, GetParam().calls);
}

// Becoming active syncs first and then refreshes the home-screen data, being suspended only
// refreshes, and the two states between do nothing.
INSTANTIATE_TEST_SUITE_P(Lifecycle,
    ApplicationState,
    ::testing::Values(StateCase { "resumed", Qt::ApplicationActive, { u"sync.autoSync"_s, u"homeWidgets.refresh"_s } },
        StateCase { "paused", Qt::ApplicationSuspended, { u"homeWidgets.refresh"_s } },
        StateCase { "inactive", Qt::ApplicationInactive, {} },
        StateCase { "hidden", Qt::ApplicationHidden, {} }),
    [](const testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, EachChangeOfTheLanguageAsksForOneHomeScreenRefresh)
{
    // Builds the manager without running start-up: it follows the settings from its construction
    // on.
    manager();
    const auto refreshes = [this] { return services.trace.count(u"homeWidgets.scheduleRefresh"_s); };

    settings.setLanguage(u"de"_s);
    EXPECT_EQ(refreshes(), 1);
    settings.setLanguage(u"de"_s);
    EXPECT_EQ(refreshes(), 1) << "the same language again";
    settings.setTextScaleFactor(1.2);
    EXPECT_EQ(refreshes(), 1) << "another setting";
    settings.setLanguage(u"fr"_s);
    EXPECT_EQ(refreshes(), 2);
}

TEST_F(LifecycleTest, WhenItEndsLinksNoLongerOpenAndTheHomeScreenDataStops)
{
    QCoro::waitFor(manager().runStartupServices());
    // Puts the router at a known place, so that a link that still opened would change the
    // location.
    router.go(u"/"_s);

    endManager();
    // The link source belongs to the fixture and outlives the manager, so the signal is still
    // emitted and must have no effect.
    linkSource.deliver(QUrl(u"brindlewick://shopping"_s));

    EXPECT_EQ(router.location(), u"/"_s);
    EXPECT_EQ(services.trace.constLast(), u"homeWidgets.stop"_s);
}

TEST_F(LifecycleTest, EndingAfterAFailedLinkSubscriptionStillStopsTheHomeScreenData)
{
    linkSource.failing = true;
    DiagnosticCapture log;
    QCoro::waitFor(manager().runStartupServices());
    // A link source that cannot start costs one line in the log and does not keep the services
    // from being ready.
    EXPECT_EQ(log.linesOf(u"DeepLink"), QStringList { u"[DeepLink] init failed: no socket"_s });
    EXPECT_TRUE(manager().servicesReady());

    endManager();
    // The end must not depend on a working link subscription: stopping the home-screen data is
    // again the last call.
    EXPECT_EQ(services.trace.constLast(), u"homeWidgets.stop"_s);
}

} // namespace
} // namespace bw::test
