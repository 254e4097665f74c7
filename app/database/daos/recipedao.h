#pragma once

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// A copy was asked of a recipe that does not exist or is in the trash.
class RecipeNotFoundError : public std::runtime_error
{
public:
    explicit RecipeNotFoundError(QString recipeId);

    [[nodiscard]] const QString &recipeId() const
    {
        return m_recipeId;
    }

private:
    QString m_recipeId;
};

// How duplicateRecipe names and files the copy.
struct DuplicateRecipeOptions
{
    // The copy's id; "recipe_" and the time in milliseconds when absent.
    std::optional<QString> newId;
    // The cookbook of the copy; the source's own when absent.
    std::optional<QString> targetCookbookId;
};

// One live sub-recipe of an ingredient line, with the scale at which the line uses it.
struct RecipeLinkInfo
{
    Recipe recipe;
    double scale;

    friend bool operator==(const RecipeLinkInfo &, const RecipeLinkInfo &) = default;
};

// The live sub-recipes of the ingredients of one recipe: ingredient id to its links in link order,
// the ingredients in the order of their first link.
class IngredientLinksMap
{
public:
    [[nodiscard]] const QStringList &ingredientIds() const
    {
        return m_ingredientIds;
    }
    // The links of the ingredient; empty when it has none.
    [[nodiscard]] QList<RecipeLinkInfo> value(const QString &ingredientId) const
    {
        return m_links.value(ingredientId);
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_ingredientIds.isEmpty();
    }

    void append(const QString &ingredientId, RecipeLinkInfo link);

    friend bool operator==(const IngredientLinksMap &, const IngredientLinksMap &) = default;

private:
    QStringList m_ingredientIds;
    QHash<QString, QList<RecipeLinkInfo>> m_links;
};

// Which live recipes a library list shows. Every part that is given narrows the list; the texts
// match anywhere in the title or in an ingredient line's name, ignoring the case of ASCII letters as
// SQLite's LIKE does, and an empty text matches everything.
struct RecipeListFilter
{
    std::optional<QString> cookbookId;
    QString titleText;
    QString ingredientText;
    // Matches the recipe's course ignoring case.
    std::optional<QString> courseId;
    std::optional<QString> tagId;

    friend bool operator==(const RecipeListFilter &, const RecipeListFilter &) = default;
};

// The test that a recipe's comma-separated category list holds the id, the ASCII letters folded, with
// the parameters it takes in their order.
struct RecipeCategoryTest
{
    QString condition;
    SqlValues parameters;
};
[[nodiscard]] RecipeCategoryTest recipeCategoryTest(const QString &categoryId);

// Where a page of a library list ends: the list goes on after this title and id.
struct RecipeListCursor
{
    QString title;
    QString id;

    friend bool operator==(const RecipeListCursor &, const RecipeListCursor &) = default;
};

// What the command palette shows of a recipe.
struct RecipeTitle
{
    QString id;
    QString title;

    friend bool operator==(const RecipeTitle &, const RecipeTitle &) = default;
};

// What a small tile of a recipe draws: its title and what its picture and the picture's fallback need.
struct RecipeFace
{
    QString id;
    QString title;
    std::optional<QString> imagePath;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;

    friend bool operator==(const RecipeFace &, const RecipeFace &) = default;
};

// Where a list by update time goes on: after this recipe, in the list's order.
struct RecipeUpdateCursor
{
    QDateTime updatedAt;
    QString id;

    friend bool operator==(const RecipeUpdateCursor &, const RecipeUpdateCursor &) = default;
};

// How many of a cookbook's live recipes carry one course text and one category text, as stored.
struct RecipeTaxonomyCount
{
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    qint64 count = 0;

    friend bool operator==(const RecipeTaxonomyCount &, const RecipeTaxonomyCount &) = default;
};

// One ingredient row's recipe and name, all that the duplicate check of an import reads of it.
struct IngredientName
{
    QString recipeId;
    QString name;

    friend bool operator==(const IngredientName &, const IngredientName &) = default;
};

// One ingredient row as the pantry's recipe library reads it: the recipe, the name, and amount, unit
// and notes where the row has them. Notes of exactly "__header__" mark a section heading.
struct IngredientRow
{
    QString recipeId;
    QString name;
    std::optional<QString> amount;
    std::optional<QString> unit;
    std::optional<QString> notes;

    friend bool operator==(const IngredientRow &, const IngredientRow &) = default;
};

