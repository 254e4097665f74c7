#pragma once

#include "app/models/importedrecipe.h"

#include <QString>
#include <QStringList>

#include <optional>

// Second judgements on a recipe the structured parser has read: whether its title is plainly no
// title (a default, a nutrition line, a heading, an amount), the most title-like line of its own
// text instead, and how completely the text was understood.
namespace bw::recipetext {

// Whether the title is missing, one of the parsers' default titles, or plainly not a title.
[[nodiscard]] bool titleNeedsRecovery(const QString &title);

// The most title-like line of a recipe's text, or nothing. The steps are the recipe's step lines,
// none of which is its title.
[[nodiscard]] std::optional<QString> recoverTitleFromSegment(const QString &text, const QStringList &steps);

// How completely the text was understood as the recipe, from 0 to 1: headings, a real title, amounts
// in the ingredient lines, the share of the text the lines cover, and the size of the lists.
[[nodiscard]] double scoreParseConfidence(const ImportedRecipe &recipe, const QString &text);

} // namespace bw::recipetext
