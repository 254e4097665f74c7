// The speed goals of the updates of downloaded community cookbooks:
//   - checkAll over 1,000 downloaded cookbooks, 20 of whose publications moved on, with every answer
//     of the fake backend 50 ms late: 5 versions requests and 20 publication fetches, under 2.5 s of
//     wall time;
//   - buildPlan of a cookbook of 300 recipes (15 ingredient lines and 10 steps each) against a version
//     that changed 30 of them: under 300 ms;
//   - apply of that plan, the transaction that replaces the 30 recipes: under 500 ms.
//
//   --recipes=<folder> every recipe file below the folder read through FileImportDispatcher makes the
//                      cookbook's recipes (repeated up to 300) in place of the generated ones

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/platform/clock.h"
#include "app/services/community/communityrecords.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/utils/json.h"
#include "bench/benchoptions.h"
#include "bench/communityrecipes.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Set once in main before a benchmark runs and only read after that. recipesJson copies out of it,
// so the changes made to the copies never reach the set.
bw::Json g_recipes;

// count recipes of the set, repeated when it has fewer, with ids of their position and no links
// (a repeated recipe would link past the part taken).
bw::Json recipesJson(int count)
{
    bw::Json recipes = bw::Json::array();
    // The check for an empty set stops the loop before the modulo below could divide by zero, and
    // the result is then an empty array.
    for (int index = 0; index < count && !g_recipes.empty(); ++index) {
        // Wraps round a short set: with 120 recipes and a count of 300, index 130 takes recipe 10.
        // The position in the id and the title keeps the repeats apart, and two sets of the same
        // count carry the same ids.
        bw::Json recipe = g_recipes.at(std::size_t(index) % g_recipes.size());
        recipe["id"] = u"r%1"_s.arg(index).toStdString();
        recipe["title"] = (u"%1 %2"_s.arg(bw::toQString(recipe["title"])).arg(index)).toStdString();
        recipe.erase("recipeLinks");
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

// The same recipes with every tenth one's first step rewritten by its creator.
bw::Json changedEveryTenth(bw::Json recipes)
{
    // Touches indexes 0, 10, 20 and so on: 30 of 300 recipes, but only the first one of a
    // publication of 5. The argument is taken by value, so the caller keeps the unchanged version
    // to compare with.
    for (std::size_t index = 0; index < recipes.size(); index += 10) {
        bw::Json &steps = recipes[index]["steps"];
        // A recipe without steps gets a new description instead, so that every recipe picked here
        // is rewritten and the expected count of 30 does not depend on the recipes loaded.
        if (steps.is_array() && !steps.empty()) {
            steps[0]["instruction"] = "Start again: the creator rewrote this step.";
        } else {
            recipes[index]["description"] = "The creator rewrote this recipe.";
        }
    }
    return recipes;
}

// Goes through a JSON answer and CommunityDetail::fromJson rather than filling the fields by hand.
// The id and version are set after publicationAnswer has built the answer, so they win over
// whatever it holds. Two calls with one id and versions 1 and 2 stand for the same publication
// before and after its creator's edit.
bw::community::CommunityDetail detailOf(const QString &id, bw::Json recipes, qint64 version)
{
    bw::Json answer = bw::bench::publicationAnswer(std::move(recipes));
    answer["id"] = id.toStdString();
    answer["version"] = version;
    return bw::community::CommunityDetail::fromJson(answer, bw::systemClock());
}

// A whole download of the publication at its version into a new cookbook; answers the cookbook's id.
QString writeDownload(bw::AppDatabase &database, const bw::community::CommunityDetail &publication)
{
    // Selects every recipe by position, 0 to size - 1, which makes the download a whole one.
    QList<int> indexes;
    for (int index = 0; index < publication.recipes.size(); ++index) {
        indexes.append(index);
    }
    const QString cookbookId = bw::community::newCommunityCookbookId(false);
    QCoro::waitFor(bw::community::saveCommunityDownload(
        cookbookId, u"reader"_s, database, publication, indexes, true, bw::community::CommunityPhotoPlan::none(), publication.id, false));
    return cookbookId;
}

// The row must exist, since first() may not be called on an empty list. Both callers pass an id
// that writeDownload has just returned.
bw::Cookbook cookbookRow(bw::AppDatabase &database, const QString &id)
{
    return QCoro::waitFor(database.run([id](bw::Executor &executor) { return bw::CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); })).first();
}

// One device of "reader" with the fake backend, the catalogue client and the updates.
struct Device
{
    Device()
    {
        // The benchmarks look only at the method of a logged request, so the bodies need not be
        // kept.
        backend.keepRequestBodies(false);
        backend.addAccount({ .id = u"creator"_s, .email = u"creator@example.org"_s, .name = u"Creator"_s });
        backend.addAccount({ .id = u"reader"_s, .email = u"reader@example.org"_s, .name = u"Reader"_s });
        session.service().adoptSession({ .id = u"reader"_s, .email = u"reader@example.org"_s, .role = u"user"_s }, backend.issueToken(u"reader"_s));
    }

    // The order of these members matters: each is built from ones above it (the client from the
    // backend, the session from both, the community service from the session and preferences, the
    // updates from the service) and is destroyed before them. The constructor's body runs when all
    // of them exist.
    bw::test::TestFolders folders;
    bw::test::FakeBackend backend;
    std::unique_ptr<bw::http::HttpClient> client = backend.client();
    bw::test::TestAuthService session { *client, backend.baseUrl() };
    bw::MemoryPreferences preferences;
    bw::community::CommunityService community {
        { .auth = session.service(), .preferences = preferences, .clock = bw::systemClock(), .baseUrl = backend.baseUrl() }
    };
    bw::community::CommunityCookbookUpdates updates { { .community = community,
        .preferences = preferences,
        .clock = bw::systemClock(),
        .accountId = [] { return std::optional(u"reader"_s); },
        .downloader = [](QList<std::pair<QString, QString>> items, std::function<void(int)>) -> QCoro::Task<QList<std::optional<QString>>> {
            // Answers one empty optional for each item asked for, so no cookbook is downloaded
            // through this callback.
            co_return QList<std::optional<QString>>(items.size());
        },
        .ownPublicationSources = [] { return QStringList(); } } };
};

void checkAll(benchmark::State &state, bw::AppDatabase *database)
{
    constexpr int cookbooks = 1000;
    constexpr int movedOn = 20;
    Device device;
    const bw::Json recipes = recipesJson(5);
    for (int index = 0; index < cookbooks; ++index) {
        const QString id = u"pub%1"_s.arg(index);
        device.backend.community().addPublication(
            { .id = id, .title = u"Bench"_s, .publisherId = u"creator"_s, .recipeCount = 5, .version = 1, .recipes = recipes });
        writeDownload(*database, detailOf(id, recipes, 1));
    }
    // Spread over the table, so the check walks all of it before the last one.
    for (int index = 0; index < movedOn; ++index) {
        // With 1000 / 20 = 50 as the stride, this moves on pub7, pub57 and so on up to pub957.
        device.backend.community().movePublicationOn(u"pub%1"_s.arg(index * (cookbooks / movedOn) + 7), changedEveryTenth(recipes));
    }
    // Set after the downloads are written, so the delays fall on the measured checks. If the 25
    // answers were awaited one after another, the delays alone would take 25 x 50 ms = 1.25 s of
    // the 2.5 s goal.
    device.backend.failNext("POST", u"/v1/community/versions", bw::test::Fault::delay(50ms), -1);
    device.backend.failNext("GET", u"/v1/community/pub", bw::test::Fault::delay(50ms), -1, bw::test::FakeBackend::PathMatch::Prefix);
    qsizetype versions = 0;
    qsizetype fetches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Takes back what the previous iteration left behind, the marks in the table and the
        // checkedAtKey preference, so each check starts from the same state. It runs while the
        // timer is paused.
        QCoro::waitFor(database->run([](bw::Executor &executor) { executor.execute(u"UPDATE cookbooks SET community_update_version = NULL"_s); }));
        device.preferences.remove(QString::fromLatin1(bw::community::CommunityCookbookUpdates::checkedAtKey));
        // The request log keeps growing over the iterations. Its size at this point lets
        // mid(before) below pick out the requests of this check alone.
        const qsizetype before = device.backend.requests().size();
        state.ResumeTiming();
        const std::optional<int> marked = QCoro::waitFor(device.updates.checkAll(database, false));
        state.PauseTiming();
        // An empty optional also differs from 20, so a check that gave no answer ends the
        // benchmark too, and is reported as "-1 marked".
        if (marked != movedOn) {
            state.SkipWithError(QString(u"%1 marked"_s.arg(marked.value_or(-1))).toStdString().c_str());
            return;
        }
        const QList<bw::test::LoggedRequest> sent = device.backend.requests().mid(before);
        versions = std::count_if(sent.cbegin(), sent.cend(), [](const bw::test::LoggedRequest &request) { return request.method == "POST"; });
        fetches = std::count_if(sent.cbegin(), sent.cend(), [](const bw::test::LoggedRequest &request) { return request.method == "GET"; });
        state.ResumeTiming();
    }
    // Both counters hold the numbers of the last iteration, not a sum over all of them.
    state.counters["versions_requests"] = double(versions);
    state.counters["fetches"] = double(fetches);
}