// What a search that tests every recipe reads of each: the id and the fields its tests look at, without
// the texts it does not (title, description, notes, nutrition).
struct RecipeTraits
{
    QString id;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    std::optional<qint64> rating;
    bool isFavorite = false;

    friend bool operator==(const RecipeTraits &, const RecipeTraits &) = default;
};

// Every recipe not in the trash, as a reader keeps them between jobs: the first refresh reads them all,
// in row order; each later one looks up only the rows changed since (Connection::rowsChangedSince) and
// puts them in place, so an edit of one recipe costs the read of one row. It reads them all again when
// the connection cannot tell, or when many rows changed. Used by one job at a time. The long texts
// (description, notes, nutrition, source address, server image path) are left out, as none.
class LiveRecipeRows
{
public:
    void refresh(Executor &executor);
    [[nodiscard]] const QList<Recipe> &recipes() const
    {
        return m_recipes;
    }

private:
    void readAll(Executor &executor);
    void readRows(Executor &executor, QList<qint64> changed);

    KeptTableRows m_kept;
    // In rowid order, each recipe beside its rowid.
    QList<Recipe> m_recipes;
    QList<qint64> m_rowIds;
};

// What LiveIngredientRows::refresh read: every ingredient row, or only the rows of the recipes whose
// rows changed since the read before. Rows come as RecipeDao::getAllIngredientRows gives them.
struct IngredientRowsRead
{
    bool whole = true;
    // When not whole: the recipes whose rows changed, those with no rows left among them.
    QSet<QString> changedRecipeIds;
    QList<IngredientRow> rows;
};

// The ingredient rows as a reader that keeps what it made of them between jobs follows them: the first
// refresh, or one asked for everything, reads every row; each later one reads only the rows of the
// recipes that a changed row belongs (or belonged) to, which is why it keeps each row's recipe by rowid.
// It reads them all when the connection cannot tell what changed, when many rows changed, or when a
// row left unseen (INSERT OR REPLACE deletes the old row without the update hook). Used by one job at
// a time.
class LiveIngredientRows
{
public:
    [[nodiscard]] IngredientRowsRead refresh(Executor &executor, bool readAll = false);

private:
    KeptTableRows m_kept;
    // Each row's rowid and recipe id, by rowid.
    std::vector<std::pair<qint64, QString>> m_recipeOf;
};

// A recipe in the trash as the trash lists it.
struct TrashedRecipe
{
    QString id;
    QString title;
    std::optional<QString> imagePath;
    std::optional<QDateTime> deletedAt;

    friend bool operator==(const TrashedRecipe &, const TrashedRecipe &) = default;
};

// The data access of recipes, their ingredient and step rows, their sub-recipe links and the trash,
// over the executor of one job. A recipe is in the trash while its deleted_at is set; every reader
// here except the trash's own leaves trashed recipes out. Every time stamp is the executor's now.
class RecipeDao
{
public:
    explicit RecipeDao(Executor &executor) : m_executor(executor)
    {
    }

    // One recipe

    // The live recipe with this id; nothing when there is none or it is in the trash.
    [[nodiscard]] std::optional<Recipe> getRecipeById(const QString &id);
    // Inserts the record as it is (fails when the id exists); returns the new row's row id.
    qint64 insertRecipe(const RecipesCompanion &recipe);
    // Writes the record's present fields and updated_at = now, trashed or not; returns rows changed.
    int updateRecipeFields(const QString &id, RecipesCompanion changes);
    // Sets (or with nothing clears) the nutrition JSON text; returns rows changed.
    int updateRecipeNutrition(const QString &id, const std::optional<QString> &nutritionJson);
    // Stamps last_viewed_at only, so the lists ordered by updated_at do not move.
    int updateLastViewed(const QString &id);
    // Sets the flag to the given value (callers pass the negation of the current one).
    int toggleFavorite(const QString &id, bool isFavorite);
    void togglePin(const QString &id, bool isPinned);

    // Copies a live recipe with its ingredient and step rows and the links of its ingredients, as one
    // transaction; never its tags. A copy within the same cookbook is titled "<title> (Copy)". Throws
    // RecipeNotFoundError before writing anything when the source is missing or in the trash.
    void duplicateRecipe(const QString &id, const DuplicateRecipeOptions &options = {});

    // The cookbook that is to hold a recipe naming this cookbook: the cookbook itself while it is
    // live, else the user's oldest own live cookbook, else a new "My Recipes".
    QString homeCookbookFor(const QString &cookbookId);

    // The trash

