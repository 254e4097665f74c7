// The cloud sync's own work: the first push of a library of 10,000 recipes with their children, 100
// requests, to the fake backend on loopback TLS (goal: under 30 s, and under 64 MiB of peak memory
// growth of the pushing process; the fake backend serves from a process of its own), the order of
// pushed recipes (goal: a chain of 10,000 recipes listed in reverse, the walks' worst case, under
// 20 ms), the acknowledgement of the journal after a push (goal: 50,000 tombstones with 200
// collaborative lists under 50 ms), the first pull of 10,000 recipes in pages of 500 into an empty
// library (goal: under 60 s, a peak memory growth under 64 MiB that stays within 10 % between 2,000
// and 10,000 recipes, since only a page is held at a time; it reports rows applied per second) and a
// sync with nothing changed on either side after the first full exchange of such a library (goal: at
// most 2 requests and under 20 ms; the fake backend in the same process, its work counted), the same
// idle sync through the program's engine with its side steps, the pantry read, the push of edits in
// shared cookbooks and the family read (goal: under 30 ms), and the
// three-way merge of a pantry of 5,000 items (goal: under 20 ms), and one exchange of a collaborative
// shopping list of 2,000 items between two members, half of them changed here and half by the other
// member (goal: collecting, pushing and applying under 300 ms on loopback TLS, the fake backend in a
// process of its own). The order, the acknowledgement and the merge build their own data;
// --library=FILE pushes (and pulls) a copy of that library file instead of the generated one.
#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/platform/clock.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/pantrysync/pantrymerge.h"
#include "app/services/sync/photobackfill.h"
#include "app/services/sync/pushexchange.h"
#include "app/services/sync/quietwindow.h"
#include "app/services/sync/recipeorder.h"
#include "app/services/sync/serverdataapply.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncengine.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/syncsettings.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/pantryroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/peakmemory.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testhttpclient.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString g_libraryFile;

// recipe_i uses recipe_(i-1) as its sub-recipe, and the list starts with the last of them: every walk
// of the plain order would place one recipe.
QList<bw::Json> reverseChain(int count)
{
    QList<bw::Json> recipes;
    recipes.reserve(count);
    for (int index = count - 1; index >= 0; --index) {
        const std::string id = "recipe_" + std::to_string(index);
        bw::Json links = bw::Json::array();
        if (index > 0) {
            links.push_back({ { "sourceRecipeId", id },
                { "ingredientId", id + "_ing_0" },
                { "linkedRecipeId", "recipe_" + std::to_string(index - 1) },
                { "scale", 1.0 },
                { "sortOrder", 0 } });
        }
        recipes.append(bw::Json { { "id", id }, { "title", "Layer " + std::to_string(index) }, { "recipeLinks", links } });
    }
    return recipes;
}

