// The data of a transfer bundle claimed from the backend, merged into a library of its own as the
// receiving device merges it. Whatever the bundle holds, the merge ends with its counters (a bad entry is
// only left out), and the photos it stores are named by their content inside the transfer photo folder.

#include "app/database/appdatabase.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/transfer_service/transfermerge.h"
#include "app/utils/json.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace {

// What a merge must leave in the documents folder: the library file and its companions, and the
// transferred photos, each named by the SHA-1 of its bytes.
bool onlyOwnFiles(const QString &documents)
{
    static const QRegularExpression photoName(QStringLiteral("^[0-9a-f]{40}\\.jpg$"));
    const QDir transferred(documents + QStringLiteral("/images/transferred"));
    for (const QString &name : transferred.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!photoName.match(name).hasMatch()) {
            return false;
        }
    }
    const QDir images(documents + QStringLiteral("/images"));
    return images.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) == QStringList { QStringLiteral("transferred") };
}

// The merge's counters, or none when it failed: QCoro::waitFor never returns for a task that throws, so
// the failure is caught inside a task of its own.
QCoro::Task<std::optional<bw::transfer::ImportStats>> merged(bw::transfer::TransferMerge &merge, bw::Json bundle)
{
    std::optional<bw::transfer::ImportStats> stats;
    try {
        stats = co_await merge.importData(std::move(bundle));
    } catch (const std::exception &) {
        stats.reset();
    }
    co_return stats;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_transferbundle";
    static char *argv[] = { name, nullptr };
    static const QCoreApplication application(argc, argv);
    static bw::FakeClock clock(1'781'082'000'000);

    const bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(data, qsizetype(size)));
    if (!parsed.value || !parsed.value->is_object()) {
        return 0;
    }
    bw::Json bundle = *parsed.value;
    // The claim refuses a bundle without a recipe list before it reaches the merge.
    if (!bundle.contains("recipes") || !bundle["recipes"].is_array()) {
        bundle["recipes"] = bw::Json::array();
    }

    const QTemporaryDir folder;
    const QString documents = folder.path();
    bw::AppDatabase database(QDir(documents).filePath(QStringLiteral("library.sqlite")), clock);
    bw::MemoryPreferences preferences;
    bw::PantryService pantry(preferences, clock);
    bw::transfer::TransferMerge merge({ .database = &database, .pantry = &pantry, .clock = &clock, .documentsFolder = documents });
    // Twice: the second merge meets everything the first one wrote.
    for (int round = 0; round < 2; ++round) {
        // Only a failure of the library itself may end a merge, and nothing here makes one.
        const std::optional<bw::transfer::ImportStats> stats = QCoro::waitFor(merged(merge, bundle));
        bw::fuzz::check(stats && stats->importedCount >= 0 && stats->alreadyHereCount >= 0 && stats->leftOutCount >= 0);
    }
    bw::fuzz::check(onlyOwnFiles(documents));
    database.close();
    return 0;
}
