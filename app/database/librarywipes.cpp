/*
 * Empties the library's tables from a fixed list of DELETEs, then puts the defaults back. Both
 * public functions pass wipeLibrary to the database's transaction and differ only in the list they
 * give it. wipeLibrary takes the search indexes down, deletes, rebuilds the indexes it found and
 * seeds last, and each step relies on the one before it.
 */
#include "app/database/librarywipes.h"

#include "app/database/appdatabase.h"
#include "app/database/ingredientsearch.h"
#include "app/database/recipetextsearch.h"
#include "app/database/seeding.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/database/tables/useringredientmappings.h"

#include <span>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// One DELETE: every row of the table, or those that match the condition.
struct TableWipe
{
    const TableInfo *table;
    QStringView condition = {};
};

// Run from top to bottom. ShoppingCategory has no entry here, unlike in allUserDataWipe, so its
// rows stay.
constexpr TableWipe localRecipeDataWipe[] = {
    { &RecipeLink::table },
    { &RecipeTag::table },
    { &UserIngredientMapping::table },
    { &Ingredient::table },
    { &Step::table },
    { &MealPlan::table },
    { &Recipe::table },
    { &Cookbook::table },
    { &Category::table },
    { &Tag::table },
    { &CustomCourse::table },
    { &CustomCategory::table },
    { &ShoppingListItem::table },
    { &ShoppingList::table, u"NOT (id = 'list_default')" },
};

constexpr TableWipe allUserDataWipe[] = {
    { &RecipeLink::table },
    { &RecipeTag::table },
    { &Ingredient::table },
    { &Step::table },
    { &MealPlan::table },
    { &ShoppingListItem::table },
    { &ShoppingList::table },
    { &Recipe::table },
    { &Cookbook::table },
    { &Category::table },
    { &Tag::table },
    { &CustomCourse::table },
    { &CustomCategory::table },
    { &ShoppingCategory::table },
    { &UserIngredientMapping::table },
};

void wipeLibrary(Executor &executor, std::span<const TableWipe> wipes)
{
    // Emptied with their rows, the search indexes would be updated row by row (seconds at 100,000
    // recipes); they are built again from what is left instead.
    const bool searchIndexed = dropIngredientSearch(executor);
    const bool textIndexed = dropRecipeTextSearch(executor);
    for (const TableWipe &wipe : wipes) {
        // Name and condition go into the statement as plain text, not as bound parameters, so they
        // must stay constants of the code.
        QString sql = u"DELETE FROM \""_s % wipe.table->name % u'"';
        if (!wipe.condition.isEmpty()) {
            sql += u" WHERE "_s % wipe.condition;
        }
        executor.execute(sql);
    }
    // Only after the last DELETE: the rebuild restores the triggers too, which would then fire for
    // every row still to be deleted.
    if (searchIndexed) {
        ensureIngredientSearch(executor);
    }
    if (textIndexed) {
        ensureRecipeTextSearch(executor);
    }
    // Comes after the rebuild, so a recipe row inserted here would enter the text index through
    // its insert trigger.
    seedDefaultData(executor);
}

} // namespace

QCoro::Task<void> deleteLocalRecipeData(AppDatabase &database)
{
    // The lambda captures nothing and the list has static storage, so neither can dangle however
    // late the task runs.
    return database.transaction([](Executor &executor) { wipeLibrary(executor, localRecipeDataWipe); });
}

QCoro::Task<void> deleteAllUserData(AppDatabase &database)
{
    return database.transaction([](Executor &executor) { wipeLibrary(executor, allUserDataWipe); });
}

} // namespace bw
