// The full backup archive's own work: a library of 5,000 recipes (bench/benchlibrary.h's shape with 20
// ingredient and 8 step rows) with 5,000 photos of about 200 KB saved as an archive (goal: under 20 s
// on 2 cores), the number of statements the backup document's read runs at 1,000 and at 10,000
// recipes (goal: the same at both), and the peak memory growth while 1,000 photos of 2 MiB are written
// (goal: below 200 MiB, since the writer streams each file). --library=FILE archives a copy of that
// library file with the photos its rows name; --out=DIR keeps the archives there.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/twocores.h"
#include "tests/support/peakmemory.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString g_libraryFile;
QString g_outFolder;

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

std::string failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return "failed";
    }
}

// A library in a folder of its own: generated, or a copy of --library; photoCount recipes get a photo
// file of photoBytes in the documents folder.
class BenchLibrary
{
public:
    BenchLibrary(int recipeCount, int photoCount, qsizetype photoBytes)
    {
        m_folders = bw::Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        const QString file = QDir(m_folders.documents).filePath(bw::AppDatabase::fileName.toString());
        if (!g_libraryFile.isEmpty()) {
            m_ready = bw::bench::copyLibrary(g_libraryFile, file);
            m_database = std::make_unique<bw::AppDatabase>(m_folders);
            // The photos its rows name are in the library's own documents folder.
            m_photoFolder = QFileInfo(g_libraryFile).absolutePath();
            return;
        }
        m_database = std::make_unique<bw::AppDatabase>(m_folders);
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

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    [[nodiscard]] bw::backup::ExportImportService service()
    {
        return bw::backup::ExportImportService({
            .database = m_database.get(),
            .pantry = nullptr,
            .fileChooser = nullptr,
            .clock = nullptr,
            .documentsFolder = m_photoFolder.isEmpty() ? m_folders.documents : m_photoFolder,
            .temporaryFolder = m_folders.temporary,
        });
    }
    // Where the archive goes: --out, else beside the library.
    [[nodiscard]] QString archivePath(const QString &name) const
    {
        return QDir(g_outFolder.isEmpty() ? m_base.path() : g_outFolder).filePath(name);
    }

private:
    QTemporaryDir m_base;
    bw::Folders m_folders;
    std::unique_ptr<bw::AppDatabase> m_database;
    QString m_photoFolder;
    bool m_ready = false;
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
            state.SkipWithError(failureText(written.failure).c_str());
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
            state.SkipWithError(failureText(read.failure).c_str());
            return;
        }
        const bw::Json &document = *read.value;
        state.counters["statements"] = double(g_statements.load() - before);
        benchmark::DoNotOptimize(document.size());
    }
}
BENCHMARK(BM_BackupDocumentStatements)->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    g_outFolder = bw::bench::takeOption(argc, argv, "--out=");
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    QCoreApplication application(argc, argv);
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
