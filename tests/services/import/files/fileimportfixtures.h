#pragma once

#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/fileimportresult.h"
#include "app/utils/jsonfwd.h"

#include "tests/support/goldenfiles.h"

#include <QDir>
#include <QString>

#include <vector>

// The fixtures of the file import, and the readable form of what a file reader or an import answers,
// as the reference files hold it.
namespace bw::test {

// tests/fixtures/files/
[[nodiscard]] QDir fileFixturesFolder();
// Every input of the folder, with the expected result of importing it (imported/<file name>.json): each
// file but the readers' reference files, which are the .json files named like an input beside them.
[[nodiscard]] std::vector<GoldenCase> fileImportFixtures();

[[nodiscard]] const char *skipReasonName(fileimport::SkipReason reason);
[[nodiscard]] const char *problemName(fileimport::FileImportProblem problem);

// {"recipes": [...], "skipped": [{"name", "reason"}]}, each recipe in its JSON form.
[[nodiscard]] Json fileRecipesJson(const fileimport::FileRecipes &read);
// {"failure": {"problem", "app", "message"}}.
[[nodiscard]] Json failureJson(const fileimport::FileImportException &failure);

// The peak resident memory since the last call, in KiB: Linux lets a process reset its high-water
// mark, so each case is held to its ceiling alone, not to what the cases before it reached.
[[nodiscard]] long peakMemoryKiBSinceLast();

// Whether that peak is the reading's: under AddressSanitizer the resident memory also holds the shadow
// of every block and the freed blocks it keeps in quarantine, more than a gigabyte in these tests, so
// a ceiling on it says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PeakMemoryIsTheReadings = false;
#elif defined(__has_feature)
constexpr bool PeakMemoryIsTheReadings = !__has_feature(address_sanitizer);
#else
constexpr bool PeakMemoryIsTheReadings = true;
#endif

} // namespace bw::test