void subRecipeOrderOfAReverseChain(benchmark::State &state)
{
    const QList<bw::Json> listed = reverseChain(int(state.range(0)));
    // The copy is made, and the last round's list freed, outside the measured time.
    QList<bw::Json> recipes;
    for (auto _ : state) {
        state.PauseTiming();
        recipes = listed;
        recipes.detach();
        state.ResumeTiming();
        bw::sync::topologicalSortRecipes(recipes);
        benchmark::DoNotOptimize(recipes.constData());
    }
}
BENCHMARK(subRecipeOrderOfAReverseChain)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A pantry document as devices write it (names as the pantry keeps them, a few of them written
// otherwise) of count items, every fifth frozen, with offset added to every added time divisible
// by step, the names skipped by skip left out, and extra items of another name at the end.
bw::Json pantryOf(int count, int step, qint64 offset, int skip, int extra)
{
    bw::Json items = bw::Json::array();
    for (int index = 0; index < count; ++index) {
        if (skip > 0 && index % skip == 0) {
            continue;
        }
        bw::Json item = { { "name", "pantry item " + std::to_string(index) }, { "added", 1'790'000'000'000 + index + (index % step == 0 ? offset : 0) } };
        if (index % 5 == 0) {
            item["frozen"] = true;
        }
        items.push_back(std::move(item));
    }
    for (int index = 0; index < extra; ++index) {
        items.push_back({ { "name", (index % 10 == 0 ? " Added item " : "added item ") + std::to_string(index) }, { "added", 1'795'000'000'000 + index } });
    }
    bw::Json basics = bw::Json::array({ "salt", "water", "black pepper", "olive oil" });
    return bw::Json { { "items", std::move(items) }, { "basics", std::move(basics) } };
}

// The base and two sides that each changed, removed and added some of its items since.
void threeWayPantryMerge(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bw::Json base = pantryOf(count, 1'000'000, 0, 0, 0);
    const bw::Json mine = pantryOf(count, 7, 60'000, 11, 50);
    const bw::Json theirs = pantryOf(count, 13, 120'000, 17, 80);
    for (auto _ : state) {
        bw::Json merged = bw::pantrysync::merge(base, mine, theirs);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(threeWayPantryMerge)->Arg(5'000)->Unit(benchmark::kMillisecond);

constexpr int tombstoneCount = 50'000;
constexpr int collaborativeListCount = 200;
constexpr qint64 firstRemovalMillis = 1'790'000'000'000;

// Tombstones as a busy account leaves them between two pushes: most of them shopping-list items, over
// 400 lists of which half are collaborative, the rest recipes and plans; their removal times spread
// over a day, so a part of the collaborative items is newer than what the list exchange has sent.
void writeTombstones(bw::Executor &executor)
{
    executor.transaction([](bw::Executor &transaction) {
        const QString sql = u"INSERT OR REPLACE INTO sync_tombstones (entity, entity_id, deleted_at, parent_id) VALUES (?, ?, ?, ?)"_s;
        for (int index = 0; index < tombstoneCount; ++index) {
            const qint64 removedAt = firstRemovalMillis + qint64(index) * 1'700;
            if (index % 5 < 3) {
                transaction.execute(sql, { u"shoppingListItems"_s, u"item_%1"_s.arg(index), removedAt, u"list_%1"_s.arg(index % 400) });
            } else {
                transaction.execute(sql, { index % 5 == 3 ? u"recipes"_s : u"mealPlans"_s, u"row_%1"_s.arg(index), removedAt, bw::SqlValue() });
            }
        }
        for (int index = 0; index < 2'000; ++index) {
            transaction.execute(u"INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"_s,
                { index % 2 == 0 ? u"tags"_s : u"recipeTags"_s, u"touched_%1"_s.arg(index), firstRemovalMillis + qint64(index) * 40'000 });
        }
    });
}

void acknowledgeAfterAPush(benchmark::State &state)
{
    bw::bench::ScratchDatabase library;
    QSet<QString> collaborativeLists;
    for (int index = 0; index < collaborativeListCount; ++index) {
        collaborativeLists.insert(u"list_%1"_s.arg(index * 2));
    }
    const QDateTime cutoff = QDateTime::fromMSecsSinceEpoch(firstRemovalMillis + qint64(tombstoneCount) * 1'700);
    const QDateTime sentUntil = QDateTime::fromMSecsSinceEpoch(firstRemovalMillis + qint64(tombstoneCount) * 1'700 / 2);
    for (auto _ : state) {
        state.PauseTiming();
        bw::SyncJournal::clear(library.executor());
        writeTombstones(library.executor());
        state.ResumeTiming();
        bw::SyncJournal::acknowledge(library.executor(), cutoff, collaborativeLists, sentUntil);
    }
    state.counters["kept"] = double(bw::SyncJournal::pendingDeletions(library.executor()).size());
}
BENCHMARK(acknowledgeAfterAPush)->Unit(benchmark::kMillisecond)->Iterations(20);

// The fake backend of the first push, in a process of its own, so that the rows it keeps are not
// counted in the pushing process's memory: started as "sync_bench --serve-backend", it prints its port
// and a token of the account "u1" on one line, serves until its standard input has a line or closes,
// and then prints the requests it received.
int serveBackend()
{
    bw::test::FakeBackend backend;
    backend.keepRequestBodies(false);
    backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
    std::printf("%d %s\n", int(backend.server().port()), backend.issueToken(u"u1"_s).toUtf8().constData());
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("%d %d\n", int(backend.requestsTo("POST", u"/v1/sync/push").size()), int(backend.requestsTo("GET", u"/v1/sync/pull").size()));
    std::fflush(stdout);
    return 0;
}

constexpr QStringView sharedListId = u"shared_list";

// The fake backend of the list exchange, in a process of its own as the first push's: the accounts
// "ann" and "ben" of one family, and ann's list shared_list shared with ben with "full". It prints its
// port and a token of each account on one line and serves until its standard input has a line or
// closes, then prints its counts of list pushes and pulls.
int serveCollabBackend()
{
    bw::test::FakeBackend backend;
    backend.keepRequestBodies(false);
    backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s });
    backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s });
    backend.collab().makeFamily(u"ann"_s, { u"ben"_s });
    backend.collab().putList(u"ann"_s,
        bw::Json {
            { "id", sharedListId.toString().toStdString() }, { "name", "Weekly shop" }, { "color", nullptr }, { "updatedAt", "2026-01-01T00:00:00.000Z" } });
    backend.collab().shareList(u"ann"_s, sharedListId.toString(), u"ben"_s, u"full"_s);
    std::printf(
        "%d %s %s\n", int(backend.server().port()), backend.issueToken(u"ann"_s).toUtf8().constData(), backend.issueToken(u"ben"_s).toUtf8().constData());
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("%d %d\n", int(backend.requestsTo("POST", u"/v1/collab/push").size()), int(backend.requestsTo("GET", u"/v1/collab/pull").size()));
    std::fflush(stdout);
    return 0;
}

// Where the fake backend in its own process listens, and a token of each of its accounts.
struct BackendAddress
{
    quint16 port = 0;
    QString token;
    QString secondToken;
};

std::optional<BackendAddress> startBackend(QProcess &server, const QString &mode = u"--serve-backend"_s)
{
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), { mode });
    if (!server.waitForStarted() || !server.waitForReadyRead(30'000)) {
        return std::nullopt;
    }
    const QList<QByteArray> started = server.readLine().trimmed().split(' ');
    return BackendAddress {
        .port = quint16(started.value(0).toUInt()), .token = QString::fromUtf8(started.value(1)), .secondToken = QString::fromUtf8(started.value(2))
    };
}

// Tells the backend process to stop; answers its counts of push requests and further pull pages.
QList<QByteArray> stopBackend(QProcess &server)
{
    server.write("done\n");
    server.closeWriteChannel();
    QList<QByteArray> served;
    if (server.waitForReadyRead(30'000)) {
        served = server.readLine().trimmed().split(' ');
    }
    server.waitForFinished(30'000);
    return served;
}

// One exchange run under the benchmark's loop: its outcome, its time and the peak memory growth of
// this process while it ran. A failed run skips the benchmark with its error.
struct MeasuredExchange
{
    bw::sync::ExchangeOutcome outcome;
    double seconds = 0;
    double growthMiB = 0;
};

MeasuredExchange measureExchange(benchmark::State &state, bw::sync::PushExchange &exchange, bw::AppDatabase &database)
{
    MeasuredExchange measured;
    const long residentBefore = bw::test::residentMemoryKiB();
    (void)bw::test::peakMemoryKiBSinceLast();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        measured.outcome = QCoro::waitFor(exchange.run(&database, u"u1"_s));
        measured.seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!measured.outcome.result.success()) {
            state.SkipWithError(measured.outcome.result.error().toStdString().c_str());
            break;
        }
    }
    measured.growthMiB = double(bw::test::peakMemoryKiBSinceLast() - residentBefore) / 1024.0;
    return measured;
}

// A library file that no sync has seen, pushed in full to an account that holds nothing yet, with the
// steps that apply what comes back left to their stand-ins: the push's reads, its requests and the
// reading of the answers and the pages the backend sends back.
void firstPushOfALibrary(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"brindlewick.sqlite"_s);
    if (!g_libraryFile.isEmpty() && !QFile::copy(g_libraryFile, path)) {
        state.SkipWithError("the library file cannot be copied");
        return;
    }
    {
        // Written by a database object of its own, so the writer's memory is gone when the push begins.
        bw::AppDatabase writer(path);
        QCoro::waitFor(writer.run([generate = g_libraryFile.isEmpty(), count = int(state.range(0))](bw::Executor &executor) {
            if (generate) {
                bw::bench::writeLibrary(executor, bw::bench::LibraryShape { .recipeCount = count });
            }
        }));
        writer.close();
    }

    QProcess server;
    const std::optional<BackendAddress> started = startBackend(server);
    if (!started) {
        state.SkipWithError("the fake backend did not start");
        return;
    }
    const quint16 port = started->port;
    const auto client = std::make_unique<bw::http::HttpClient>(bw::test::LoopbackGuardAccess::loopbackOn(port), bw::test::testTlsConfiguration());
    bw::test::TestAuthService auth(*client, u"https://127.0.0.1:%1"_s.arg(port));
    auth.signIn(u"u1"_s, started->token);
    bw::MemoryPreferences preferences;
    bw::sync::SyncSettings settings(preferences, [&auth] { return auth.userId(); });
    bw::sync::NoCollaboration collaboration;
    bw::AppDatabase database(path);
    QCoro::waitFor(database.run([](bw::Executor &) {}));
    bw::sync::PushExchange exchange(
        { .requests = auth.service(), .settings = settings, .collaboration = collaboration, .steps = {}, .clock = bw::systemClock() });

    const MeasuredExchange measured = measureExchange(state, exchange, database);
    const double seconds = measured.seconds;
    const double growthMiB = measured.growthMiB;
    const int pushed = measured.outcome.result.pushedCount;

    const QList<QByteArray> served = stopBackend(server);
    state.counters["seconds"] = seconds;
    state.counters["peak_growth_MiB"] = growthMiB;
    state.counters["pushed"] = pushed;
    state.counters["push_requests"] = served.value(0).toDouble();
    state.counters["pull_pages"] = served.value(1).toDouble();
    std::printf("first push: %.2f s, peak memory growth %.1f MiB, %d rows and deletions in %s push requests, %s further pages\n",
        seconds,
        growthMiB,
        pushed,
        served.value(0).constData(),
        served.value(1).constData());
}
BENCHMARK(firstPushOfALibrary)->Arg(10'000)->Unit(benchmark::kSecond)->Iterations(1);

// The library's rows put on the backend by a first push from one device, then pulled by another
// device of the account into an empty library, every page through the real apply. Only the pull is
// timed and measured; the pushing device is gone before it starts.
void firstPullIntoAnEmptyLibrary(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString sourcePath = folder.filePath(u"source.sqlite"_s);
    if (!g_libraryFile.isEmpty() && !QFile::copy(g_libraryFile, sourcePath)) {
        state.SkipWithError("the library file cannot be copied");
        return;
    }
    QProcess server;
    const std::optional<BackendAddress> started = startBackend(server);
    if (!started) {
        state.SkipWithError("the fake backend did not start");
        return;
    }
    const auto client = std::make_unique<bw::http::HttpClient>(bw::test::LoopbackGuardAccess::loopbackOn(started->port), bw::test::testTlsConfiguration());
    bw::test::TestAuthService auth(*client, u"https://127.0.0.1:%1"_s.arg(started->port));
    auth.signIn(u"u1"_s, started->token);
    bw::sync::NoCollaboration collaboration;
    {
        bw::AppDatabase source(sourcePath);
        QCoro::waitFor(source.run([generate = g_libraryFile.isEmpty(), count = int(state.range(0))](bw::Executor &executor) {
            if (generate) {
                bw::bench::writeLibrary(executor, bw::bench::LibraryShape { .recipeCount = count });
            }
        }));
        bw::MemoryPreferences preferences;
        bw::sync::SyncSettings settings(preferences, [&auth] { return auth.userId(); });
        bw::sync::PushExchange pusher(
            { .requests = auth.service(), .settings = settings, .collaboration = collaboration, .steps = {}, .clock = bw::systemClock() });
        const bw::sync::ExchangeOutcome pushed = QCoro::waitFor(pusher.run(&source, u"u1"_s));
        if (!pushed.result.success()) {
            state.SkipWithError(pushed.result.error().toStdString().c_str());
            return;
        }
        source.close();
    }

    bw::MemoryPreferences preferences;
    bw::sync::SyncSettings settings(preferences, [&auth] { return auth.userId(); });
    bw::AppDatabase database(folder.filePath(u"pulling.sqlite"_s));
    QCoro::waitFor(database.run([](bw::Executor &) {}));
    bw::sync::QuietWindow quiet(bw::systemClock());
    bw::sync::ServerDataApply apply({ .database = database, .clock = bw::systemClock(), .holdRemoteAction = [&quiet] { return quiet.hold(); } });
    bw::sync::PushExchange puller({ .requests = auth.service(),
        .settings = settings,
        .collaboration = collaboration,
        .steps = { .pages = &apply, .deletions = &apply },
        .clock = bw::systemClock() });

    const qint64 busyBefore = database.workerBusyNanos();
    const MeasuredExchange measured = measureExchange(state, puller, database);
    const double seconds = measured.seconds;
    const double growthMiB = measured.growthMiB;
    const int applied = measured.outcome.result.pulledCount;
    const double databaseSeconds = double(database.workerBusyNanos() - busyBefore) / 1e9;
    const qint64 recipes = QCoro::waitFor(
        database.run([](bw::Executor &executor) { return executor.selectFirst(u"SELECT count(*) FROM recipes"_s)->values().at(0).toInteger(); }));
    const QList<QByteArray> served = stopBackend(server);
    state.counters["seconds"] = seconds;
    state.counters["peak_growth_MiB"] = growthMiB;
    state.counters["applied"] = applied;
    state.counters["rows_per_second"] = seconds > 0 ? applied / seconds : 0;
    state.counters["database_seconds"] = databaseSeconds;
    std::printf("first pull of %lld recipes: %.2f s (%.2f s of it in the database), peak memory growth %.1f MiB, %d rows and deletions applied "
                "(%.0f a second), %s further pages\n",
        recipes,
        seconds,
        databaseSeconds,
        growthMiB,
        applied,
        seconds > 0 ? applied / seconds : 0.0,
        served.value(1).constData());
}
BENCHMARK(firstPullIntoAnEmptyLibrary)->Arg(2'000)->Arg(10'000)->Unit(benchmark::kSecond)->Iterations(1);

// Writes the generated library (or copies the one of --library) to path, with a database object of
// its own that is closed again. Answers false when the file cannot be copied.
bool writeLibraryFile(const QString &path, int recipeCount)
{
    if (!g_libraryFile.isEmpty() && !QFile::copy(g_libraryFile, path)) {
        return false;
    }
    bw::AppDatabase writer(path);
    QCoro::waitFor(writer.run([generate = g_libraryFile.isEmpty(), recipeCount](bw::Executor &executor) {
        if (generate) {
            bw::bench::writeLibrary(executor, bw::bench::LibraryShape { .recipeCount = recipeCount });
        }
    }));
    writer.close();
    return true;
}

// Runs the service's sync once a round of the benchmark's loop, each a minute after the last on the
// device's clock (and on the server's too when serverFollows: one that stands still), and reports the requests a sync sent, its
// database work, the slowest and the rows that moved, which must be none.
void measureIdleSyncs(benchmark::State &state,
    const char *name,
    bw::sync::SyncService &service,
    bw::test::FakeBackend &backend,
    bw::AppDatabase &database,
    bw::FakeClock &clock,
    bool serverFollows,
    int firstPushed)
{
    const qsizetype requestsBefore = backend.requests().size();
    const qint64 workerBefore = database.workerBusyNanos();
    int runs = 0;
    int changed = 0;
    double slowestMs = 0;
    for (auto _ : state) {
        clock.advanceMillis(60'000);
        if (serverFollows) {
            backend.advance(std::chrono::minutes(1));
        }
        QElapsedTimer timer;
        timer.start();
        const bw::sync::SyncResult idle = QCoro::waitFor(service.sync());
        slowestMs = std::max(slowestMs, double(timer.nsecsElapsed()) / 1e6);
        if (!idle.success()) {
            state.SkipWithError(idle.error().toStdString().c_str());
            break;
        }
        changed += idle.pushedCount + idle.pulledCount;
        ++runs;
    }
    const double requestsPerSync = runs > 0 ? double(backend.requests().size() - requestsBefore) / runs : 0;
    const double workerMs = runs > 0 ? double(database.workerBusyNanos() - workerBefore) / 1e6 / runs : 0;
    state.counters["requests_per_sync"] = requestsPerSync;
    state.counters["database_ms_per_sync"] = workerMs;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["rows_moved"] = changed;
    std::printf("%s: %.1f requests per sync, %.2f ms of database work per sync, slowest %.2f ms over %d syncs, %d rows moved (first exchange "
                "pushed %d)\n",
        name,
        requestsPerSync,
        workerMs,
        slowestMs,
        runs,
        changed,
        firstPushed);
}

// A documents folder of its own holding the bench library of the state's size; none, with the state
// told why, when it cannot be made.
struct LibraryFolder
{
    QTemporaryDir folder;
    bw::Folders folders = bw::Folders::under(folder.path());
    QString path = folders.documents + u"/brindlewick.sqlite"_s;
};

std::unique_ptr<LibraryFolder> libraryOfTheBench(benchmark::State &state)
{
    auto library = std::make_unique<LibraryFolder>();
    if (!library->folders.ensureExist()) {
        state.SkipWithError("the folders cannot be made");
        return nullptr;
    }
    if (!writeLibraryFile(library->path, int(state.range(0)))) {
        state.SkipWithError("the library file cannot be copied");
        return nullptr;
    }
    return library;
}

// A sync with nothing to do: the library of the first push and an account that holds all of it, after
// the first full exchange has pushed every row and pulled them back. What it measures is the run of
// the sync service as the program makes it, with the real photo upload (whose look for waiting photos
// finds none), the push exchange and the real page apply, while the side steps are their stand-ins.
// The fake backend runs in this process, so its work on the idle requests is in the time as well.
void idleSyncOfALibrary(benchmark::State &state)
{
    const std::unique_ptr<LibraryFolder> library = libraryOfTheBench(state);
    if (!library) {
        return;
    }
    const bw::Folders &folders = library->folders;
    const QString &path = library->path;

    bw::test::FakeBackend backend;
    backend.keepRequestBodies(false);
    backend.sync().keepHistoryRows(false);
    backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
    const auto client = backend.client();
    const auto outside = backend.client();
    bw::test::TestAuthService auth(*client, backend.baseUrl());
    auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
    // The device's clock an hour after every row's stamp, so the first exchange's push mark lies well
    // after them.
    bw::FakeClock clock;
    clock.setMillis(QDateTime::currentMSecsSinceEpoch() + 3'600'000);
    bw::MemoryPreferences preferences;
    bw::sync::NoCollaboration collaboration;
    bw::images::ThreadPoolImageEncoder encoder;
    bw::images::ImageService images(
        { .clock = clock, .wait = bw::images::timerWait(), .folders = folders, .outside = *outside, .backend = auth.service(), .encoder = encoder });
    bw::sync::SyncService service({ .requests = auth.service(),
        .preferences = preferences,
        .clock = clock,
        .startWait = [](std::chrono::milliseconds, QObject *, std::function<void()>) {},
        .collaboration = collaboration });
    bw::AppDatabase database(path, clock);
    QCoro::waitFor(database.run([](bw::Executor &) {}));
    service.setDatabase(database);
    bw::sync::PhotoUploadBackfill photos({ .service = service, .images = images, .collaboration = collaboration, .documents = folders.documents });
    bw::sync::ServerDataApply pages({ .database = database, .clock = clock, .holdRemoteAction = [&service] { return service.holdRemoteAction(); } });
    service.setSteps({ .photos = &photos, .pages = &pages, .deletions = &pages });

    const bw::sync::SyncResult first = QCoro::waitFor(service.sync());
    if (!first.success()) {
        state.SkipWithError(QString(u"the first exchange failed: "_s + first.error()).toStdString().c_str());
        return;
    }
    measureIdleSyncs(state, "idle sync", service, backend, database, clock, false, first.pushedCount);
}
BENCHMARK(idleSyncOfALibrary)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

constexpr int sharedRecipeCount = 50;
constexpr int pantryItemCount = 300;

// The same idle sync through the engine as the program builds it, with every side step its own: after
// the exchange the pantry read (a document of some hundred items the server already holds), the push
// of edits in shared cookbooks (none waiting) and the family read (a cookbook of another member of
// the family, shared with "edit", that the first run brought), then the covers. The server's clock
// stands still but for the minute between runs, so the family read's overlap with the run before has
// passed when the measured runs begin. Nothing is shared from this account, so the push's view of
// the collaboration is the one without shares.
void idleSyncWithSideSteps(benchmark::State &state)
{
    const std::unique_ptr<LibraryFolder> library = libraryOfTheBench(state);
    if (!library) {
        return;
    }
    const bw::Folders &folders = library->folders;
    const QString &path = library->path;

    bw::test::FakeBackend backend;
    backend.keepRequestBodies(false);
    backend.sync().keepHistoryRows(false);
    backend.setServerTime(QDateTime::currentDateTimeUtc());
    backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
    backend.addAccount({ .id = u"u2"_s, .email = u"u2@example.org"_s });
    backend.family().makeFamily({ u"u1"_s, u"u2"_s });
    const std::string stamp = backend.serverTime().toString(Qt::ISODateWithMs).toStdString();
    backend.sync().putRow(u"u2"_s, u"cookbooks", bw::Json { { "id", "family_book" }, { "name", "Family favourites" }, { "updatedAt", stamp } });
    for (int index = 0; index < sharedRecipeCount; ++index) {
        backend.sync().putRow(u"u2"_s,
            u"recipes",
            bw::Json { { "id", "family_recipe_" + std::to_string(index) },
                { "cookbookId", "family_book" },
                { "title", "Family dish " + std::to_string(index) },
                { "updatedAt", stamp } });
    }
    backend.family().share(u"u2"_s, u"cookbook"_s, u"family_book"_s, u"u1"_s, u"edit"_s);
    const auto client = backend.client();
    const auto outside = backend.client();
    bw::test::TestAuthService auth(*client, backend.baseUrl());
    auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
    bw::FakeClock clock;
    clock.setMillis(QDateTime::currentMSecsSinceEpoch() + 3'600'000);
    bw::MemoryPreferences preferences;
    bw::PantryService pantry(preferences, clock);
    QStringList pantryNames;
    for (int index = 0; index < pantryItemCount; ++index) {
        pantryNames.append(u"pantry item %1"_s.arg(index));
    }
    QCoro::waitFor(pantry.addItems(pantryNames));
    bw::collab::CollabService collab(preferences);
    QCoro::waitFor(collab.load());
    bw::family::BackendFamilyService family(auth.service());
    bw::sync::NoCollaboration collaboration;
    bw::images::ThreadPoolImageEncoder encoder;
    bw::images::ImageService images(
        { .clock = clock, .wait = bw::images::timerWait(), .folders = folders, .outside = *outside, .backend = auth.service(), .encoder = encoder });
    bw::sync::SyncEngine engine({ .requests = auth.service(),
        .preferences = preferences,
        .clock = clock,
        .startWait = [](std::chrono::milliseconds, QObject *, std::function<void()>) {},
        .collaboration = collaboration,
        .images = images,
        .folders = folders,
        .pantry = &pantry,
        .collab = &collab,
        .family = &family });
    bw::AppDatabase database(path, clock);
    QCoro::waitFor(database.run([](bw::Executor &) {}));
    collab.setDatabase(database);
    engine.setDatabase(database);

    const bw::sync::SyncResult first = QCoro::waitFor(engine.service().sync());
    if (!first.success()) {
        state.SkipWithError(QString(u"the first exchange failed: "_s + first.error()).toStdString().c_str());
        return;
    }
    const qint64 shared = QCoro::waitFor(database.run([](bw::Executor &executor) {
        return executor.selectFirst(u"SELECT count(*) FROM recipes WHERE cookbook_id = 'family_book'"_s)->values().at(0).toInteger();
    }));
    if (shared != sharedRecipeCount || !backend.pantry().stored(u"u1"_s).has_value()) {
        state.SkipWithError("the first run did not bring the shared cookbook or did not put the pantry on the server");
        return;
    }
    // Past the family read's overlap with the first run, so that the measured reads bring nothing.
    clock.advanceMillis(300'000);
    backend.advance(std::chrono::minutes(5));
    (void)QCoro::waitFor(engine.service().sync());

    const qsizetype pantryPutsBefore = backend.requestsTo("PUT", u"/v1/sync/pantry"_s).size();
    measureIdleSyncs(state, "idle sync with its side steps", engine.service(), backend, database, clock, true, first.pushedCount);
    const qsizetype pantryPuts = backend.requestsTo("PUT", u"/v1/sync/pantry"_s).size() - pantryPutsBefore;
    state.counters["pantry_puts"] = double(pantryPuts);
    if (pantryPuts != 0 || engine.service().health() != bw::sync::SyncHealth {}) {
        state.SkipWithError("an idle run wrote the pantry or reported a failed side step");
    }
}
BENCHMARK(idleSyncWithSideSteps)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// One member's device of the list exchange: its library, preferences and session against the backend
// process, the sync service whose quiet window the exchange holds, and the collaboration with its
// exchange attached as the program attaches it. Its clock is its own, moved on by the benchmark, so
// that every round's edits fall in a later second than the exchange before them.
struct ListMember
{
    ListMember(quint16 port, const QString &userId, const QString &token, const QString &path, qint64 startMillis)
        : clock(startMillis)
        , client(std::make_unique<bw::http::HttpClient>(bw::test::LoopbackGuardAccess::loopbackOn(port), bw::test::testTlsConfiguration()))
        , database(path, clock)
        , auth(*client, u"https://127.0.0.1:%1"_s.arg(port))
        , family(auth.service())
        , sync({ .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = [](std::chrono::milliseconds, QObject *, std::function<void()>) {},
              .collaboration = noCollaboration })
        , collab(preferences)
    {
        QCoro::waitFor(database.run([](bw::Executor &) {}));
        auth.signIn(userId, token);
        sync.setDatabase(database);
        collab.setDatabase(database);
        collab.attachExchange({ .family = family, .session = auth.service(), .sync = sync, .clock = clock });
    }

    // Ticks (or unticks) every item whose number has the parity, stamped with the device's clock.
    void tickHalf(int parity, bool checked)
    {
        QCoro::waitFor(database.run([parity, checked, now = clock.nowMillis() / 1000](bw::Executor &executor) {
            executor.execute(u"UPDATE shopping_list_items SET is_checked = ?, updated_at = ? WHERE list_id = ? AND sort_order % 2 = ?"_s,
                { checked ? 1 : 0, now, sharedListId.toString(), parity });
        }));
    }
    [[nodiscard]] qint64 itemsChecked(int parity, bool checked)
    {
        return QCoro::waitFor(database.run([parity, checked](bw::Executor &executor) {
            return executor
                .selectFirst(u"SELECT count(*) FROM shopping_list_items WHERE list_id = ? AND sort_order % 2 = ? AND is_checked = ?"_s,
                    { sharedListId.toString(), parity, checked ? 1 : 0 })
                ->values()
                .at(0)
                .toInteger();
        }));
    }

    bw::FakeClock clock;
    std::unique_ptr<bw::http::HttpClient> client;
    bw::AppDatabase database;
    bw::MemoryPreferences preferences;
    bw::test::TestAuthService auth;
    bw::family::BackendFamilyService family;
    bw::sync::NoCollaboration noCollaboration;
    bw::sync::SyncService sync;
    bw::collab::CollabService collab;
};

// Two members of a shared list of count items: ann, its owner, put it on the server with her first
// exchange and ben joined it, which is timed apart (the join's pull of the whole list). Then each round
// ann ticks or unticks the even items and exchanges, and ben the odd ones; only ben's exchange is
// timed: collecting his half, pushing it, and applying ann's half from the answer.
void exchangeOfASharedList(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir folder;
    QProcess server;
    const std::optional<BackendAddress> started = startBackend(server, u"--serve-collab-backend"_s);
    if (!started) {
        state.SkipWithError("the fake backend did not start");
        return;
    }
    const qint64 startMillis = QDateTime::currentMSecsSinceEpoch();
    ListMember ann(started->port, u"ann"_s, started->token, folder.filePath(u"ann.sqlite"_s), startMillis);
    ListMember ben(started->port, u"ben"_s, started->secondToken, folder.filePath(u"ben.sqlite"_s), startMillis);
    QCoro::waitFor(ann.database.run([count, seconds = startMillis / 1000](bw::Executor &executor) {
        executor.transaction([&](bw::Executor &transaction) {
            transaction.execute(u"INSERT INTO shopping_lists (id, name, created_at, updated_at) VALUES (?, 'Weekly shop', ?, ?)"_s,
                { sharedListId.toString(), seconds, seconds });
            for (int index = 0; index < count; ++index) {
                transaction.execute(u"INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, sort_order, created_at, updated_at) "
                                    u"VALUES (?, ?, ?, '2', 'kg', ?, ?, ?)"_s,
                    { u"item_%1"_s.arg(index), sharedListId.toString(), u"Shopping item %1"_s.arg(index), index, seconds, seconds });
            }
        });
    }));
    QCoro::waitFor(ann.collab.markCollab(sharedListId.toString(), u"full"_s));
    QCoro::waitFor(ann.collab.syncNow());
    QCoro::waitFor(ben.collab.markCollab(sharedListId.toString(), u"full"_s));
    QElapsedTimer joinTimer;
    joinTimer.start();
    QCoro::waitFor(ben.collab.syncAfterJoin());
    const double joinMs = double(joinTimer.nsecsElapsed()) / 1e6;
    if (ben.itemsChecked(0, false) + ben.itemsChecked(1, false) != count) {
        (void)stopBackend(server);
        state.SkipWithError("the member's join did not bring the whole list");
        return;
    }

    int rounds = 0;
    double slowestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool checked = rounds % 2 == 0;
        for (ListMember *member : { &ann, &ben }) {
            member->clock.advanceMillis(10'000);
        }
        ann.tickHalf(0, checked);
        QCoro::waitFor(ann.collab.syncNow());
        ben.tickHalf(1, checked);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(ben.collab.syncNow());
        slowestMs = std::max(slowestMs, double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        // Both halves must have moved: ben holds ann's ticks, and the server took his.
        if (ben.itemsChecked(0, checked) != (count + 1) / 2) {
            state.SkipWithError("the exchange did not apply the other member's half");
            state.ResumeTiming();
            break;
        }
        ++rounds;
        state.ResumeTiming();
    }
    QCoro::waitFor(ann.collab.syncNow());
    const bool annHasBens = rounds == 0 || ann.itemsChecked(1, (rounds - 1) % 2 == 0) == count / 2;
    const QList<QByteArray> served = stopBackend(server);
    if (!annHasBens) {
        state.SkipWithError("the server did not take the member's half");
        return;
    }
    state.counters["join_ms"] = joinMs;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["list_pushes"] = served.value(0).toDouble();
    state.counters["list_pulls"] = served.value(1).toDouble();
    std::printf("list exchange of %d items: slowest %.1f ms over %d rounds (%d pushed and %d applied each), join pull %.1f ms; %s pushes, %s pulls\n",
        count,
        slowestMs,
        rounds,
        count / 2,
        (count + 1) / 2,
        joinMs,
        served.value(0).constData(),
        served.value(1).constData());
}
BENCHMARK(exchangeOfASharedList)->Arg(2'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 2 && std::string_view(argv[1]) == "--serve-backend") {
        return serveBackend();
    }
    if (argc == 2 && std::string_view(argv[1]) == "--serve-collab-backend") {
        return serveCollabBackend();
    }
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
