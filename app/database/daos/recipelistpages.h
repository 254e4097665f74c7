#pragma once

#include "app/database/sqlvalue.h"
#include "app/database/tables/recipes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class Executor;

// The orders a library screen lists recipes in. Titles compare with the ASCII letters folded, as
// SQLite's NOCASE does; equal keys go by title and then by id, so every order is total and a page can
// start after any recipe.
enum class RecipeListOrder {
    TitleAscending,
    TitleDescending,
    NewestFirst,
    OldestFirst,
    // An unrated recipe counts as rated 0.
    BestRatedFirst,
    // Preparation and cooking time added, an absent time counting as none.
    QuickestFirst,
    FavoritesFirst,
    // The most recently changed first.
    RecentlyUpdatedFirst,
};

// The texts that name a course or a category: those of folded whatever the case of their ASCII letters
// (held in lower case), those of exact only as they are.
struct TaxonomyNames
{
    QStringList folded;
    QStringList exact;

    friend bool operator==(const TaxonomyNames &, const TaxonomyNames &) = default;
};

// The recipes whose course names none of courses (no course and "" name none), and, with categories,
// none of whose comma-separated category ids does either (empty ids skipped, none trimmed).
struct UnrecognisedTaxonomy
{
    TaxonomyNames courses;
    std::optional<TaxonomyNames> categories;

    friend bool operator==(const UnrecognisedTaxonomy &, const UnrecognisedTaxonomy &) = default;
};

// Which live recipes a library screen lists (of one cookbook, of the others or of all), and in which order.
struct RecipePageQuery
{
    // Empty for the recipes of every cookbook.
    QString cookbookId;
    // With a cookbook, the recipes of every other cookbook instead.
    bool otherCookbooks = false;
    // The course id, ignoring the case of ASCII letters.
    std::optional<QString> courseId;
    // One id of the recipe's comma-separated category list, ignoring the case of ASCII letters.
    std::optional<QString> categoryId;
    // Contained in the title or the description, ignoring case (every letter's, not only ASCII's).
    QString text;
    // Each contained in the title, ignoring case (every letter's).
    QStringList titleWords;
    // The recipe carries every one of them.
    QStringList tagIds;
    bool favoritesOnly = false;
    std::optional<UnrecognisedTaxonomy> unrecognised;
    // Left out whatever the database says: recipes a screen took away before its write has been done.
    QStringList excludedIds;
    RecipeListOrder order = RecipeListOrder::TitleAscending;

    friend bool operator==(const RecipePageQuery &, const RecipePageQuery &) = default;
};

// A listed recipe and its place in the order: the values of the order's key, which a page that goes on
// after it (or before it) starts from.
struct ListedRecipe
{
    Recipe recipe;
    SqlValues key;

    friend bool operator==(const ListedRecipe &, const ListedRecipe &) = default;
};

// The reads of a library screen's list, a page at a time however long the list: a page after or
// before a recipe's key (through an index for the title and date orders), a page at a place, the
// number of recipes before a key or in the whole list, and the ids of a stretch of it.
class RecipeListPages
{
public:
    enum class Direction { Forward, Backward };

    explicit RecipeListPages(Executor &executor);

    [[nodiscard]] qint64 count(const RecipePageQuery &query);
    // At most limit recipes from the start (Forward) or the end (Backward) of the list, or after
    // (Forward) or before (Backward) the key, in the list's order either way; with inclusive, the
    // recipe of the key itself too.
    [[nodiscard]] QList<ListedRecipe> page(
        const RecipePageQuery &query, const std::optional<SqlValues> &key, Direction direction, int limit, bool inclusive = false);
    // At most limit recipes from the place offset of a list of count recipes, read from its nearer end.
    [[nodiscard]] QList<ListedRecipe> pageAt(const RecipePageQuery &query, qint64 offset, int limit, qint64 count);
    // How many listed recipes come before the key.
    [[nodiscard]] qint64 countBefore(const RecipePageQuery &query, const SqlValues &key);
    // The key of the recipe, nothing when the list does not hold it.
    [[nodiscard]] std::optional<SqlValues> keyOf(const RecipePageQuery &query, const QString &recipeId);
    // The ids from the place offset on, at most limit of them (all with a negative limit), in order.
    [[nodiscard]] QStringList ids(const RecipePageQuery &query, qint64 offset, qint64 limit);

private:
    struct Filter
    {
        QString where;
        SqlValues parameters;
    };
    [[nodiscard]] Filter filterOf(const RecipePageQuery &query) const;
    [[nodiscard]] QList<ListedRecipe> read(const RecipePageQuery &query, const QString &condition, SqlValues parameters, bool backward, QString limits);

    Executor &m_executor;
};

} // namespace bw
