#pragma once

#include "app/database/sqlvalue.h"

#include <QString>
#include <QStringView>

namespace bw {

class Executor;

// The search index of ingredient names: an FTS5 table of the names' trigrams, one entry per
// ingredient row under the row's rowid, kept in step with the ingredients table by triggers. Like the
// secondary indexes it lies outside the typed tables and serves speed only: every search result is
// the one the plain LIKE match over the ingredient rows gives, which the index only narrows down.

// The index's table; SQLite's shadow tables of it are named after it with an underscore.
inline constexpr QStringView ingredientSearchTable = u"ingredient_search";

// Whether the table (as the update hook names it, in UTF-8) belongs to the search index rather than
// to the library: its writes are a consequence of the ingredients' and no change of their own.
[[nodiscard]] bool isIngredientSearchTable(const char *table);

// Creates the index, its triggers and its entries when any of them is missing, as at the first open of
// a file made before the index or by a release without it; when all are there it costs one look-up.
// Run inside the open's transaction. Without SQLite's FTS5 module it creates nothing, and searches use
// the plain match.
void ensureIngredientSearch(Executor &executor);

// Drops the index and its triggers, so that deleting every ingredient row does not update the index
// row by row; ensureIngredientSearch builds it again from the rows that are left. Returns whether the
// file had the index (a file of a newer release may not).
bool dropIngredientSearch(Executor &executor);

// The text as a part of a LIKE pattern for "LIKE ? ESCAPE '\'", matching only itself: a "%" or "_" in
// it (from an import, the sync or the user) is no wildcard.
[[nodiscard]] QString likeEscaped(const QString &text);
// The LIKE pattern of a text contained anywhere, the text matching only itself.
[[nodiscard]] QString likeContainsPattern(const QString &text);

// A condition on the recipes table (its rows in scope as "recipes") with its parameters.
struct SqlCondition
{
    QString sql;
    SqlValues parameters;
};

// "The recipe has an ingredient row whose name contains text": exactly the rows that
// "ingredients.name LIKE likeContainsPattern(text) ESCAPE '\'" finds (ASCII letters in either case,
// every other character only as itself), in the cheaper of two shapes. A text of three or more
// characters that few ingredient rows contain is looked up in the index; a shorter one, or one that
// many rows contain, is tested recipe by recipe, which for a list read a page at a time in title order
// stops after a page's worth of recipes.
[[nodiscard]] SqlCondition recipeHasIngredientContaining(Executor &executor, const QString &text);

} // namespace bw
