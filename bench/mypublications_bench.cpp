// The speed goals of the my-publications screen's change check, over a library file of its own:
//   - MyPublicationsState opened over 100 own cookbook publications of 20 recipes each, every one with
//     the source and the snapshot its publish left, every other one changed since: the check of all
//     100, one after the other as the screen runs it, under 4 s of wall time (check_ms);
//   - each mark that turns a card changed reaches the list as one row change, nothing else changes a
//     row during the check (row_changes equals changed);
//   - the UI thread never held for more than 16 ms at a time (ui_longest_gap_ms, with the list's read
//     from the fake backend on loopback TLS included).
//
//   --recipes=<folder> every recipe file below the folder, read through FileImportDispatcher, is handed
//                      out in turn to the cookbooks, 20 each (in place of generated ones)

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/ui/screens/community/publications/mypublicationsstate.h"
#include "bench/benchoptions.h"
#include "bench/communitycookbooks.h"
#include "bench/communityrecipes.h"
#include "bench/uigapprobe.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStringBuilder>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int publicationCount = 100;
constexpr int recipesPerCookbook = 20;

bw::test::CommunityFeedDevice *g_device = nullptr;
int g_changed = 0;

// The cookbook's recipes: the next 20 of the recipes, taken in turn.
bw::Json slice(const bw::Json &recipes, int cookbook)
{
    bw::Json taken = bw::Json::array();
    for (int index = 0; index < recipesPerCookbook; ++index) {
        taken.push_back(recipes.at(std::size_t(cookbook * recipesPerCookbook + index) % recipes.size()));
    }
    return taken;
}

// Every cookbook is published as far as this device's records go: its source, and the snapshot with the
// content hash its publish would have left; the account's list on the backend holds each publication.
void prepareLibrary(bw::test::CommunityFeedDevice &device, const bw::Json &recipes)
{
    QCoro::waitFor(device.databases.database().run([&recipes](bw::Executor &executor) {
        for (int index = 0; index < publicationCount; ++index) {
            bw::bench::writeCookbook(executor, u"book%1"_s.arg(index), slice(recipes, index), {});
        }
    }));
    for (int index = 0; index < publicationCount; ++index) {
        const QString cookbookId = u"book%1"_s.arg(index);
        const QString publicationId = u"pub%1"_s.arg(index);
        bw::community::PrepareRequest request;
        request.recipes = QCoro::waitFor(
            device.databases.database().run([cookbookId](bw::Executor &executor) { return bw::RecipeDao(executor).getRecipesForCookbook(cookbookId); }));
        request.includePhotos = false;
        request.kind = u"cookbook"_s;
        request.sourceId = cookbookId;
        request.sourceName = cookbookId;
        request.title = cookbookId;
        const bw::community::PreparedPublish prepared = QCoro::waitFor(device.pipeline.prepare(request));
        device.publishRecords.recordPublishSource(publicationId, u"cookbook"_s, cookbookId);
        device.publishRecords.saveSnapshot(
            publicationId, { .contentHash = prepared.contentHash, .sourceName = cookbookId, .includePhotos = false, .savedAt = device.clock.nowMillis() });
        device.backend.community().addPublication({ .id = publicationId,
            .title = cookbookId,
            .publisherId = u"ana"_s,
            .recipeCount = int(prepared.recipes.size()),
            .status = u"published"_s,
            .kind = u"cookbook"_s });
    }
    // Every other source changes after its publish.
    QCoro::waitFor(device.databases.database().run([](bw::Executor &executor) {
        for (int index = 0; index < publicationCount; index += 2) {
            executor.execute(u"UPDATE recipes SET title = title || ' (changed)' WHERE id = ?"_s, { QString(u"book%1_r0"_s.arg(index)) });
        }
    }));
    g_changed = (publicationCount + 1) / 2;
}

void checkOwnPublications(benchmark::State &state)
{
    double checkMs = 0;
    double longestGap = 0;
    double longestBusy = 0;
    int rowChanges = 0;
    int otherChanges = 0;
    int changed = 0;
    int marks = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<bw::MyPublicationsState>();
        QElapsedTimer checking;
        bool started = false;
        bool ended = false;
        int rows = 0;
        int others = 0;
        QEventLoop loop;
        QObject::connect(screen.get(), &bw::MyPublicationsState::checkingChanged, &loop, [&] {
            if (screen->checking()) {
                started = true;
                checking.start();
            } else if (started) {
                ended = true;
                loop.quit();
            }
        });
        QObject::connect(screen.get(), &bw::MyPublicationsState::loadFailedChanged, &loop, [&] { loop.quit(); });
        QAbstractItemModel *list = screen->publications();
        QObject::connect(list, &QAbstractItemModel::dataChanged, &loop, [&](const QModelIndex &first, const QModelIndex &last) {
            if (!started) {
                return;
            }
            rows += first.row() == last.row() && first.data(bw::MyPublicationsModel::ChangedRole).toBool() ? 1 : 0;
            others += first.row() == last.row() ? 0 : 1;
        });
        const auto other = [&] { others += started ? 1 : 0; };
        QObject::connect(list, &QAbstractItemModel::modelReset, &loop, other);
        QObject::connect(list, &QAbstractItemModel::rowsInserted, &loop, other);
        QObject::connect(list, &QAbstractItemModel::rowsRemoved, &loop, other);
        QObject::connect(list, &QAbstractItemModel::rowsMoved, &loop, other);
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);

        bw::bench::UiGapProbe probe;
        screen->setServices(&g_device->screens);
        loop.exec();
        const auto [gap, busy] = probe.stop();
        if (!ended) {
            state.SkipWithError("the check did not run to its end");
            return;
        }
        checkMs = std::max(checkMs, double(checking.nsecsElapsed()) / 1e6);
        longestGap = std::max(longestGap, gap);
        longestBusy = std::max(longestBusy, busy);
        rowChanges = rows;
        otherChanges = others;
        changed = screen->changedCount();
        marks = int(screen->changeMarks().size());
    }
    state.counters["check_ms"] = checkMs;
    state.counters["ui_longest_gap_ms"] = longestGap;
    state.counters["ui_longest_busy_ms"] = longestBusy;
    state.counters["row_changes"] = rowChanges;
    state.counters["changed"] = changed;
    state.counters["marks"] = marks;
    if (marks != publicationCount || changed != g_changed) {
        state.SkipWithError("the check did not mark every publication as its source says");
    } else if (rowChanges != changed || otherChanges != 0) {
        state.SkipWithError("a mark reached the list as more or other than one row change");
    }
    state.SetItemsProcessed(state.iterations() * publicationCount);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const bw::Json recipes = recipesFolder.isEmpty() ? bw::bench::generatedRecipes(recipesPerCookbook) : bw::bench::recipesOfFolder(recipesFolder);
    if (recipes.empty()) {
        std::fprintf(stderr, "No recipes to measure\n");
        return 1;
    }
    bw::test::CommunityFeedDevice device;
    device.signInAs(u"ana"_s);
    g_device = &device;
    try {
        prepareLibrary(device, recipes);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "The library could not be made: %s\n", failure.what());
        return 1;
    }

    benchmark::RegisterBenchmark("MyPublicationsState/change check of 100 cookbooks of 20 recipes", checkOwnPublications)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
