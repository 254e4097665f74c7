#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

namespace bw::test {

// 2026-03-01 09:00:00 UTC.
inline constexpr qint64 taxonomyMorning = 1772355600000;

// The taxonomy screens' services over a fresh library file, on a clock that stands still unless moved,
// with the selected cookbook a field the test sets.
struct TaxonomyLibrary
{
    TaxonomyLibrary()
    {
        // A banner shows only where a window could draw it.
        snackbar.addHost(&bannerHost);
    }

    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run([job](Executor &executor) { return job(executor); }));
    }

    FakeClock clock { taxonomyMorning };
    TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    Catalogue catalogue;
    QString selectedCookbook;
    TaxonomyServices services { { .database = [this]() -> AppDatabase & { return databases.database(); },
        .selectedCookbookId = [this] { return selectedCookbook; },
        .clock = clock,
        .catalogue = catalogue,
        .snackbar = snackbar } };
};

} // namespace bw::test
