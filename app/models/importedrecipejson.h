#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

namespace bw {

// The imported recipe as a JSON object, for inspection: the readers' reference files and the tools
// that run them over saved pages and texts compare and store this form. Members follow the record's
// order; an absent field is left out, so a small recipe reads small. Nothing here reads it back.
[[nodiscard]] Json importedRecipeToJson(const ImportedRecipe &recipe);

} // namespace bw
