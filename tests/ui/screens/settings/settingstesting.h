/*
 * Bundles a database in test folders, a clock that starts at a set time, hand-driven timers and
 * fake neighbours into one ShoppingServices for screen tests. A test prepares or reads the library
 * through run() and hands services to the screen, so both work on the same database.
 */
#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <QCoro/QCoroTask>

namespace bw::test {

// 2026-03-01 09:00:00 UTC.
inline constexpr qint64 settingsMorning = 1772355600000;

// The shopping screens' services over a fresh library file, with fakes for the neighbours that the
// categories screen never calls.
struct ShoppingLibrary
{
    // Blocks until the database job is done and returns its result. The job is copied into a
    // non-mutable lambda, so it must be copyable and callable as const.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run([job](Executor &executor) { return job(executor); }));
    }

    FakeClock clock { settingsMorning };
    TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    FakeCollab collab;
    FakeSync sync;
    FakeFamily family;
    RecordingHomeWidgets homeWidgets;
    Catalogue catalogue;
    // Built from the members above, so it has to stay declared after them.
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue } };
};

} // namespace bw::test