constexpr int cookbookRecipes = 300;

// The download, its row and the next version are prepared once, ahead of the loop. Each iteration
// gets the same row and the same target, and only buildPlan is timed.
void buildPlan(benchmark::State &state, bw::AppDatabase *database)
{
    Device device;
    const bw::Json recipes = recipesJson(cookbookRecipes);
    const QString cookbookId = writeDownload(*database, detailOf(u"big"_s, recipes, 1));
    const bw::Cookbook row = cookbookRow(*database, cookbookId);
    const bw::community::CommunityDetail next = detailOf(u"big"_s, changedEveryTenth(recipes), 2);
    qsizetype changed = 0;
    for (auto _ : state) {
        const bw::community::CookbookUpdatePlan plan = QCoro::waitFor(device.updates.buildPlan(database, row, next, 2));
        changed = plan.changed.size();
    }
    state.counters["changed"] = double(changed);
}

void apply(benchmark::State &state, bw::AppDatabase *database)
{
    Device device;
    const bw::Json recipes = recipesJson(cookbookRecipes);
    const bw::community::CommunityDetail first = detailOf(u"big"_s, recipes, 1);
    const bw::community::CommunityDetail next = detailOf(u"big"_s, changedEveryTenth(recipes), 2);
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration needs a cookbook still at version 1, because the one before it has been
        // updated, and its plan was moved into apply. Download and plan are made with the timer
        // paused.
        const QString cookbookId = writeDownload(*database, first);
        bw::community::CookbookUpdatePlan plan = QCoro::waitFor(device.updates.buildPlan(database, cookbookRow(*database, cookbookId), next, 2));
        // Guards the meaning of the figure: a plan with other than 300 / 10 = 30 changed recipes
        // would time a transaction of another size.
        if (plan.changed.size() != cookbookRecipes / 10) {
            state.SkipWithError("the plan does not hold the changed recipes");
            return;
        }
        state.ResumeTiming();
        if (!QCoro::waitFor(device.updates.apply(database, std::move(plan), {}))) {
            state.SkipWithError("the cookbook was not updated");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the first QCoro::waitFor, which runs an event loop until the task is
    // done.
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    g_recipes = recipesFolder.isEmpty() ? bw::bench::generatedRecipes(cookbookRecipes) : bw::bench::recipesOfFolder(recipesFolder);
    if (g_recipes.empty()) {
        std::fprintf(stderr, "No recipes to measure\n");
        return 1;
    }
    // Declared before the databases, so it is destroyed after them and the folder is removed once
    // they are gone.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    // Separate files keep the thousand cookbooks of checkAll out of the tables that buildPlan and
    // apply work on.
    bw::AppDatabase checking(folder.filePath(u"checking.sqlite"_s));
    bw::AppDatabase planning(folder.filePath(u"planning.sqlite"_s));
    // The fixed iteration count keeps the library from calling the function again with growing
    // counts to find one, which would repeat the slow setup each time.
    benchmark::RegisterBenchmark("CommunityCookbookUpdates::checkAll/1000 cookbooks, 20 moved on, 50 ms latency", checkAll, &checking)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("CommunityCookbookUpdates::buildPlan/300 recipes, 30 changed", buildPlan, &planning)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("CommunityCookbookUpdates::apply/300 recipes, 30 changed", apply, &planning)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
