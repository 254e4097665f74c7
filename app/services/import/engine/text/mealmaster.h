#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

// MealMaster, the old plain-text exchange format: any number of recipes between header and end lines,
// each with "Title:", "Categories:" and "Yield:" lines, an ingredient block in fixed columns (often two
// ingredients side by side, with section lines among them) and free direction text.
namespace bw::recipetext {

// Whether a MealMaster header line, or a "Title:" line followed by a "Categories:" line, is in the text.
[[nodiscard]] bool looksLikeMealMaster(const QString &text);

// Every recipe of the text that has a title and an ingredient or a direction line, in text order, the
// reading ending once it has maxRecipes. Section lines become ingredient lines "— Name —". No course
// or category is guessed.
[[nodiscard]] QList<ImportedRecipe> parseMealMaster(const QString &text, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());

// Direction lines joined into steps: a line that continues a sentence (the step does not end in ".",
// "!" or "?" and the line starts with a lower-case letter) is appended to the step before.
[[nodiscard]] QStringList mergeMealMasterInstructions(const QStringList &lines);

} // namespace bw::recipetext
