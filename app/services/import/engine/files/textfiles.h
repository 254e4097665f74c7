#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

#include <limits>
#include <optional>

// Recipes out of the text of one file, the reader chosen by the name's last extension and, for plain
// text, by what the text looks like: recipe JSON, HTML pages and exports, MealMaster and MasterCook
// text, markdown with or without front matter, and free text. Nothing here throws for any input.
namespace bw::importfiles {

// The recipes of a file's text: all those of its format (a MealMaster or MasterCook collection read no
// further than maxRecipes), or the one recipe of a markdown or free text when it has an ingredient or
// a step line; possibly none.
[[nodiscard]] QList<ImportedRecipe> parseFromFileBulk(
    const QString &content, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
// One recipe from a file's text; "Imported Recipe" with empty lists when nothing could be read.
[[nodiscard]] ImportedRecipe parseFromFile(const QString &content, const QString &fileName);
// One recipe from a free text: recipe JSON, a front-matter note, else the structured text parser's.
[[nodiscard]] ImportedRecipe parseFromText(const QString &text);

// A markdown text without front matter, the file title naming a recipe whose text names none; the
// picture is the first that shows a web address.
[[nodiscard]] ImportedRecipe parseMarkdown(const QString &text, const std::optional<QString> &fileTitle);
// A front-matter note read as recipetext::parseObsidianMarkdown() reads it, its picture kept only as
// an absolute web address.
[[nodiscard]] ImportedRecipe parseFrontMatterNote(const QString &text, const std::optional<QString> &fileTitle = std::nullopt);

// A recipe title from a file name or path: "chocolate-chip_cookies.txt" gives "Chocolate Chip
// Cookies", "My Pie.txt" gives "My Pie"; names that say nothing of the recipe ("IMG_1234.txt",
// "untitled 2.md", "recipe (3).txt") give none.
[[nodiscard]] std::optional<QString> fileTitle(const QString &fileName);
// The recipe, titled after the file when the text parser found no title.
[[nodiscard]] ImportedRecipe namedByFile(const ImportedRecipe &recipe, const QString &fileName);

// The lower-cased part of the name after its last "."; a name without "." is its own extension.
[[nodiscard]] QString fileExtension(const QString &fileName);

} // namespace bw::importfiles
