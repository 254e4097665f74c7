#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QString>

// The recipe objects of Tandoor, Crouton and Samsung Food, whose ingredients and steps are nested
// structures (steps carrying their own ingredients, ordered sections, typed quantities) rather than
// lines of text. Each reader always gives a recipe, with the program's own default title.
namespace bw::webimport {

[[nodiscard]] ImportedRecipe parseTandoorRecipe(const Json &object);
[[nodiscard]] ImportedRecipe parseCroutonRecipe(const Json &object);
[[nodiscard]] ImportedRecipe parseSamsungFoodRecipe(const Json &object);

// Samsung Food's text form of a value: a text as it is (not trimmed), a number as its digits or its
// shortest real form ("4.0" stays "4.0"), true and false as words, a list or an object as compact
// JSON; nothing for null.
[[nodiscard]] std::optional<QString> samsungFoodText(const Json &value);

} // namespace bw::webimport
