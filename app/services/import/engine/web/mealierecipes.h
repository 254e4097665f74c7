#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QString>

#include <vector>

// Mealie's recipe JSON: single recipe objects (snake-case or camel-case keys) and the database backup,
// whose tables hold a recipe's ingredients, steps, notes, tags and categories in rows of their own.
// A backup is flattened into one recipe object per recipe, so that one reader reads both shapes.
namespace bw::webimport {

// One Mealie recipe object; always a recipe, "Mealie Recipe" when it has no name.
[[nodiscard]] ImportedRecipe parseMealieRecipe(const Json &object);

// One ingredient entry as Mealie shows it: its "display" text, else quantity, unit, food and
// "(note)"; empty when the entry says nothing.
[[nodiscard]] QString mealieIngredient(const Json &entry);

// Whether the object is a Mealie database backup: a "recipes" table and an ingredient or an
// instruction table, all lists.
[[nodiscard]] bool isMealieBackup(const Json &object);

// One recipe object per object row of the backup's "recipes" table that has an id, in table order,
// with its ingredient rows (units and foods by name), instructions, notes, tags and categories put
// under the keys that a recipe object uses. The child tables are grouped in one pass each.
[[nodiscard]] std::vector<Json> mealieBackupRecipes(const Json &backup);

} // namespace bw::webimport
