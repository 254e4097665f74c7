/*
 * Fills a new or wiped library by walking the seed maps and inserting one row per seed. Four
 * tables are written directly here, the tags through TagsDao. Since existing ids are skipped, a
 * second run adds only the missing rows to those four tables.
 */
#include "app/database/seeding.h"

#include "app/database/daos/tagsdao.h"
#include "app/database/seededdefaults.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Only the id and name are written; the other columns take their defaults, which must match the
// seed's empty description and image.
void seedStarterCookbook(Executor &executor)
{
    for (const SeedRow<CookbooksCompanion> &seed : SeededDefaults::cookbookRows().rows()) {
        CookbooksTable::insert(executor, { .id = seed.id, .name = seed.record.name }, OnConflict::Ignore);
    }
}

void seedCategories(Executor &executor)
{
    // The default flag is set here and is absent from the seed record, so the untouched test does
    // not look at it.
    for (const SeedRow<CategoriesCompanion> &seed : SeededDefaults::categoryRows().rows()) {
        CategoriesTable::insert(executor,
            { .id = seed.id, .name = seed.record.name, .sortOrder = seed.record.sortOrder, .isDefault = true, .createdAt = SeededDefaults::epoch() },
            OnConflict::Ignore);
    }
}

void seedAisles(Executor &executor)
{
    for (const SeedRow<ShoppingCategoriesCompanion> &seed : SeededDefaults::shoppingCategoryRows().rows()) {
        ShoppingCategoriesTable::insert(executor,
            { .id = seed.id, .name = seed.record.name, .sortOrder = seed.record.sortOrder, .isDefault = true, .createdAt = SeededDefaults::epoch() },
            OnConflict::Ignore);
    }
}

void seedShoppingList(Executor &executor)
{
    for (const SeedRow<ShoppingListsCompanion> &seed : SeededDefaults::shoppingListRows().rows()) {
        ShoppingListsTable::insert(executor, { .id = seed.id, .name = seed.record.name, .isDefault = true }, OnConflict::Ignore);
    }
}

} // namespace

void seedDefaultData(Executor &executor)
{
    seedStarterCookbook(executor);
    TagsDao(executor).seedDefaultTags(true);
    seedCategories(executor);
    seedAisles(executor);
    seedShoppingList(executor);
}

} // namespace bw
