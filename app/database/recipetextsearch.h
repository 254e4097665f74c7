#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

class Executor;

// The search index of the recipes' titles and descriptions: an FTS5 table of their trigrams, one entry
// per recipe row under the row's rowid, written by triggers on the recipes table as the row changes.
// Like the ingredient search index it serves speed only: a list searching a text still tests every
// candidate's own title and description, so it finds what the plain test over the recipes finds,
// however the index folds its letters; the index only narrows the rows down to those candidates.

inline constexpr QStringView recipeTextSearchTable = u"recipe_text_search";

// Whether the table (as the update hook names it, in UTF-8) is the index or one of SQLite's shadow
// tables of it: its writes follow the recipes' and are no change of their own.
[[nodiscard]] bool isRecipeTextSearchTable(const char *table);

// Creates the index, its triggers and its entries when any of them is missing (a file made before the
// index, or by a release without it); when all are there it costs one look-up. Run inside the open's
// transaction. Without SQLite's FTS5 module it creates nothing, and lists test every recipe.
void ensureRecipeTextSearch(Executor &executor);

// Drops the index and its triggers, so that deleting every recipe does not update the index row by row;
// ensureRecipeTextSearch makes it again from the rows that are left. Returns whether the file had it.
bool dropRecipeTextSearch(Executor &executor);

// The condition on a recipe ("recipes") that it is among the index's candidates for a title or
// description containing a text, with the text's phrase (recipeTextSearchPhrase) as its parameter.
inline constexpr QStringView recipeTextCandidates = u"recipes.rowid IN (SELECT rowid FROM recipe_text_search WHERE recipe_text_search MATCH ?)";

// The index's query for the recipes whose title or description contains the text; nothing when the
// index cannot tell (the file has no index, or the text no trigram) or would cost more than testing
// each recipe (a text that thousands of recipes have).
[[nodiscard]] std::optional<QString> recipeTextSearchPhrase(Executor &executor, const QString &text);

} // namespace bw
