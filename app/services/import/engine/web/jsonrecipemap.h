#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

// The value readers that the JSON recipe readers share, and the generic recipe map: one JSON object
// written with any of the common key names (schema.org, this program's own export and backup files,
// programs without a reader of their own) read into an imported recipe. Nothing here throws: a value
// of an unexpected kind counts as absent.
namespace bw::webimport {

// The value of the first key that is not null; a null value when every key is.
[[nodiscard]] const Json &firstOf(const Json &object, std::initializer_list<std::string_view> keys);

// Minutes from the first of keys that gives a time: a number of minutes, an ISO 8601 duration, a
// clock time, a rough figure or a time in words.
[[nodiscard]] std::optional<int> jsonTime(const Json &object, std::initializer_list<std::string_view> keys);

// Completes prep and cook from a total: a missing cook time becomes the total (without prep) or the
// total minus a smaller prep; a missing prep becomes the total minus a smaller cook time. Known times
// never change.
void applyTotalTime(std::optional<int> &prep, std::optional<int> &cook, std::optional<int> total);

// The trimmed, non-blank lines of a text or of the texts of a list.
[[nodiscard]] QStringList jsonLines(const Json &value);
// Names from a list of texts or objects with a "name", or from the lines of a text; each once.
[[nodiscard]] QStringList jsonNames(const Json &value);
// The value of the first key that holds a non-blank text, a non-empty list or a non-empty object; a
// null value when none does.
[[nodiscard]] const Json &jsonContent(const Json &object, std::initializer_list<std::string_view> keys);
// A servings text from a number, a text, a list or a value-and-unit object.
[[nodiscard]] std::optional<QString> jsonServings(const Json &value);
// A rating from 1 to 5, rounded half away from zero.
[[nodiscard]] std::optional<int> jsonRating(const Json &value);
// An aggregate rating that is one person's own whole-star rating; a rating of many votes is no one's.
[[nodiscard]] std::optional<int> ownRating(const Json &value);
// Notes from a text, or from a list of texts and title-and-text objects, one per line.
[[nodiscard]] std::optional<QString> jsonNotes(const Json &value);
// The "Author Notes" among schema.org comments, or a comment text.
[[nodiscard]] std::optional<QString> ownComment(const Json &value);
// "label: text", or "label:\ntext" for a text of several lines.
[[nodiscard]] std::optional<QString> labelledNote(const QString &label, const std::optional<QString> &text);
// The present parts joined by a blank line.
[[nodiscard]] std::optional<QString> joinNotes(const QList<std::optional<QString>> &parts);

// The first candidate that names a built-in course, as its id.
[[nodiscard]] std::optional<QString> courseAmong(const QList<std::optional<QString>> &candidates);
// The first non-blank text of a list, or of the "data" of its objects.
[[nodiscard]] std::optional<QString> firstImageData(const Json &value);
// The items of a list, those with a number under key first in ascending order of it (ties keep their
// order), then the rest in their order. The items point into value.
[[nodiscard]] std::vector<const Json *> rowsInOrder(const Json &value, std::string_view key);

// The built-in category id that a category text names: the id itself, or the category's id or
// English name written with other letter case, blanks, "-" or "/", or a plural of them ("Soups",
// "burrito taco"). Any other text names none.
[[nodiscard]] std::optional<QString> builtInCategoryId(const QString &text);

// One recipe object read with every common key name. Always gives a recipe: "Imported Recipe"
// without a title, empty lists without ingredients or steps; the caller decides whether to keep it.
[[nodiscard]] ImportedRecipe buildRecipeFromJsonMap(const Json &object);

} // namespace bw::webimport
