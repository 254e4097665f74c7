#pragma once

#include "app/services/recipe_file_importers/file_import_error.h"
#include "app/services/recipe_file_importers/file_import_result.h"
#include "app/utils/jsonfwd.h"

#include <QString>

// The readable form of what a file reader or an import answers, as the reference files hold it.
namespace bw::test {

[[nodiscard]] const char *skipReasonName(fileimport::SkipReason reason);
[[nodiscard]] const char *problemName(fileimport::FileImportProblem problem);

// {"recipes": [...], "skipped": [{"name", "reason"}]}, each recipe in its JSON form.
[[nodiscard]] Json fileRecipesJson(const fileimport::FileRecipes &read);
// {"failure": {"problem", "app", "message"}}.
[[nodiscard]] Json failureJson(const fileimport::FileImportException &failure);

} // namespace bw::test
