#pragma once

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/platform/clock.h"
#include "app/platform/folders.h"
#include "app/providers/daoentry.h"
#include "app/providers/librarycheck.h"
#include "app/providers/observablestate.h"
#include "app/providers/recentlyboughtprovider.h"
#include "app/providers/stateentry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <utility>

namespace bw {

// The process-wide container of the local database, owned by the composition root: the one
// AppDatabase, made on first use, its data access objects, and the watched lists that many screens
// share. Every state is made on its first access and then listens for the container's whole life
// (nothing is let go when its last screen does); a family keeps one state per distinct argument.
// Destroying the container closes the database, after the jobs already sent to it have run.
class DatabaseProviders
{
public:
    // The database file goes into the documents folder; the clock must outlive the container.
    explicit DatabaseProviders(Folders folders, const Clock &clock = systemClock());
    ~DatabaseProviders();
    DatabaseProviders(const DatabaseProviders &) = delete;
    DatabaseProviders &operator=(const DatabaseProviders &) = delete;

    // The database; constructed on the first call of this or any entry below. The file itself opens
    // with the first job.
    [[nodiscard]] AppDatabase &database();
    // Whether the database's file is a library this program can use; made with the database.
    [[nodiscard]] LibraryCheck &library();
    // The folder of the library file and its photos.
    [[nodiscard]] const QString &documentsFolder() const
    {
        return m_folders.documents;
    }

    [[nodiscard]] DaoEntry<RecipeDao> recipeDao();
    [[nodiscard]] DaoEntry<CookbookDao> cookbookDao();
    [[nodiscard]] DaoEntry<TagsDao> tagsDao();
    [[nodiscard]] DaoEntry<ShoppingDao> shoppingDao();
    [[nodiscard]] DaoEntry<MealPlanDao> mealPlanDao();
    [[nodiscard]] DaoEntry<CustomTaxonomyDao> customTaxonomyDao();
    [[nodiscard]] DaoEntry<UserIngredientMappingsDao> userIngredientMappingsDao();

