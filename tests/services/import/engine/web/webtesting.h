#pragma once

#include "app/models/importedrecipe.h"
#include "app/models/importedrecipejson.h"
#include "app/utils/json.h"

#include <optional>

// Helpers the page reader tests share.
namespace bw::webimport::testhelpers {

// A JSON value written in the test as text.
inline Json json(const char *text)
{
    return Json::parse(text);
}

// The JSON form of what a reader found, null for nothing; a failing comparison shows the whole record.
inline Json recipeJson(const std::optional<ImportedRecipe> &recipe)
{
    return recipe ? importedRecipeToJson(*recipe) : Json();
}

} // namespace bw::webimport::testhelpers
