#pragma once

#include "app/database/connection.h"
#include "app/database/tables/recipes.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace bw {

class Executor;
class WholeLibraryRead;

// The library search over the whole library: every recipe not in the trash, in every cookbook, matched
// in memory against one folded search text. Nothing here touches the UI thread; the reads run in
// database jobs and the rest on the thread pool.

// What joins a recipe's ingredient names into one text: a character no name or typed query holds, so a
// query never matches across two names.
inline constexpr QChar searchNameSeparator = u'\0';

// One live recipe as the search reads it: its rowid, the columns the result rows show, as stored (times
// in whole seconds), and the names of its ingredient rows in position order (rows of one position in
// rowid order, section headings included) joined by searchNameSeparator.
struct SearchRecipeRow
{
    qint64 rowId = 0;
    QString id;
    QString cookbookId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> sourceUrl;
    std::optional<QString> imagePath;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    std::optional<qint64> rating;
    bool isFavorite = false;
    bool isPinned = false;
    std::optional<qint64> lastViewedAt;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
    QString ingredientNames;
};

// What a read found: the whole library, or the recipes that changed since the read before.
struct SearchRows
{
    // The rows are the whole library; otherwise they are the changed recipes that are live.
    bool whole = true;
    QList<SearchRecipeRow> recipes;
    // Of a read of changes: the rowids of changed recipes that are no longer live (deleted, or in the
    // trash).
    QList<qint64> goneRowIds;
};

// The two read-only statements that read the whole library; they take no outside text, so they bind
// nothing. Missing texts read as "" for id, cookbook and title, the flags hold exactly for a stored 1,
// and a time that is no whole number counts as none.
[[nodiscard]] SearchRows readSearchRows(Executor &executor);

// The reads of one kept search index, on the database worker alone: the first reads the whole library,
// every later one only the recipes whose rows the connection's update hook saw change since, as they
// are now (a recipe whose ingredient rows changed counts as changed). The whole library is read again
// whenever the connection cannot tell (another connection, more changed rows than it keeps, a table
// emptied at once) and after a read that failed. One change goes unseen: an ingredient row that INSERT
// OR REPLACE deletes, which the update hook never reports, leaves its recipe's names as last read until
// that recipe changes again if the new row belongs to another recipe (the program writes ingredient
// rows no such way).
class SearchRowFeed
{
public:
    // The rows of a piece of a whole library's read. At 100,000 recipes a screen's page sent while the
    // library is read waits about 10 ms for the piece under way, where it waited for the whole read,
    // 0.7 to 1.5 s, in one job; the pieces' round trips make the read about a tenth longer.
    static constexpr qint64 pieceRows = 5'000;

    SearchRowFeed();
    ~SearchRowFeed();
    SearchRowFeed(const SearchRowFeed &) = delete;
    SearchRowFeed &operator=(const SearchRowFeed &) = delete;

    [[nodiscard]] SearchRows read(Executor &executor);
    // The same read in parts: a read of changes at once, a whole library a piece of at most pieceRows
    // rows at a time, in as many calls, which may be jobs of their own. Nothing until the last piece,
    // which gives the rows; the changes made between the pieces are the next read's.
    [[nodiscard]] std::optional<SearchRows> readPart(Executor &executor, qint64 pieceRows);

private:
    // A stretch of consecutive ingredient rowids that belong to one live recipe, as last read: the
    // recipe a deleted ingredient row belonged to, which the row itself no longer tells.
    struct IngredientRun
    {
        qint64 first = 0;
        qint64 last = 0;
        qint64 recipeRowId = 0;
    };
    struct IngredientRow
    {
        qint64 rowId = 0;
        qint64 recipeRowId = 0;
    };

    std::optional<SearchRows> readWholePiece(Executor &executor, qint64 pieceRows);
    SearchRows readChanged(Executor &executor, const QList<qint64> &recipes, const QList<qint64> &ingredients);
    void noteRuns(std::vector<IngredientRow> rows);
    [[nodiscard]] std::optional<qint64> recipeOfIngredient(qint64 rowId) const;

    bool m_current = false;
    RowChangeMark m_mark;
    // A whole read under way, and the mark taken before its first piece.
    std::unique_ptr<WholeLibraryRead> m_whole;
    RowChangeMark m_wholeMark;
    // By first rowid; no two overlap.
    std::vector<IngredientRun> m_runs;
};

// The search text of a query: trimmed, then folded. The query is one text, never split into words.
[[nodiscard]] QString searchText(const QString &query);

// A result record from a read row: missing created and updated times are now. The notes, the server
// photo path and the nutrition are left absent; no result view reads them. Equal stored times are
// turned into local time once.
[[nodiscard]] Recipe searchRowToRecipe(const SearchRecipeRow &row, const QDateTime &now);

} // namespace bw

// The read's list of rows grows by moving their bytes rather than each row.
Q_DECLARE_TYPEINFO(bw::SearchRecipeRow, Q_RELOCATABLE_TYPE);
