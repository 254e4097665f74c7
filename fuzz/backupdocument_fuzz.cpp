// A backup document as a restore meets it, from a JSON file or an archive's data.json, written into a
// library on disk. Whatever the document, the restore answers a result; when it fails, every table is
// as it was before it, and the photos it says it used are only unpacked ones it was given.

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/restoredtables.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The tables a restore writes, and how many rows each holds.
QStringList rowCounts(bw::AppDatabase &database)
{
    return QCoro::waitFor(database.run([](bw::Executor &executor) {
        QStringList counts;
        for (const QString &table : bw::test::restoredTables()) {
            counts.append(executor.select(u"SELECT COUNT(*) FROM "_s + table).first().values().first().toDisplayString());
        }
        return counts;
    }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_backupdocument";
    static char *argv[] = { name, nullptr };
    static const QCoreApplication application(argc, argv);
    static bw::FakeClock clock(1'741'950'000'000);
    static const QTemporaryDir folder;
    static bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s), clock);
    static bw::MemoryPreferences preferences;
    static bw::PantryService pantry(preferences, clock);

    const bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(data, qsizetype(size)));
    if (!parsed.value || !parsed.value->is_object()) {
        return 0;
    }
    bw::backup::ExportImportService service({
        .database = &database,
        .pantry = &pantry,
        .clock = &clock,
        .documentsFolder = folder.path(),
    });
    // Two photos as an archive would have unpacked them, one of them named by the seeds.
    bw::backup::UnpackedPhotos photos;
    photos.byArchivePath.insert(u"images/recipes/r_soup.jpg"_s, folder.filePath(u"unpacked_0.jpg"_s));
    photos.byArchivePath.insert(u"images/cover.jpg"_s, folder.filePath(u"unpacked_1.jpg"_s));
    const QStringList before = rowCounts(database);
    int reports = 0;
    const bw::backup::RestoreOutcome outcome = QCoro::waitFor(service.restore(
        *parsed.value, [&reports](int done, int total, const QString &) { bw::fuzz::check(done == ++reports && done <= total); }, photos));
    if (outcome.result.success) {
        for (const QString &used : outcome.usedPhotos) {
            bw::fuzz::check(photos.byArchivePath.values().contains(used));
        }
    } else {
        bw::fuzz::check(outcome.result.failure.has_value());
        bw::fuzz::check(outcome.usedPhotos.isEmpty() || outcome.result.failure == bw::backup::ImportFailure::NothingToImport);
        if (outcome.result.failure == bw::backup::ImportFailure::RestoreFailed) {
            bw::fuzz::check(rowCounts(database) == before);
        }
    }
    return 0;
}
