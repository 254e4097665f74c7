// The allergy settings over 10,000 recipes whose warning is turned off: the dismissed-warnings store
// read from the preferences file (goal: under 10 ms), one dismissForRecipe on the UI thread while the
// preferences' own writer saves the file in the background (goal: under 1 ms), and the disabled tab's
// rows for every entry from one database job over a library of 10,000 recipes (goal: under 100 ms).
// --library=FILE reads the rows from a copy of that library file (made through SQLite's backup); its
// first 10,000 recipe ids are listed.

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/screens/settings/allergies/disabledwarningsmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int entryCount = 10'000;

QString g_libraryFile;

QStringList storedEntries(const QStringList &ids)
{
    QStringList stored;
    stored.reserve(ids.size());
    for (const QString &id : ids) {
        stored.append(id + u"|milk,treeNuts,sesame"_s);
    }
    return stored;
}

QStringList benchIds()
{
    QStringList ids;
    for (int index = 0; index < entryCount; ++index) {
        ids.append(bw::bench::libraryRecipeId(index));
    }
    return ids;
}

// A preferences file that holds the 10,000 entries.
class StoredPreferences
{
public:
    StoredPreferences()
    {
        bw::FilePreferences preferences(path());
        preferences.setStringList(bw::DismissedAllergyWarningsNotifier::preferenceKey.toString(), storedEntries(benchIds()));
        m_ready = preferences.flush();
    }

    [[nodiscard]] QString path() const
    {
        return m_folder.filePath(u"preferences.json"_s);
    }
    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};

// The store made over preferences already read: what the composition root's start-up costs for it.
void BM_DismissedStoreReads(benchmark::State &state)
{
    StoredPreferences stored;
    bw::FilePreferences preferences(stored.path());
    for (auto _ : state) {
        bw::DismissedAllergyWarningsNotifier store(preferences);
        benchmark::DoNotOptimize(store.count());
        if (store.count() != entryCount) {
            state.SkipWithError("the store read too few entries");
            return;
        }
    }
}
BENCHMARK(BM_DismissedStoreReads)->Unit(benchmark::kMillisecond);

// The same with the preferences file read first.
void BM_DismissedStoreReadsWithTheFile(benchmark::State &state)
{
    StoredPreferences stored;
    for (auto _ : state) {
        bw::FilePreferences preferences(stored.path());
        bw::DismissedAllergyWarningsNotifier store(preferences);
        benchmark::DoNotOptimize(store.count());
    }
}
BENCHMARK(BM_DismissedStoreReadsWithTheFile)->Unit(benchmark::kMillisecond);

// One dismissal on the UI thread: the new list is built, published and handed to the preferences,
// whose writer saves the file on its own thread. Each round turns a new recipe's warning off and on
// again; only the dismissal is timed. The longest one is reported as "max_ms".
void BM_DismissForRecipe(benchmark::State &state)
{
    StoredPreferences stored;
    bw::FilePreferences preferences(stored.path());
    bw::DismissedAllergyWarningsNotifier store(preferences);
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        const QString id = u"extra_%1"_s.arg(round++);
        QElapsedTimer timer;
        timer.start();
        store.dismissForRecipe(id, { bw::Allergen::Milk, bw::Allergen::Eggs });
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds * 1000);
        state.PauseTiming();
        store.restoreForRecipe(id);
        state.ResumeTiming();
    }
    if (!preferences.flush()) {
        state.SkipWithError("the preferences were not saved");
    }
    state.counters["max_ms"] = longest;
}
BENCHMARK(BM_DismissForRecipe)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A library of 10,000 recipes (or a copy of --library) with every listed recipe in it.
class RowsLibrary
{
public:
    RowsLibrary()
    {
        m_folders = bw::Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        m_ready = g_libraryFile.isEmpty() || bw::bench::copyLibrary(g_libraryFile, QDir(m_folders.documents).filePath(bw::AppDatabase::fileName.toString()));
        m_database = std::make_unique<bw::AppDatabase>(m_folders);
        if (m_ready && g_libraryFile.isEmpty()) {
            m_ready = !bw::test::outcomeOf(m_database->run([](bw::Executor &executor) {
                bw::bench::writeLibrary(executor, { .recipeCount = entryCount });
            })).failure;
        }
        if (m_ready && !g_libraryFile.isEmpty()) {
            const bw::test::TaskOutcome<QStringList> ids = bw::test::outcomeOf(m_database->run([](bw::Executor &executor) {
                QStringList found;
                for (const bw::ResultRow &row : executor.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL LIMIT 10000"_s)) {
                    found.append(row.value(u"id").toText());
                }
                return found;
            }));
            m_ready = !ids.failure;
            m_ids = ids.value.value_or(QStringList());
        } else {
            m_ids = benchIds();
        }
    }

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    [[nodiscard]] bw::AppDatabase &database()
    {
        return *m_database;
    }
    [[nodiscard]] const QStringList &ids() const
    {
        return m_ids;
    }

private:
    QTemporaryDir m_base;
    bw::Folders m_folders;
    std::unique_ptr<bw::AppDatabase> m_database;
    QStringList m_ids;
    bool m_ready = false;
};

// From the tab's list being made to its rows holding every recipe's title and picture: one job.
void BM_DisabledTabRows(benchmark::State &state)
{
    RowsLibrary library;
    if (!library.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    QTemporaryDir folder;
    bw::FilePreferences preferences(folder.filePath(u"preferences.json"_s));
    preferences.setStringList(bw::DismissedAllergyWarningsNotifier::preferenceKey.toString(), storedEntries(library.ids()));
    bw::DismissedAllergyWarningsNotifier store(preferences);
    bw::SettingsNotifier settings(preferences);
    bw::Catalogue catalogue(u"en"_s);
    bw::ManualTimers timers;
    bw::AppSnackbar snackbar(timers);
    bw::AllergySettingsServices services({ .settings = settings,
        .dismissed = store,
        .database = [&library]() -> bw::AppDatabase & { return library.database(); },
        .catalogue = catalogue,
        .snackbar = snackbar });
    for (auto _ : state) {
        bw::DisabledWarningsModel rows;
        rows.setServices(&services);
        QEventLoop loop;
        QObject::connect(&rows, &bw::DisabledWarningsModel::facesReadChanged, &loop, &QEventLoop::quit);
        if (!rows.facesRead()) {
            loop.exec();
        }
        benchmark::DoNotOptimize(rows.rows().size());
        if (rows.rows().isEmpty() || !rows.rows().constLast().found) {
            state.SkipWithError("the rows lack their recipes");
            return;
        }
    }
}
BENCHMARK(BM_DisabledTabRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