    // Sets deleted_at and updated_at to now; a trashed recipe restarts its 30 days.
    int softDeleteRecipe(const QString &id);
    void moveToTrash(const QString &id);
    // Takes the recipe out of the trash into its home cookbook, as one transaction; 0 when no recipe
    // has the id.
    int restoreRecipe(const QString &id);
    // Takes each of the recipes that is still in the trash out of it, one transaction per recipe in the
    // given order; the first failure stops. Answers how many were restored.
    int restoreRecipes(const QStringList &ids);

    // Handed the photo references of the recipes deleted for good that no remaining row (recipe, step or
    // cookbook, trashed or not) names any more, once their transactions have committed: the caller's
    // chance to delete the files. Also handed what was deleted before a failure stopped the deletion.
    // Never called inside a transaction of the caller's, whose commit is not known here.
    using UnusedPhotos = std::function<void(const QStringList &references)>;

    // Removes the recipe with its tags, links in both directions, ingredient and step rows, and leaves
    // a "recipes" tombstone (none inside the remote-apply scope); one transaction. Answers 1, or 0 when
    // no recipe has the id.
    int permanentlyDeleteRecipe(const QString &id, const UnusedPhotos &unused = {});
    // Deletes for good each of the recipes that is still in the trash, one transaction per recipe in the
    // given order; the first failure stops. Answers how many were deleted.
    int permanentlyDeleteTrashed(const QStringList &ids, const UnusedPhotos &unused = {});
    // Deletes every trashed recipe for good, each in a transaction of its own; the first failure stops.
    int emptyTrash(const UnusedPhotos &unused = {});
    // The same for the recipes trashed more than 30 days (of 24 hours) ago.
    int cleanupOldDeletedRecipes(const UnusedPhotos &unused = {});

    // The trashed recipes, most recently deleted first.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchDeletedRecipes(AppDatabase &database);
    // The same list with only what the trash screen shows of each: a whole row costs its four times
    // converted to local time, which for thousands of trashed recipes is most of the read.
    [[nodiscard]] static WatchedQuery<QList<TrashedRecipe>> watchTrash(AppDatabase &database);

    // Ingredient and step rows: the rows of any recipe, trashed or not, in sort order, headings included

    [[nodiscard]] QList<Ingredient> getIngredientsForRecipe(const QString &recipeId);
    [[nodiscard]] QList<Step> getStepsForRecipe(const QString &recipeId);
    // Leaves the recipe's links alone; returns the rows deleted.
    int deleteIngredientsForRecipe(const QString &recipeId);
    int deleteStepsForRecipe(const QString &recipeId);

    // What an import reads and writes around its own rows
    //
    // The recipe id and name of every ingredient row, headings included, whatever the recipe's state.
    [[nodiscard]] QList<IngredientName> getAllIngredientNames();
    // Every ingredient row, trashed recipes' too, by recipe id and then in each recipe's line order:
    // the recipe library's one read of the lines.
    [[nodiscard]] QList<IngredientRow> getAllIngredientRows();
    // The traits of every live recipe, in row order: one pass over the table.
    [[nodiscard]] QList<RecipeTraits> getLiveRecipeTraits();
    // Recipe id to the number of its ingredient lines that are not section headings, counted in one
    // pass over the lines' index; a recipe without such lines has no key.
    [[nodiscard]] QHash<QString, qint64> getIngredientLineCounts();
    // The id and title of every live recipe, in row order.
    [[nodiscard]] QList<RecipeTitle> getLiveRecipeTitles();
    // Those of the ids that name a live recipe. The caller keeps the list within SQLite's limit of
    // bound parameters.
    [[nodiscard]] QSet<QString> liveRecipeIdsAmong(const QStringList &ids);
    // Writes the link unless one with the same source, ingredient and sub-recipe exists; true when
    // it wrote one.
    bool insertRecipeLinkIfAbsent(const RecipeLinksCompanion &link);
    // Sets updated_at to the time and nothing else, so that the sync sends the recipe again.
    int stampUpdated(const QString &id, const QDateTime &time);

    // Sub-recipe links: readers leave out links whose sub-recipe is missing or in the trash

