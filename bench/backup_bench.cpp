// The full backup archive's own work: a library of 5,000 recipes (bench/benchlibrary.h's shape with 20
// ingredient and 8 step rows) with 5,000 photos of about 200 KB saved as an archive (goal: under 20 s
// on 2 cores), the number of statements the backup document's read runs at 1,000 and at 10,000
// recipes (goal: the same at both), and the peak memory growth while 1,000 photos of 2 MiB are written
// (goal: below 200 MiB, since the writer streams each file). --library=FILE archives a copy of that
// library file with the photos its rows name; --out=DIR keeps the archives there.
//
// The restore: that archive restored onto a fresh library (goal: under 30 s on 2 cores), with the
// unpacking of the photos (from the start to the last photo file written) and the transaction (from
// there to the answer) as counters, and the same library's JSON backup with its photos inline restored,
// with the writing of the inline photos after the commit as a counter. Meanwhile a 1 ms timer on the
// UI thread records the longest stretch it did not run, ui_longest_gap_ms (goal: below 16 ms: the
// banner redraws throughout), and the most CPU time the UI thread spent between two of its runs,
// ui_longest_busy_ms, which a machine busy with other work leaves as it is. --library=FILE restores into a copy of that library file instead of a
// fresh one (the archive restored is then that of another copy of it, so everything lands beside
// itself); --archive=FILE restores that backup archive instead of the generated one.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/folderlibrary.h"
#include "bench/twocores.h"
#include "bench/uigapprobe.h"
#include "tests/support/peakmemory.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString g_libraryFile;
QString g_outFolder;
QString g_archiveFile;

// Every statement any connection of the process runs, counted as SQLite starts it.
std::atomic<long> g_statements { 0 };

int countStatement(unsigned /*type*/, void * /*context*/, void * /*statement*/, void * /*sql*/)
{
    ++g_statements;
    return 0;
}

int traceConnection(sqlite3 *connection, const char ** /*error*/, const void * /*api*/)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

// A library in a folder of its own: generated, or a copy of --library; photoCount recipes get a photo
// file of photoBytes in the documents folder.
class BenchLibrary : public bw::bench::FolderLibrary
{
public:
    BenchLibrary(int recipeCount, int photoCount, qsizetype photoBytes) : FolderLibrary(g_libraryFile)
    {
        if (copied()) {
            return;
        }
        // Ready only once every photo is written.
        m_ready = false;
        const QString images = m_folders.documents + u"/images"_s;
        QDir().mkpath(images);
        QByteArray bytes(photoBytes, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 131) ^ (i >> 7));
        }
        bytes.replace(0, 4, QByteArray("\xFF\xD8\xFF\xE0", 4));
        for (int i = 0; i < photoCount; ++i) {
            QFile photo(images + u"/recipe_"_s + QString::number(i) + u".jpg"_s);
            if (!photo.open(QIODevice::WriteOnly) || photo.write(bytes) != bytes.size()) {
                return;
            }
        }
        QCoro::waitFor(m_database->run([recipeCount, photoCount, images](bw::Executor &executor) {
            bw::bench::writeLibrary(executor, { .recipeCount = recipeCount, .ingredientsPerRecipe = 20, .stepsPerRecipe = 8 });
            executor.transaction([&](bw::Executor &transaction) {
                for (int i = 0; i < photoCount; ++i) {
                    transaction.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s,
                        { QString(images + u"/recipe_"_s + QString::number(i) + u".jpg"_s), bw::bench::libraryRecipeId(i) });
                }
            });
        }));
        m_ready = true;
    }

    [[nodiscard]] bw::backup::ExportImportService service()
    {
        return bw::backup::ExportImportService({
            .database = m_database.get(),
            .pantry = nullptr,
            .fileChooser = nullptr,
            .clock = nullptr,
            .documentsFolder = photoFolder(),
            .temporaryFolder = m_folders.temporary,
        });
    }
    // Where the archive goes: --out, else beside the library.
    [[nodiscard]] QString archivePath(const QString &name) const
    {
        return QDir(g_outFolder.isEmpty() ? m_base.path() : g_outFolder).filePath(name);
    }
};

