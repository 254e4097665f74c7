// The trash over a large library (bench/benchlibrary.h: 100,000 recipes, 5,000 of them in the trash;
// --library=FILE runs over a copy of that file instead, trashing 5,000 of its live recipes when it
// holds fewer). Each figure is printed with its goal:
// - first list: from the trash screen's model being given its services to the first list (< 50 ms),
//   the first time the library is read and again for a screen opened later, and the query alone;
// - bulk delete: 1,000 selected recipes deleted for good as the screen does it, until the job has
//   answered (< 2 s), and how often the watched list was read for it (1);
// - empty trash: 5,000 recipes (< 10 s);
// - purge: the start-up purge of 5,000 overdue recipes on the database's worker, and the longest
//   stretch the UI thread was held meanwhile (< 16 ms).
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/watchedquery.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/ui/screens/settings/trash/trashscreenmodel.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/files/libraryphotofiles.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/uigapprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A wait that ran out means the figure after it measures nothing: the run ends rather than report it.
template<typename Predicate>
void waitOrAbort(Predicate done, int timeoutMs, const char *what)
{
    if (!QTest::qWaitFor(done, timeoutMs)) {
        std::fprintf(stderr, "trash_bench: timed out waiting for %s\n", what);
        std::exit(1);
    }
}

constexpr int trashedCount = 5'000;
constexpr qint64 daySeconds = 86'400;

// Puts that many live recipes into the trash, deleted the given days ago; answers their ids, the
// most recently deleted first.
QStringList trashSome(bw::AppDatabase &database, int count, qint64 daysAgo)
{
    return QCoro::waitFor(database.run([count, daysAgo](bw::Executor &executor) {
        return executor.transaction([&](bw::Executor &each) {
            const qint64 now = each.clock().nowMillis() / 1000;
            QStringList ids;
            for (const bw::ResultRow &row : each.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL ORDER BY rowid DESC LIMIT ?"_s, { qint64(count) })) {
                ids.append(row.value(u"id").toText());
            }
            for (qsizetype i = 0; i < ids.size(); ++i) {
                each.execute(u"UPDATE recipes SET deleted_at = ? WHERE id = ?"_s, { now - daysAgo * daySeconds - i, ids.at(i) });
            }
            return ids;
        });
    }));
}