    [[nodiscard]] IngredientLinksMap getIngredientLinksMap(const QString &sourceRecipeId);
    // Each live sub-recipe of the recipe once, in link order.
    [[nodiscard]] QList<Recipe> getLinkedRecipes(const QString &sourceRecipeId);
    // Links the sub-recipe behind the ingredient's other links at scale 1.0 (an existing link moves
    // there and gets scale 1.0 again) and stamps the source recipe; one transaction.
    void addIngredientRecipeLink(const QString &sourceRecipeId, const QString &ingredientId, const QString &linkedRecipeId);
    // Deletes the link and stamps the source recipe, also when no link matched.
    void removeIngredientRecipeLink(const QString &sourceRecipeId, const QString &ingredientId, const QString &linkedRecipeId);
    // How many live recipes outside excludedRecipeIds use the recipe as a sub-recipe.
    [[nodiscard]] qint64 countRecipesLinkingTo(const QString &recipeId, const QSet<QString> &excludedRecipeIds);

    // Lists of live recipes. Titles sort by the database's byte order ("Banana" before "apple").

    // Every live recipe, or those of the cookbook, by title.
    [[nodiscard]] QList<Recipe> getAllRecipes(const std::optional<QString> &cookbookId = std::nullopt);
    [[nodiscard]] QList<Recipe> getRecipesForCookbook(const QString &cookbookId);
    // The cookbook's pinned recipes, in the database's row order.
    [[nodiscard]] QList<Recipe> getPinnedRecipes(const QString &cookbookId);
    [[nodiscard]] qint64 getRecipeCountForCookbook(const QString &cookbookId);
    // How many live recipes are favourites.
    [[nodiscard]] qint64 getFavoriteCount();
    // The live favourites of every cookbook, most recently updated first (then by id, the greater
    // first), at most limit of them: a row of cards reads no more than it shows.
    [[nodiscard]] QList<Recipe> getFirstFavoriteRecipes(int limit);

    // One page of the library list: at most limit live recipes that pass the filter, by title and
    // then id, after the cursor when one is given. Each page is found through an index, however long
    // the list, so a list can be read a page at a time as a view scrolls.
    [[nodiscard]] QList<Recipe> getRecipeListPage(const RecipeListFilter &filter, const std::optional<RecipeListCursor> &after, int limit);
    // Every live recipe that passes the filter up to and including the cursor's, in the same order:
    // the rows a list has loaded, read again after a change.
    [[nodiscard]] QList<Recipe> getRecipeListThrough(const RecipeListFilter &filter, const RecipeListCursor &last);
    // How many live recipes pass the filter.
    [[nodiscard]] qint64 countRecipes(const RecipeListFilter &filter);

    // At most limit live recipes whose title in lower case contains the text in lower case (every one
    // for an empty text), most recently updated first and then by id, the greater first; after the
    // cursor when one is given. The titles are tested from an index a chunk at a time, so a page costs
    // the titles up to its last match, never the whole library's rows.
    [[nodiscard]] QList<Recipe> getRecipesByUpdate(const QString &titleText, const std::optional<RecipeUpdateCursor> &after, int limit);
    // The live recipes of the cookbook grouped by their course and category texts, each group once:
    // counted from an index, without reading a recipe.
    [[nodiscard]] QList<RecipeTaxonomyCount> getTaxonomyCounts(const QString &cookbookId);
    // Cookbook id to the number of its live recipes; cookbooks without any have no key.
    [[nodiscard]] QHash<QString, qint64> getRecipeCountsByCookbook();
    // The id and title of those of the ids that name a live recipe, in no defined order.
    [[nodiscard]] QList<RecipeTitle> getLiveRecipeTitlesAmong(const QStringList &ids);
    // The faces of those of the ids that name a live recipe, in no defined order; any number of ids.
    [[nodiscard]] QList<RecipeFace> getLiveRecipeFacesAmong(const QStringList &ids);

    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecipesForCookbook(AppDatabase &database, const QString &cookbookId);
    // Every cookbook's recipes, most recently updated first.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchAllRecipesGlobal(AppDatabase &database);
    // The id and title of every live recipe, most recently updated first and then by id, the greater
    // first: all that the command palette searches, read without the other columns. After the first
    // read a change costs a look-up of the rows it changed, not another read of the whole list.
    [[nodiscard]] static WatchedQuery<QList<RecipeTitle>> watchAllRecipeTitles(AppDatabase &database);
    // The counts of getRecipeCountForCookbook and getFavoriteCount, again after every change of the
    // recipes: each counts the entries of an index, without reading a recipe.
    [[nodiscard]] static WatchedQuery<qint64> watchRecipeCountForCookbook(AppDatabase &database, const QString &cookbookId);
    [[nodiscard]] static WatchedQuery<qint64> watchFavoriteCount(AppDatabase &database);
    // getFirstFavoriteRecipes, again after every change of the recipes.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchFirstFavoriteRecipes(AppDatabase &database, int limit);
    // getTaxonomyCounts, getRecipeCountsByCookbook and getLiveRecipeTitlesAmong, again after every
    // change of the recipes.
    [[nodiscard]] static WatchedQuery<QList<RecipeTaxonomyCount>> watchTaxonomyCounts(AppDatabase &database, const QString &cookbookId);
    [[nodiscard]] static WatchedQuery<QHash<QString, qint64>> watchRecipeCountsByCookbook(AppDatabase &database);
    [[nodiscard]] static WatchedQuery<QList<RecipeTitle>> watchLiveRecipeTitlesAmong(AppDatabase &database, const QStringList &ids);
    // getLiveRecipeFacesAmong, again after every change of the recipes.
    [[nodiscard]] static WatchedQuery<QList<RecipeFace>> watchLiveRecipeFacesAmong(AppDatabase &database, const QStringList &ids);
    // The cookbook's viewed recipes, most recently viewed first, at most limit of them.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecentlyViewed(AppDatabase &database, const QString &cookbookId, int limit);
    // The ten most recently viewed recipes of every cookbook.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecentlyViewedRecipes(AppDatabase &database);

