#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The way into recipe JSON of any origin: a picked ".json" or ".crumb" file, a pasted text, a web
// answer. The text is decoded, repaired when damaged; the recipes are found wherever they lie (a list,
// a wrapper object, a Mealie backup, one recipe, schema.org objects nested anywhere); and each recipe
// object is read by the reader of the program whose keys it holds, the generic recipe map filling in.
// Pure functions: no state besides compiled patterns, nothing thrown for any input.
namespace bw::webimport {

// Whether the trimmed text starts with "{" and ends with "}", or starts with "[" and ends with "]".
[[nodiscard]] bool looksLikeJson(const QString &text);

// The decoded value, or, when the text is no JSON, that of cleanJsonText(); nothing when that is no
// JSON either. Nesting deeper than maxJsonNesting is no JSON.
[[nodiscard]] std::optional<Json> decodeJson(const QString &text);

// The text with its single quotes made double when it has no double quote, then repairJson().
[[nodiscard]] QString cleanJsonText(const QString &text);

// Every recipe with an ingredient or a step line in the text, pictures kept only as absolute web
// addresses; none when the text does not decode.
[[nodiscard]] QList<ImportedRecipe> tryAppJsonBulk(const QString &text);

// The first recipe of tryAppJsonBulk(), or nothing.
[[nodiscard]] std::optional<ImportedRecipe> tryAppJson(const QString &text);

// Nothing when the text does not decode; otherwise one recipe, always: the first with content, else
// the generic map of the decoded object ("Imported Recipe" with empty lists for anything but an object).
[[nodiscard]] std::optional<ImportedRecipe> tryParseJson(const QString &text);

// The recipes with content in a decoded value: those of a list, of a Mealie backup, of a wrapper's
// "recipes", "items", "data" or "groups", of the object itself or its "recipe", else of the schema.org
// Recipe objects nested in it. Picture addresses are left as the readers found them.
[[nodiscard]] QList<ImportedRecipe> jsonRecipes(const Json &decoded);

// One recipe object read by the readers whose format tests it passes, in a fixed order, the generic
// map last: the first reader that finds lines gives the recipe, later ones only fill a list it lacks.
// Nothing when no reader finds a line.
[[nodiscard]] std::optional<ImportedRecipe> tryAppJsonSingle(const Json &object);

// The recipe with its picture kept only when it is an absolute web address ("//host/…" gains
// "https:"): a relative name, a local path or a "file:" address is never handed to the saver.
[[nodiscard]] ImportedRecipe withWebPicture(const ImportedRecipe &recipe);

// The format tests: the keys by which a recipe object shows the program that wrote it.
[[nodiscard]] bool isCroutonRecipe(const Json &object);
[[nodiscard]] bool isTandoorRecipe(const Json &object);
[[nodiscard]] bool isMealieRecipe(const Json &object);
[[nodiscard]] bool isSamsungFoodRecipe(const Json &object);
[[nodiscard]] bool isMelaRecipe(const Json &object);

} // namespace bw::webimport
