#pragma once

#include "app/database/resultrow.h"
#include "app/database/tables/recipes.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace bw {

class Executor;

// The library search over the whole library: every recipe not in the trash, in every cookbook, matched
// in memory against one folded search text. Nothing here touches the UI thread; the reads run in one
// database job and the rest on the thread pool.

// What one search reads: every recipe not in the trash as raw rows, and the recipe id and name of
// each of their ingredient rows by recipe and position (section headings included).
struct SearchRows
{
    QList<ResultRow> recipes;
    QList<ResultRow> ingredients;
};

// The two read-only statements of a search; they take no outside text, so they bind nothing.
[[nodiscard]] SearchRows readSearchRows(Executor &executor);

// The search text of a query: trimmed, then folded. The query is one text, never split into words.
[[nodiscard]] QString searchText(const QString &query);

// The score of a recipe by the first rule that holds (100 equal title, 80 title start, 60 title
// contains, 30 description contains, 10 an ingredient name contains), 0 for none. All texts folded.
[[nodiscard]] int searchScore(const QString &foldedTitle, const QString &foldedDescription, bool ingredientMatches, const QString &text);

struct ScoredRecipe
{
    Recipe recipe;
    int score = 0;
};

// The order of results, a strict weak order: higher score, favourite, the selected cookbook, then the
// more recently viewed (equal times are equal), a viewed one before an unviewed one, and unviewed
// ones by lower-cased title, then id, in code-unit order.
[[nodiscard]] bool searchOrderBefore(const ScoredRecipe &a, const ScoredRecipe &b, const QString &selectedCookbookId);

// A result record from a raw recipe row: missing texts default to "" for id, cookbook and title, the
// flags hold exactly for a stored 1, empty times are absent, and missing created and updated times
// are now. The server photo path and the nutrition are left absent; no result view reads them.
[[nodiscard]] Recipe searchRowToRecipe(const ResultRow &row, const QDateTime &now);

// The whole computation after the reads: fold, score, order and duplicate removal. A blank query
// gives no results. Results whose title and ingredient names fold alike show once, as the best
// placed.
[[nodiscard]] QList<Recipe> computeSearchResults(const SearchRows &rows, const QString &query, const QString &selectedCookbookId, const QDateTime &now);

} // namespace bw