    // The id and title of each recipe not in the trash, most recently updated first: what the command
    // palette searches, without reading and holding every recipe's other columns.
    [[nodiscard]] WatchedState<QList<RecipeTitle>> &allRecipeTitles();
    // The ten most recently viewed recipes of all cookbooks.
    [[nodiscard]] WatchedState<QList<Recipe>> &recentRecipes();
    // Every cookbook, by name: the list that the sidebar, the pickers and the library's actions share.
    [[nodiscard]] WatchedState<QList<Cookbook>> &allCookbooks();
    // The cookbook's recipes not in the trash, by title.
    [[nodiscard]] WatchedState<QList<Recipe>> &recipesInCookbook(const QString &cookbookId);
    // The number of the cookbook's recipes, read once: it goes stale until refreshed.
    [[nodiscard]] ReadOnceState<qint64> &recipeCount(const QString &cookbookId);
    // The counts the shell shows, each counted by the database and read again on every change of its
    // table, never taken from a list of rows: the cookbook's recipes not in the trash, the favourites
    // not in the trash, and every cookbook (as allCookbooks lists them).
    [[nodiscard]] WatchedState<qint64> &recipeCountInCookbook(const QString &cookbookId);
    [[nodiscard]] WatchedState<qint64> &favoriteCount();
    [[nodiscard]] WatchedState<qint64> &cookbookCount();
    // Cookbook id to the number of its recipes not in the trash (none for a cookbook without any), and
    // the cookbook's recipes not in the trash counted by course and category text: counted by the
    // database and read again on every change of the recipes.
    [[nodiscard]] WatchedState<QHash<QString, qint64>> &recipeCountsByCookbook();
    [[nodiscard]] WatchedState<QList<RecipeTaxonomyCount>> &taxonomyCounts(const QString &cookbookId);
    [[nodiscard]] WatchedState<QList<ShoppingList>> &shoppingLists();
    // List id to the number of its unchecked items.
    [[nodiscard]] WatchedState<QHash<QString, int>> &shoppingListCounts();
    [[nodiscard]] WatchedState<QList<ShoppingCategory>> &shoppingCategories();
    // The foods recently ticked off the shopping lists.
    [[nodiscard]] RecentlyBoughtState &recentlyBought();
    // The meal-plan entries of the day of the date.
    [[nodiscard]] WatchedState<QList<MealPlanWithRecipe>> &mealPlansForDate(const QDateTime &day);
    // The number of entries on each day of the week that starts on the day of weekStart (local
    // midnight of a day to its count; days without entries have no key).
    [[nodiscard]] WatchedState<QMap<QDateTime, int>> &mealCountsForWeek(const QDateTime &weekStart);
    // The entries from the day of start up to, not including, the day of end, by time. Unlike the
    // other states it is shared only while someone holds it: the month view watches its 42 days, and
    // months the user has left would otherwise keep listening for the container's life.
    [[nodiscard]] std::shared_ptr<WatchedState<QList<MealPlanWithRecipe>>> mealPlansForRange(const QDateTime &start, const QDateTime &end);
    // Ingredient key to the aisle the user chose for it.
    [[nodiscard]] WatchedState<QHash<QString, QString>> &userIngredientMappings();

private:
    template<typename Dao>
    DaoEntry<Dao> daoEntry()
    {
        return DaoEntry<Dao>(database());
    }
    // The entry's state over the watched query that source(database) gives.
    template<typename State, typename Source>
    State &watched(StateEntry<State> &entry, Source source)
    {
        return entry.get([&] { return std::make_unique<State>(source(database())); });
    }
    // The key's state over the watched query that source(database, key) gives.
    template<typename Key, typename State, typename Source>
    State &watched(StateFamily<Key, State> &family, const Key &key, Source source)
    {
        return family.get(key, [&](const Key &argument) { return std::make_unique<State>(source(database(), argument)); });
    }

    Folders m_folders;
    const Clock &m_clock;
    // Declared before the states, so that they end before the database closes.
    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<LibraryCheck> m_library;

    StateEntry<WatchedState<QList<RecipeTitle>>> m_allRecipeTitles;
    StateEntry<WatchedState<QList<Recipe>>> m_recentRecipes;
    StateEntry<WatchedState<QList<Cookbook>>> m_allCookbooks;
    StateFamily<QString, WatchedState<QList<Recipe>>> m_recipesInCookbook;
    StateFamily<QString, ReadOnceState<qint64>> m_recipeCount;
    StateFamily<QString, WatchedState<qint64>> m_recipeCountInCookbook;
    StateEntry<WatchedState<qint64>> m_favoriteCount;
    StateEntry<WatchedState<qint64>> m_cookbookCount;
    StateEntry<WatchedState<QHash<QString, qint64>>> m_recipeCountsByCookbook;
    StateFamily<QString, WatchedState<QList<RecipeTaxonomyCount>>> m_taxonomyCounts;
    StateEntry<WatchedState<QList<ShoppingList>>> m_shoppingLists;
    StateEntry<WatchedState<QHash<QString, int>>> m_shoppingListCounts;
    StateEntry<WatchedState<QList<ShoppingCategory>>> m_shoppingCategories;
    StateEntry<RecentlyBoughtState> m_recentlyBought;
    StateFamily<QDateTime, WatchedState<QList<MealPlanWithRecipe>>> m_mealPlansForDate;
    StateFamily<QDateTime, WatchedState<QMap<QDateTime, int>>> m_mealCountsForWeek;
    std::map<std::pair<QDateTime, QDateTime>, std::weak_ptr<WatchedState<QList<MealPlanWithRecipe>>>> m_mealPlansForRange;
    StateEntry<WatchedState<QHash<QString, QString>>> m_userIngredientMappings;
};

} // namespace bw
