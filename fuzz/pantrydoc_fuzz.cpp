// A pantry document from another device, a backup or a transfer, applied to a pantry in memory as sync
// replaces it and as a restore merges it. What the pantry then writes it must read back the same.

#include "app/services/pantry/pantrydocument.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoreApplication>

namespace {

// Each operation ends before the next starts, with preferences in memory: none waits for the event loop.
template<typename T>
T ended(QCoro::Task<T> task)
{
    bw::fuzz::check(task.isReady());
    return QCoro::waitFor(std::move(task));
}

void ended(QCoro::Task<> task)
{
    bw::fuzz::check(task.isReady());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_pantrydoc";
    static char *argv[] = { name, nullptr };
    static const QCoreApplication application(argc, argv);
    static bw::FakeClock clock(1'781'082'000'000);

    const bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(data, qsizetype(size)));
    if (!parsed.value) {
        return 0;
    }
    for (const bool replacing : { true, false }) {
        bw::MemoryPreferences preferences;
        bw::PantryService pantry(preferences, clock);
        if (replacing) {
            ended(pantry.replaceWithDoc(*parsed.value, 5));
        }
        ended(pantry.mergeDoc(*parsed.value));

        const bw::Json written = ended(pantry.toDoc());
        const bw::pantry::PantryDocumentReading readBack = bw::pantry::readPantryDocument(written, bw::pantry::PantryDocumentCheck::Whole);
        bw::fuzz::check(readBack.document.has_value());
        bw::fuzz::check(bw::pantry::pantryDocument(readBack.document->items, readBack.document->basics.names()) == written);
    }
    return 0;
}
