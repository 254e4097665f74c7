/*
 * Creates the database on first demand and hands out what is built on it. The entries go through
 * database(), so the first of them to be used also constructs the database and its library check.
 * Most shared lists come from watched, which makes a state over a DAO's query once per entry or
 * key and returns the same one afterwards. Range states differ: they belong to their holders, and
 * the container keeps weak references to find them again.
 */
#include "app/providers/databaseproviders.h"

namespace bw {

DatabaseProviders::DatabaseProviders(Folders folders, const Clock &clock) : m_folders(std::move(folders)), m_clock(clock)
{
}

// The states end first (they are declared after the database), then the database closes.
DatabaseProviders::~DatabaseProviders() = default;

AppDatabase &DatabaseProviders::database()
{
    if (!m_database) {
        // The check is constructed over the database, so the database comes first here and in the
        // declaration order, which makes the check end before it.
        m_database = std::make_unique<AppDatabase>(m_folders, m_clock);
        m_library = std::make_unique<LibraryCheck>(*m_database, m_clock);
    }
    return *m_database;
}

LibraryCheck &DatabaseProviders::library()
{
    // The check is made with the database.
    (void)database();
    return *m_library;
}

DaoEntry<RecipeDao> DatabaseProviders::recipeDao()
{
    return daoEntry<RecipeDao>();
}

DaoEntry<CookbookDao> DatabaseProviders::cookbookDao()
{
    return daoEntry<CookbookDao>();
}

DaoEntry<TagsDao> DatabaseProviders::tagsDao()
{
    return daoEntry<TagsDao>();
}

DaoEntry<ShoppingDao> DatabaseProviders::shoppingDao()
{
    return daoEntry<ShoppingDao>();
}

DaoEntry<MealPlanDao> DatabaseProviders::mealPlanDao()
{
    return daoEntry<MealPlanDao>();
}

DaoEntry<CustomTaxonomyDao> DatabaseProviders::customTaxonomyDao()
{
    return daoEntry<CustomTaxonomyDao>();
}

DaoEntry<UserIngredientMappingsDao> DatabaseProviders::userIngredientMappingsDao()
{
    return daoEntry<UserIngredientMappingsDao>();
}

WatchedState<QList<RecipeTitle>> &DatabaseProviders::allRecipeTitles()
{
    return watched(m_allRecipeTitles, &RecipeDao::watchAllRecipeTitles);
}

WatchedState<QList<Recipe>> &DatabaseProviders::recentRecipes()
{
    return watched(m_recentRecipes, &RecipeDao::watchRecentlyViewedRecipes);
}

WatchedState<QList<Cookbook>> &DatabaseProviders::allCookbooks()
{
    return watched(m_allCookbooks, &CookbookDao::watchAllCookbooks);
}

WatchedState<QList<Recipe>> &DatabaseProviders::recipesInCookbook(const QString &cookbookId)
{
    return watched(m_recipesInCookbook, cookbookId, &RecipeDao::watchRecipesForCookbook);
}

ReadOnceState<qint64> &DatabaseProviders::recipeCount(const QString &cookbookId)
{
    return m_recipeCount.get(cookbookId, [this](const QString &id) {
        // The state can read again on a refresh, long after this call, so the job owns its copy of
        // the id.
        return std::make_unique<ReadOnceState<qint64>>(database(), [id](Executor &executor) { return RecipeDao(executor).getRecipeCountForCookbook(id); });
    });
}

WatchedState<qint64> &DatabaseProviders::recipeCountInCookbook(const QString &cookbookId)
{
    return watched(m_recipeCountInCookbook, cookbookId, &RecipeDao::watchRecipeCountForCookbook);
}

WatchedState<qint64> &DatabaseProviders::favoriteCount()
{
    return watched(m_favoriteCount, &RecipeDao::watchFavoriteCount);
}

WatchedState<qint64> &DatabaseProviders::cookbookCount()
{
    return watched(m_cookbookCount, &CookbookDao::watchCookbookCount);
}

WatchedState<QHash<QString, qint64>> &DatabaseProviders::recipeCountsByCookbook()
{
    return watched(m_recipeCountsByCookbook, &RecipeDao::watchRecipeCountsByCookbook);
}

WatchedState<QList<RecipeTaxonomyCount>> &DatabaseProviders::taxonomyCounts(const QString &cookbookId)
{
    return watched(m_taxonomyCounts, cookbookId, &RecipeDao::watchTaxonomyCounts);
}

WatchedState<QList<ShoppingList>> &DatabaseProviders::shoppingLists()
{
    return watched(m_shoppingLists, &ShoppingDao::watchAllLists);
}

WatchedState<QHash<QString, int>> &DatabaseProviders::shoppingListCounts()
{
    return watched(m_shoppingListCounts, &ShoppingDao::watchUncheckedCountsByList);
}

WatchedState<QList<ShoppingCategory>> &DatabaseProviders::shoppingCategories()
{
    return watched(m_shoppingCategories, &ShoppingDao::watchAllShoppingCategories);
}

WatchedState<QList<MealPlanWithRecipe>> &DatabaseProviders::mealPlansForDate(const QDateTime &day)
{
    // The argument is the key as it stands, so callers share a state only when they pass the same
    // moment for a day.
    return watched(m_mealPlansForDate, day, &MealPlanDao::watchMealPlansWithRecipesForDate);
}

WatchedState<QMap<QDateTime, int>> &DatabaseProviders::mealCountsForWeek(const QDateTime &weekStart)
{
    // The key is the day's start, so 09:00 and 18:00 of one day share a state.
    const QDateTime start = weekStart.date().startOfDay();
    // For a week from Monday the 6th, the last moment counted is Sunday the 12th at 23:59:59.999.
    // Days are added to the calendar date and not as 24-hour spans, so a clock change inside the
    // week does not shift the end.
    return watched(m_mealCountsForWeek, start, [](AppDatabase &database, const QDateTime &first) {
        // Both bounds are included by the count query: the eighth day's midnight is left out by
        // ending one millisecond before it.
        return MealPlanDao::watchMealCountsForDateRangeAlt(database, first, first.date().addDays(7).startOfDay().addMSecs(-1));
    });
}

std::shared_ptr<WatchedState<QList<MealPlanWithRecipe>>> DatabaseProviders::mealPlansForRange(const QDateTime &start, const QDateTime &end)
{
    const auto key = std::make_pair(start.date().startOfDay(), end.date().startOfDay());
    // Indexing adds an empty slot for a new key; a slot whose last holder has let go cannot be
    // locked either, so both cases lead to a new state.
    std::weak_ptr<WatchedState<QList<MealPlanWithRecipe>>> &slot = m_mealPlansForRange[key];
    if (auto state = slot.lock()) {
        return state;
    }
    // Ranges nobody watches any more are forgotten as new ones come.
    std::erase_if(m_mealPlansForRange, [](const auto &entry) { return entry.second.expired(); });
    auto state = std::make_shared<WatchedState<QList<MealPlanWithRecipe>>>(MealPlanDao::watchMealPlansWithRecipesForRange(database(), key.first, key.second));
    // The clean-up above also erases this key's own slot, which is empty or expired at that point,
    // so the reference taken earlier no longer refers to anything. The key is therefore looked up
    // afresh.
    m_mealPlansForRange[key] = state;
    return state;
}

RecentlyBoughtState &DatabaseProviders::recentlyBought()
{
    // This state takes the database itself and not a watched query, so it is made here without
    // going through watched.
    return m_recentlyBought.get([this] { return std::make_unique<RecentlyBoughtState>(database()); });
}

WatchedState<QHash<QString, QString>> &DatabaseProviders::userIngredientMappings()
{
    return watched(m_userIngredientMappings, &UserIngredientMappingsDao::watchMappingsAsMap);
}

} // namespace bw
