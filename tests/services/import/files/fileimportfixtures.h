#pragma once

#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/fileimportresult.h"
#include "app/utils/jsonfwd.h"

#include "tests/support/goldenfiles.h"
#include "tests/support/peakmemory.h"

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

} // namespace bw::test
