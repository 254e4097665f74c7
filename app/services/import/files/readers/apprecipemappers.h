#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/jsonfwd.h"

#include <functional>

// The field mappers of the JSON recipe objects that Paprika and Mela write. They belong to the web
// import, which reads the same objects from other roads; the file readers only unpack them and hand
// each object over, so both roads read a recipe the same way. A mapper may throw on a malformed object.
namespace bw::fileimport {

using RecipeObjectMapper = std::function<ImportedRecipe(const Json &object)>;

} // namespace bw::fileimport