void writeArchive(benchmark::State &state, int recipes, int photos, qsizetype photoBytes, const char *name)
{
    BenchLibrary library(recipes, photos, photoBytes);
    if (!library.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    bw::backup::ExportImportService service = library.service();
    const QString path = library.archivePath(QString::fromLatin1(name));
    for (auto _ : state) {
        (void)bw::test::peakMemoryKiBSinceLast();
        const long before = bw::test::peakMemoryKiBSinceLast();
        QElapsedTimer timer;
        timer.start();
        const bw::test::TaskOutcome<int> written = bw::test::outcomeOf(service.exportFullZipToPath(path, {}, bw::backup::ExportOptions {}));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!written.value) {
            state.SkipWithError(bw::test::failureText(written.failure).c_str());
            return;
        }
        const int leftOut = *written.value;
        state.counters["peak_growth_MiB"] = double(bw::test::peakMemoryKiBSinceLast() - before) / 1024.0;
        state.counters["left_out"] = leftOut;
        state.counters["archive_MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    }
}

void BM_ArchiveOf5000RecipesWith200KBPhotos(benchmark::State &state)
{
    writeArchive(state, 5'000, 5'000, 200 * 1024, "archive_5000.zip");
}
BENCHMARK(BM_ArchiveOf5000RecipesWith200KBPhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArchiveWith1000PhotosOf2MiB(benchmark::State &state)
{
    writeArchive(state, 1'000, 1'000, 2 * 1024 * 1024, "archive_2mib.zip");
}
BENCHMARK(BM_ArchiveWith1000PhotosOf2MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The backup document's read: statements independent of the recipe count.
void BM_BackupDocumentStatements(benchmark::State &state)
{
    BenchLibrary library(static_cast<int>(state.range(0)), 0, 0);
    if (!library.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    bw::backup::ExportImportService service = library.service();
    for (auto _ : state) {
        const long before = g_statements.load();
        QElapsedTimer timer;
        timer.start();
        const bw::test::TaskOutcome<bw::Json> read = bw::test::outcomeOf(service.exportSelective(bw::backup::ExportOptions {}, false));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!read.value) {
            state.SkipWithError(bw::test::failureText(read.failure).c_str());
            return;
        }
        const bw::Json &document = *read.value;
        state.counters["statements"] = double(g_statements.load() - before);
        benchmark::DoNotOptimize(document.size());
    }
}
BENCHMARK(BM_BackupDocumentStatements)->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The library a restore writes into, in a folder of its own: fresh, or a copy of --library.
class RestoreTarget
{
public:
    RestoreTarget()
    {
        m_folders = bw::Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        m_ready = g_libraryFile.isEmpty() || bw::bench::copyLibrary(g_libraryFile, QDir(m_folders.documents).filePath(bw::AppDatabase::fileName.toString()));
        m_database = std::make_unique<bw::AppDatabase>(m_folders);
        // Opened before the clock starts, as the program's library is long open when a restore begins.
        m_ready = m_ready && !bw::test::outcomeOf(m_database->run([](bw::Executor &executor) { (void)executor.select(u"SELECT 1"_s); })).failure;
    }

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    [[nodiscard]] bw::backup::ExportImportService service()
    {
        return bw::backup::ExportImportService({
            .database = m_database.get(),
            .documentsFolder = m_folders.documents,
            .temporaryFolder = m_folders.temporary,
        });
    }
    [[nodiscard]] QString photoFolder() const
    {
        return m_folders.documents + u"/images/imported"_s;
    }

private:
    QTemporaryDir m_base;
    bw::Folders m_folders;
    std::unique_ptr<bw::AppDatabase> m_database;
    bool m_ready = false;
};

qint64 wallNanos()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// When the files of a folder were written: the first and the last modification, in wall-clock ns.
struct WriteTimes
{
    qint64 first = 0;
    qint64 last = 0;
    int files = 0;
};

WriteTimes writeTimesIn(const QString &folder)
{
    WriteTimes times;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        struct stat info
        {
        };
        if (stat(QFile::encodeName(folder + u'/' + name).constData(), &info) != 0) {
            continue;
        }
        const qint64 written = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        times.first = times.files == 0 ? written : qMin(times.first, written);
        times.last = qMax(times.last, written);
        ++times.files;
    }
    return times;
}

// What one timed restore left: when it started and answered, in wall-clock ns, and when its photos
// were written.
struct TimedRestore
{
    qint64 started = 0;
    qint64 answered = 0;
    WriteTimes photos;
};

// Restores through run (which is handed the service and the progress callback) onto a fresh target,
// with the iteration's time, the UI thread's longest gap and the counts set; nothing, with the
// benchmark skipped, when the target cannot be made or the restore fails.
template<typename Run>
std::optional<TimedRestore> timedRestore(benchmark::State &state, Run run)
{
    RestoreTarget target;
    if (!target.ready()) {
        state.SkipWithError("the library could not be copied");
        return std::nullopt;
    }
    TimedRestore times;
    int reports = 0;
    const bw::backup::RestoreProgress progress = [&reports](int, int, const QString &) { ++reports; };
    bw::bench::UiGapProbe probe;
    QElapsedTimer timer;
    times.started = wallNanos();
    timer.start();
    const bw::backup::ImportResult result = run(target.service(), progress);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    times.answered = wallNanos();
    const auto [gap, busy] = probe.stop();
    state.counters["ui_longest_gap_ms"] = gap;
    state.counters["ui_longest_busy_ms"] = busy;
    state.counters["progress_reports"] = reports;
    state.counters["recipes"] = result.recipesRestored;
    if (!result.success) {
        state.SkipWithError(result.message.toStdString().c_str());
        return std::nullopt;
    }
    times.photos = writeTimesIn(target.photoFolder());
    state.counters["photos"] = times.photos.files;
    return times;
}

void BM_RestoreOf5000RecipesWith200KBPhotos(benchmark::State &state)
{
    QString archive = g_archiveFile;
    std::optional<BenchLibrary> source;
    if (archive.isEmpty()) {
        source.emplace(5'000, 5'000, 200 * 1024);
        if (!source->ready()) {
            state.SkipWithError("the library could not be made");
            return;
        }
        archive = source->archivePath(u"restore_5000.zip"_s);
        bw::backup::ExportImportService service = source->service();
        const bw::test::TaskOutcome<int> written = bw::test::outcomeOf(service.exportFullZipToPath(archive, {}, bw::backup::ExportOptions {}));
        if (!written.value) {
            state.SkipWithError(bw::test::failureText(written.failure).c_str());
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<TimedRestore> restored
            = timedRestore(state, [&archive](auto service, const auto &progress) { return QCoro::waitFor(service.importFromZipPath(archive, progress)); });
        if (!restored) {
            return;
        }
        // The photos are unpacked, after the document is read, before the transaction's first write.
        if (restored->photos.files > 0) {
            state.counters["unpack_s"] = double(restored->photos.last - restored->started) / 1e9;
            state.counters["transaction_s"] = double(restored->answered - restored->photos.last) / 1e9;
        }
        state.counters["archive_MiB"] = double(QFileInfo(archive).size()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_RestoreOf5000RecipesWith200KBPhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The JSON backup of 1,000 recipes with their photos of 200 KB inline, parsed: the transaction, then
// the inline photos decoded and written one by one after the commit.
void BM_RestoreOfJsonBackupWith1000InlinePhotos(benchmark::State &state)
{
    BenchLibrary source(1'000, 1'000, 200 * 1024);
    if (!source.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const bw::test::TaskOutcome<bw::Json> read = bw::test::outcomeOf(source.service().exportSelective(bw::backup::ExportOptions {}, true));
    if (!read.value) {
        state.SkipWithError(bw::test::failureText(read.failure).c_str());
        return;
    }
    for (auto _ : state) {
        // Copied before the clock starts: the restore takes the parsed document over.
        bw::Json document = *read.value;
        const std::optional<TimedRestore> restored = timedRestore(
            state, [&document](auto service, const auto &progress) { return QCoro::waitFor(service.restore(std::move(document), progress, {})).result; });
        if (!restored) {
            return;
        }
        if (restored->photos.files > 0) {
            state.counters["transaction_s"] = double(restored->photos.first - restored->started) / 1e9;
            state.counters["inline_photos_s"] = double(restored->answered - restored->photos.first) / 1e9;
        }
    }
}
BENCHMARK(BM_RestoreOfJsonBackupWith1000InlinePhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    g_outFolder = bw::bench::takeOption(argc, argv, "--out=");
    g_archiveFile = bw::bench::takeOption(argc, argv, "--archive=");
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    QCoreApplication application(argc, argv);
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