void report(const char *name, double value, const char *unit, const char *goal)
{
    std::printf("%-44s %10.1f %s   (goal: %s)\n", name, value, unit, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString source = bw::bench::takeOption(argc, argv, "--library=");
    QTemporaryDir folder;
    const QString file = folder.filePath(u"brindlewick.sqlite"_s);
    if (!source.isEmpty() && !QFile::copy(source, file)) {
        std::fprintf(stderr, "Cannot copy %s\n", qPrintable(source));
        return 1;
    }
    bw::AppDatabase database(file);
    if (source.isEmpty()) {
        QElapsedTimer writing;
        writing.start();
        QCoro::waitFor(database.run([](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = 100'000 }); }));
        std::fprintf(stderr, "Wrote a library of 100,000 recipes in %.1f s\n", double(writing.elapsed()) / 1000.0);
    }
    const int alreadyTrashed = QCoro::waitFor(database.run([](bw::Executor &executor) {
        return int(executor.selectFirst(u"SELECT COUNT(*) AS n FROM recipes WHERE deleted_at IS NOT NULL"_s)->value(u"n").toInteger());
    }));
    if (alreadyTrashed < trashedCount) {
        trashSome(database, trashedCount - alreadyTrashed, 3);
    }
    std::atomic<int> listReads = 0;
    database.setStatementObserver([&listReads](const QString &sql) {
        if (sql.contains(u"WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC")) {
            ++listReads;
        }
    });

    bw::ManualTimers timers;
    bw::AppSnackbar snackbar(timers);
    bw::Catalogue catalogue;
    bw::TrashScreenServices services({ .catalogue = catalogue,
        .snackbar = &snackbar,
        .database = database,
        .clock = bw::systemClock(),
        .documentsFolder = folder.path(),
        .open = [](const QString &) {} });

    // The first list.
    bw::TrashScreenModel model;
    QElapsedTimer timer;
    timer.start();
    model.setServices(&services);
    if (!QTest::qWaitFor([&] { return !model.loading(); }, 60'000)) {
        std::fprintf(stderr, "The trash never arrived\n");
        return 1;
    }
    report("first trash list", double(timer.nsecsElapsed()) / 1e6, "ms", "< 50 ms");
    std::printf("  (%d recipes listed)\n", model.count());
    {
        // The screen opened again, over a library the worker has read before.
        bw::TrashScreenModel again;
        timer.restart();
        again.setServices(&services);
        waitOrAbort([&] { return !again.loading(); }, 60'000, "the second screen's list");
        report("trash list of a screen opened again", double(timer.nsecsElapsed()) / 1e6, "ms", "< 50 ms");
        timer.restart();
        [[maybe_unused]] const QList<bw::TrashedRecipe> read = QCoro::waitFor(bw::RecipeDao::watchTrash(database).get());
        report("  the query alone", double(timer.nsecsElapsed()) / 1e6, "ms", "");
    }

    // A bulk delete of 1,000 (of what the trash holds, in a smaller library).
    QSignalSpy finished(&model, &bw::TrashScreenModel::actionFinished);
    const int listed = model.count();
    const int selected = std::min(1'000, listed);
    if (selected > 0) {
        model.longPress(model.data(model.index(0), bw::TrashScreenModel::IdRole).toString());
        for (int row = 1; row < selected; ++row) {
            model.toggleSelect(model.data(model.index(row), bw::TrashScreenModel::IdRole).toString());
        }
        const int readsBefore = listReads;
        timer.restart();
        model.bulkDelete();
        waitOrAbort([&] { return finished.count() == 1; }, 120'000, "the bulk delete");
        report("bulk delete of 1,000", double(timer.nsecsElapsed()) / 1e6, "ms", "< 2000 ms");
        waitOrAbort([&] { return model.count() == listed - selected; }, 60'000, "the list after the bulk delete");
        QTest::qWait(200);
        report("  list reads for it", double(listReads - readsBefore), "", "1");
    }

    // Emptying a trash of 5,000.
    const int emptied = model.count() + int(trashSome(database, trashedCount - model.count(), 2).size());
    waitOrAbort([&] { return model.count() == emptied; }, 60'000, "the trash to fill");
    timer.restart();
    model.emptyTrash();
    waitOrAbort([&] { return finished.count() == (selected > 0 ? 2 : 1); }, 600'000, "the emptied trash");
    report("empty trash of 5,000", double(timer.nsecsElapsed()) / 1e6, "ms", "< 10000 ms");
    std::printf("  (%d recipes emptied)\n", emptied);

    // The start-up purge of 5,000 overdue recipes, as the lifecycle runs it.
    trashSome(database, trashedCount, 40);
    QTest::qWait(500);
    const QString documents = folder.path();
    bw::bench::UiGapProbe probe;
    timer.restart();
    const int purged = QCoro::waitFor(database.run([documents](bw::Executor &executor) {
        return bw::RecipeDao(executor).cleanupOldDeletedRecipes([&documents](const QStringList &unused) { bw::removeLibraryPhotos(unused, documents); });
    }));
    const double purgeMillis = double(timer.nsecsElapsed()) / 1e6;
    const auto [longestGap, longestBusy] = probe.stop();
    report("purge of 5,000 overdue", purgeMillis, "ms", "runs on the worker");
    std::printf("  (%d purged)\n", purged);
    report("  longest UI-thread hold meanwhile", longestGap, "ms", "< 16 ms");
    report("  longest UI-thread busy stretch", longestBusy, "ms", "< 16 ms");
    return 0;
}
