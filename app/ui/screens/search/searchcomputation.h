#pragma once

#include "app/database/tables/recipes.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace bw {

class Executor;

// The library search over the whole library: every recipe not in the trash, in every cookbook, matched
// in memory against one folded search text. Nothing here touches the UI thread; the reads run in one
// database job and the rest on the thread pool.

// What joins a recipe's ingredient names into one text: a character no name or typed query holds, so a
// query never matches across two names.
inline constexpr QChar searchNameSeparator = u'\0';

// One live recipe as the search reads it: the columns the result rows show, as stored (times in whole
// seconds), and the names of its ingredient rows in position order (section headings included) joined
// by searchNameSeparator.
struct SearchRecipeRow
{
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

// A row's stored times in local time; a missing time stays missing.
struct SearchLocalTimes
{
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> lastViewedAt;
};

struct SearchRows
{
    QList<SearchRecipeRow> recipes;
    // The times of the recipes at the same places, in local time. readSearchRows() has them made on
    // the thread pool while it reads the ingredient rows: the C library looks at the system's time zone
    // anew for each time it turns, under a lock of its own, which made turning the times of the
    // results after the search a tenth of its time. Without them (rows made otherwise), the index turns
    // the times itself.
    QFuture<std::vector<SearchLocalTimes>> localTimes;
};

// The two read-only statements of a search; they take no outside text, so they bind nothing. Missing
// texts read as "" for id, cookbook and title, the flags hold exactly for a stored 1, and a time that is
// no whole number counts as none.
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

// What the order of results compares, taken once per result so that sorting makes no texts.
struct SearchOrderKey
{
    int score = 0;
    bool favorite = false;
    bool inSelectedCookbook = false;
    // Milliseconds since the epoch.
    std::optional<qint64> lastViewedAt;
    QString lowerTitle;
    QString id;
};

[[nodiscard]] SearchOrderKey searchOrderKey(const ScoredRecipe &scored, const QString &selectedCookbookId);

// The order of results, a strict weak order: higher score, favourite, the selected cookbook, then the
// more recently viewed (equal times are equal), a viewed one before an unviewed one, and unviewed
// ones by lower-cased title, then id, in code-unit order.
[[nodiscard]] bool searchOrderBefore(const SearchOrderKey &a, const SearchOrderKey &b);
[[nodiscard]] bool searchOrderBefore(const ScoredRecipe &a, const ScoredRecipe &b, const QString &selectedCookbookId);

// A result record from a read row: missing created and updated times are now. The notes, the server
// photo path and the nutrition are left absent; no result view reads them. Equal stored times are
// turned into local time once.
[[nodiscard]] Recipe searchRowToRecipe(const SearchRecipeRow &row, const QDateTime &now);

// The read rows with every text folded once, so that a search while the library stays the same only
// compares. Its entries never change once made, so searches on several threads may share one.
class SearchIndex
{
public:
    // The folded texts of the row at the same place.
    struct Entry
    {
        QString foldedTitle;
        QString foldedDescription;
        QString foldedNames;
        QString lowerTitle;
        // With the folded names what copies share.
        QString foldedTrimmedTitle;
    };

    // The time stands in for a missing created or updated time.
    SearchIndex(SearchRows rows, const QDateTime &now);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // The rows as read. Their result records are made only when they are results: see recipes().
    [[nodiscard]] const QList<SearchRecipeRow> &rows() const
    {
        return m_rows;
    }
    [[nodiscard]] const std::vector<Entry> &entries() const
    {
        return m_entries;
    }

    // The result records of the rows at those places, in that order. Only the rows and their times
    // are kept, not the records, which would be a second copy of every listed result.
    [[nodiscard]] QList<Recipe> recipes(const std::vector<std::size_t> &places) const;

private:
    [[nodiscard]] static Entry foldedEntry(const SearchRecipeRow &row);

    QDateTime m_now;
    QList<SearchRecipeRow> m_rows;
    std::vector<Entry> m_entries;
    std::vector<SearchLocalTimes> m_localTimes;
};

// Score, order and duplicate removal over the index. A blank query gives no results. Results whose
// title and ingredient names fold alike show once, as the best placed.
[[nodiscard]] QList<Recipe> searchResults(const SearchIndex &index, const QString &query, const QString &selectedCookbookId);

// The whole computation after the reads: fold, then search.
[[nodiscard]] QList<Recipe> computeSearchResults(SearchRows rows, const QString &query, const QString &selectedCookbookId, const QDateTime &now);

} // namespace bw

// The read's list of rows grows by moving their bytes rather than each row.
Q_DECLARE_TYPEINFO(bw::SearchRecipeRow, Q_RELOCATABLE_TYPE);
