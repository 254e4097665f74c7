#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

// A pasted text that may hold JSON of another program, a front-matter note, one recipe or several
// one after another (a meal-prep post, a chat answer, a copied collection): the places where one
// recipe ends and the next begins are found by the lines' kinds, and each piece is read on its own.
namespace bw::importfiles {

// The recipes of a paste, in text order; at least one, which may be without lines.
[[nodiscard]] QList<ImportedRecipe> parseTextMulti(const QString &text);

// The text split into its recipes and each read by the structured text parser; the whole text as one
// recipe when it holds fewer than two.
[[nodiscard]] QList<ImportedRecipe> parseMulti(const QString &text);

// The text inside a code fence that encloses all of it (its opening line may name a language);
// any other text as it is.
[[nodiscard]] QString withoutCodeFence(const QString &text);

// A line trimmed, without leading "#" heading marks, list markers and inline markdown.
[[nodiscard]] QString withoutMarkup(const QString &line);

// Whether a line can be a recipe's title: short, with a letter, not a sentence, an amount or a fact.
[[nodiscard]] bool titleShaped(const QString &line, bool proseBelow);

} // namespace bw::importfiles