    // The cookbook's recipes by title, filtered by the category or the course when one is given (no
    // filter when it is absent, never a filter on null). A category matches one id of the recipe's
    // comma-separated list, a course the recipe's course, both ignoring case.
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecipesByCategory(
        AppDatabase &database, const QString &cookbookId, const std::optional<QString> &categoryId);
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecipesByCourse(
        AppDatabase &database, const QString &cookbookId, const std::optional<QString> &courseId);
    [[nodiscard]] static WatchedQuery<QList<Recipe>> watchRecipesFiltered(
        AppDatabase &database, const QString &cookbookId, const std::optional<QString> &categoryId, const std::optional<QString> &courseId);

private:
    struct LiveLink
    {
        RecipeLink link;
        Recipe linkedRecipe;
    };

    // Sets updated_at = now and nothing else.
    int touch(const QString &id);
    // The live recipes that pass the condition (none when it is empty), followed by ORDER BY/LIMIT.
    [[nodiscard]] QList<Recipe> liveRecipes(const QString &condition, const SqlValues &parameters, QStringView ordering);
    // The number of recipes, live or not, that pass the condition.
    [[nodiscard]] qint64 countOf(const QString &condition, const SqlValues &parameters);
    [[nodiscard]] QList<Recipe> recipesFiltered(const QString &cookbookId, const std::optional<QString> &categoryId, const std::optional<QString> &courseId);
    [[nodiscard]] QList<Recipe> deletedRecipes();
    // What a library list reads: the table (or the few candidates of an ingredient search joined to
    // it), the WHERE clause of the filter, and the parameters of both in their order.
    struct FilteredList
    {
        QString from;
        QString where;
        SqlValues parameters;
    };
    [[nodiscard]] FilteredList filteredList(const RecipeListFilter &filter);
    [[nodiscard]] QList<Recipe> readRecipes(const QString &sql, const SqlValues &parameters);
    // The links of the source recipe whose sub-recipe is live, in link order.
    [[nodiscard]] QList<LiveLink> liveLinks(const QString &sourceRecipeId);
    // Copies the ingredient and step rows of the source, and the links of its ingredients, to newId.
    void copyRows(const Recipe &source, const QString &newId);
    int permanentlyDeleteAll(const QString &condition, const SqlValues &parameters, const UnusedPhotos &unused);
    // Deletes the recipes one transaction each, only those in the trash when onlyTrashed; collects the
    // photo references their rows held and hands those no row names any more to unused at the end.
    int permanentlyDeleteEach(const QStringList &ids, bool onlyTrashed, const UnusedPhotos &unused);
    // One recipe's deletion in its transaction; adds the photo references its rows held to photos.
    int deleteForGood(const QString &id, bool onlyTrashed, QStringList &photos);
    // Those of the references that no recipe, step or cookbook row names.
    [[nodiscard]] QStringList unnamedPhotos(const QStringList &references);

    Executor &m_executor;
};

} // namespace bw

Q_DECLARE_TYPEINFO(bw::RecipeLinkInfo, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bw::RecipeTitle, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bw::RecipeTaxonomyCount, Q_RELOCATABLE_TYPE);
