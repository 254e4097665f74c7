#pragma once

#include "app/utils/jsonfwd.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {
class AppDatabase;
class Clock;
class PantryService;
} // namespace bw

namespace bw::transfer {

// The counters of one merge of a transfer bundle.
struct ImportStats
{
    // Rows written: cookbooks, small-table rows, planned meals, lists and items inserted or updated,
    // recipes written and recipes whose marks changed.
    int importedCount = 0;
    // Incoming recipes that needed no content write.
    int alreadyHereCount = 0;
    // Entries that could not be read or stored; the merge went on without them.
    int leftOutCount = 0;
};

// Merges the data object of a transfer bundle into the library: nothing duplicated, nothing local
// removed, the side changed last winning.
class TransferMerge
{
public:
    struct Services
    {
        QPointer<AppDatabase> database;
        // The process's one pantry store, merged after the commit.
        PantryService *pantry = nullptr;
        // The wall clock when none is given.
        const Clock *clock = nullptr;
        // The documents folder: transferred photos go to its "images/transferred".
        QString documentsFolder;
    };

    explicit TransferMerge(Services services);

    // Fails only for failures outside the per-entry guards (the library closed, the transaction
    // refused); an entry that cannot be read or stored is counted as left out.
    [[nodiscard]] QCoro::Task<ImportStats> importData(Json data);

private:
    Services m_services;
};

} // namespace bw::transfer
