#pragma once

#include "app/database/sqlvalue.h"

#include <QString>
#include <QStringView>

namespace bw {

class Executor;

// The search index of ingredient names: an FTS5 table of the names' trigrams, one entry per
// ingredient row under the row's rowid, kept in step with the ingredients table by triggers that note
// the changed rows, and brought up to date with them after each job that changed them. Like the secondary indexes it
// lies outside the typed tables and serves speed only: every search result is the one the plain LIKE
// match over the ingredient rows gives, which the index only narrows down.

// The index's table; SQLite's shadow tables of it and the table of rows to catch up on are named
// after it with an underscore.
inline constexpr QStringView ingredientSearchTable = u"ingredient_search";

// The table whose rows the index is of.
inline constexpr QStringView ingredientSearchSource = u"ingredients";

// Whether the table (as the update hook names it, in UTF-8) belongs to the search index rather than
// to the library: its writes are a consequence of the ingredients' and no change of their own.
[[nodiscard]] bool isIngredientSearchTable(const char *table);

// Creates the index, its triggers and its entries when any of them is missing, as at the first open of
// a file made before the index or by a release without it; when all are there it costs one look-up.
// Run inside the open's transaction. Without SQLite's FTS5 module it creates nothing, and searches use
// the plain match.
void ensureIngredientSearch(Executor &executor);

// Brings the index up to date with the ingredient rows its triggers noted as changed, in one
// transaction (or the caller's). The worker runs it after each job that changed ingredient rows, so a
// search after an import finds the index current; a search catches up first all the same. False when
// the index is not up to date: rows are noted in a library open only to read, which cannot take them.
bool catchUpIngredientSearch(Executor &executor);

// Drops the index and its triggers, so that deleting every ingredient row does not update the index
// row by row; ensureIngredientSearch builds it again from the rows that are left. Returns whether the
// file had the index (a file of a newer release may not).
bool dropIngredientSearch(Executor &executor);

// Whether this SQLite has the FTS5 module the trigram indexes need.
[[nodiscard]] bool hasFullTextModule(Executor &executor);

// The text as a part of a LIKE pattern for "LIKE ? ESCAPE '\'", matching only itself: a "%" or "_" in
// it (from an import, the sync or the user) is no wildcard.
[[nodiscard]] QString likeEscaped(const QString &text);
// The LIKE pattern of a text contained anywhere, the text matching only itself.
[[nodiscard]] QString likeContainsPattern(const QString &text);

// The trigram tokenizer makes nothing of a text of fewer than three characters, and FTS5 reads a query
// only up to a NUL.
[[nodiscard]] bool trigramIndexCanFind(const QString &text);
// The FTS5 query of the text as one string: the trigrams of the text in a row, so the rows that
// contain it, folded.
[[nodiscard]] QString trigramPhrase(const QString &text);

// How a list finds the recipes with an ingredient row whose name contains a text: exactly the rows
// that "ingredients.name LIKE likeContainsPattern(text) ESCAPE '\'" finds (ASCII letters in either
// case, every other character only as itself), in the cheaper of two shapes. Either part is empty.
struct IngredientMatch
{
    // What the list reads instead of the recipes table (its rows still in scope as "recipes"), when
    // the index narrows the search down to a few candidates: those recipes alone, so the list costs
    // what the candidates cost, however long the library.
    QString source;
    SqlValues sourceParameters;
    // The condition on each recipe otherwise, which a list read a page at a time in title order tests
    // only until it has a page.
    QString condition;
    SqlValues conditionParameters;
};

// A text of three or more characters that fewer than 1,000 index entries contain is looked up in the
// index; a shorter one (no trigram) or a common one (a page is found among the first few thousand
// recipes) is tested recipe by recipe.
// Catching up on the changed rows first, it writes to the index's own tables, which is no change of the
// library.
[[nodiscard]] IngredientMatch matchIngredientContaining(Executor &executor, const QString &text);

} // namespace bw
