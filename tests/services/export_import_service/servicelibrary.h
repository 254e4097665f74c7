#pragma once

#include "app/database/appdatabase.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QString>

namespace bw::backup {

// A real library file in its folders with what the export and restore service works over: the
// pantry, the dialogs, a clock that moves only when told, in a fixed time zone, the diagnostics caught.
struct ServiceLibrary
{
    [[nodiscard]] QString documents() const
    {
        return folders.folders().documents;
    }
    // The service over this library; store stands in for the library's own pantry.
    ExportImportService service(PantryService *store = nullptr)
    {
        return ExportImportService({
            .database = &database,
            .pantry = store ? store : &pantry,
            .fileChooser = &chooser,
            .clock = &clock,
            .documentsFolder = documents(),
        });
    }

    test::ScopedTimeZone zone { "Europe/Berlin" };
    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock;
    AppDatabase database { folders.folders(), clock };
    MemoryPreferences preferences;
    PantryService pantry { preferences, clock };
    FakeFileChooser chooser;
};

} // namespace bw::backup
