// The settings screen's reset over a library of bench/benchlibrary.h's shape: the local reset (the
// sync position forgotten, then deleteLocalRecipeData) and the whole reset's library steps (the photo
// paths read, then deleteAllUserData) at 10,000 and 100,000 recipes, each with the UI thread's longest
// gap and busy stretch while it runs (goal at 100,000 on 2 cores: under 10 s, and no stretch above
// 16 ms, so the progress dialog's spinner keeps turning); and the photo step of the wipe over 20,000
// photo files. --library=FILE resets a copy of that library file (made through SQLite's backup), and
// --photos=DIR wipes a copy of that photo folder.

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/librarywipes.h"
#include "app/platform/folders.h"
#include "app/services/device_data_wiper/devicedatawiper.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/twocores.h"
#include "bench/uigapprobe.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString g_libraryFile;
QString g_photoFolder;

// A library in a folder of its own: a copy of --library, else one of the given size written for it.
class ResetLibrary
{
public:
    explicit ResetLibrary(int recipeCount)
    {
        m_folders = bw::Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        m_ready = g_libraryFile.isEmpty() || bw::bench::copyLibrary(g_libraryFile, QDir(m_folders.documents).filePath(bw::AppDatabase::fileName.toString()));
        m_database = std::make_unique<bw::AppDatabase>(m_folders);
        if (m_ready && g_libraryFile.isEmpty()) {
            m_ready = !bw::test::outcomeOf(m_database->run([recipeCount](bw::Executor &executor) {
                bw::bench::writeLibrary(executor, { .recipeCount = recipeCount });
            })).failure;
        }
        m_ready = m_ready && !bw::test::outcomeOf(m_database->run([](bw::Executor &executor) { (void)executor.select(u"SELECT 1"_s); })).failure;
    }

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    [[nodiscard]] bw::AppDatabase &database()
    {
        return *m_database;
    }
    [[nodiscard]] qint64 recipes()
    {
        return QCoro::waitFor(
            m_database->run([](bw::Executor &executor) { return executor.selectFirst(u"SELECT COUNT(*) FROM recipes"_s)->values().first().toInteger(); }));
    }

private:
    QTemporaryDir m_base;
    bw::Folders m_folders;
    std::unique_ptr<bw::AppDatabase> m_database;
    bool m_ready = false;
};

// Runs the reset's steps on the UI loop under the probe, as the progress dialog's screen runs them.
template<typename Steps>
void timeReset(benchmark::State &state, Steps steps)
{
    for (auto _ : state) {
        ResetLibrary library(int(state.range(0)));
        if (!library.ready()) {
            state.SkipWithError("the library could not be made");
            return;
        }
        const qint64 before = library.recipes();
        bw::bench::UiGapProbe probe;
        QElapsedTimer timer;
        timer.start();
        const bw::test::TaskOutcome<void> outcome = bw::test::outcomeOf(steps(library.database()));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const auto [gap, busy] = probe.stop();
        if (outcome.failure) {
            state.SkipWithError("the reset failed");
            return;
        }
        state.counters["recipes"] = double(before);
        state.counters["left"] = double(library.recipes());
        state.counters["ui_longest_gap_ms"] = gap;
        state.counters["ui_longest_busy_ms"] = busy;
    }
}

void BM_LocalReset(benchmark::State &state)
{
    timeReset(state, [](bw::AppDatabase &database) -> QCoro::Task<> { co_await bw::deleteLocalRecipeData(database); });
}
BENCHMARK(BM_LocalReset)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeReset(benchmark::State &state)
{
    timeReset(state, [](bw::AppDatabase &database) -> QCoro::Task<> {
        const QStringList photos = co_await bw::DeviceDataWiper::photoPaths(database);
        co_await bw::deleteAllUserData(database);
        benchmark::DoNotOptimize(photos.size());
    });
}
BENCHMARK(BM_WholeReset)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Fills the program's photo folders of a documents folder: a copy of --photos, else count small photos
// spread over the folders the program fills.
bool fillPhotos(const QString &documents, int count)
{
    if (!g_photoFolder.isEmpty()) {
        const QString target = documents + u"/images"_s;
        QDirIterator entries(g_photoFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString from = entries.next();
            const QString to = target + u'/' + QDir(g_photoFolder).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!QFile::copy(from, to)) {
                return false;
            }
        }
        return true;
    }
    const QStringList folders = { u"/images/imported"_s, u"/images/steps"_s, u"/images/transferred"_s, u"/recipe_images"_s };
    for (const QString &folder : folders) {
        QDir().mkpath(documents + folder);
    }
    const QByteArray bytes("\xFF\xD8\xFF\xE0 photo", 10);
    for (int i = 0; i < count; ++i) {
        QFile photo(documents + folders.at(i % folders.size()) + u"/photo_"_s + QString::number(i) + u".jpg"_s);
        if (!photo.open(QIODevice::WriteOnly) || photo.write(bytes) != bytes.size()) {
            return false;
        }
    }
    return true;
}

void BM_PhotoWipe(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir base;
        bw::Folders folders = bw::Folders::under(base.path());
        (void)folders.ensureExist();
        if (!fillPhotos(folders.documents, int(state.range(0)))) {
            state.SkipWithError("the photos could not be written");
            return;
        }
        bw::bench::UiGapProbe probe;
        QElapsedTimer timer;
        timer.start();
        // As the wiper runs it: the file work on the thread pool, awaited on the UI loop.
        const QStringList lines = QCoro::waitFor([folders]() -> QCoro::Task<QStringList> {
            co_return co_await QtConcurrent::run([folders] { return bw::DeviceDataWiper::wipeFiles(folders, {}); });
        }());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const auto [gap, busy] = probe.stop();
        qint64 left = 0;
        for (QDirIterator entries(folders.documents, QDir::Files, QDirIterator::Subdirectories); entries.hasNext(); entries.next()) {
            ++left;
        }
        state.counters["files_left"] = double(left);
        state.counters["failures"] = double(lines.size());
        state.counters["ui_longest_gap_ms"] = gap;
        state.counters["ui_longest_busy_ms"] = busy;
    }
}
BENCHMARK(BM_PhotoWipe)->Arg(20'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    g_photoFolder = bw::bench::takeOption(argc, argv, "--photos=");
    QCoreApplication application(argc, argv);
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
