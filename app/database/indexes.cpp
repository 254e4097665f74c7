#include "app/database/indexes.h"

#include "app/database/executor.h"

#include <QString>

namespace bw {

namespace {

constexpr QStringView upgradeIndexes[] = {
    u"CREATE INDEX IF NOT EXISTS idx_recipes_cookbook_deleted ON recipes (cookbook_id, deleted_at)",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_favorite ON recipes (is_favorite) WHERE is_favorite = 1",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_updated ON recipes (updated_at)",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_deleted_at ON recipes (deleted_at) WHERE deleted_at IS NOT NULL",
    u"CREATE INDEX IF NOT EXISTS idx_ingredients_recipe ON ingredients (recipe_id)",
    u"CREATE INDEX IF NOT EXISTS idx_steps_recipe ON steps (recipe_id)",
    u"CREATE INDEX IF NOT EXISTS idx_recipe_tags_recipe ON recipe_tags (recipe_id)",
    u"CREATE INDEX IF NOT EXISTS idx_recipe_links_source ON recipe_links (source_recipe_id)",
    u"CREATE INDEX IF NOT EXISTS idx_recipe_links_linked ON recipe_links (linked_recipe_id)",
    u"CREATE INDEX IF NOT EXISTS idx_shopping_items_list ON shopping_list_items (list_id)",
    u"CREATE INDEX IF NOT EXISTS idx_meal_plans_date ON meal_plans (date)",
};

constexpr QStringView libraryIndexes[] = {
    // The library list's live recipes by title and id, of one cookbook or of all, read a page at a
    // time: without them every page sorts the whole list first.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_title ON recipes (cookbook_id, title, id) WHERE deleted_at IS NULL",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_title ON recipes (title, id) WHERE deleted_at IS NULL",
    // Every live recipe's id and title, most recently updated first, for the command palette: read
    // from the index alone (deleted_at too, or SQLite visits each row to test it), without a visit to
    // each recipe's row.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_updated_title ON recipes (updated_at, id, title, deleted_at) WHERE deleted_at IS NULL",
    // The live favourites, which the sidebar counts after every change of the recipes: counted from
    // this index alone (deleted_at too, as above), where the favourites' index of the upgrade leaves
    // a visit to each row to tell a trashed one.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_favorite ON recipes (is_favorite, deleted_at) WHERE is_favorite = 1 AND deleted_at IS NULL",
    // The course and category texts of a cookbook's live recipes, which the browse screen counts in
    // groups after every change of the recipes: counted from this index alone, in its order.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_taxonomy ON recipes (cookbook_id, course_id, category_id) WHERE deleted_at IS NULL",
    // The recently viewed recipes, of every cookbook and of one, and a cookbook's pinned ones: short
    // lists that the library's lists and the jump-back-in list read again after every change of the
    // recipes, each from the few entries of its index instead of a pass over the table.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_viewed ON recipes (last_viewed_at) WHERE deleted_at IS NULL AND last_viewed_at IS NOT NULL",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_viewed ON recipes (cookbook_id, last_viewed_at) WHERE deleted_at IS NULL AND last_viewed_at IS NOT "
    u"NULL",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_pinned ON recipes (cookbook_id) WHERE is_pinned = 1 AND deleted_at IS NULL",
    // A cookbook's live recipes by title with the ASCII letters folded, and by the time they were made:
    // the library screen's title and date orders, read a page at a time through them (the other
    // orders sort the cookbook's recipes for each page).
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_title_nocase ON recipes (cookbook_id, title COLLATE NOCASE, id) WHERE deleted_at IS NULL",
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_created ON recipes (cookbook_id, created_at, id) WHERE deleted_at IS NULL",
    // The live favourites, most recently updated first: the home's row of favourite cards reads its
    // first few in this index's order instead of sorting every favourite. Its leading columns equal
    // the query's tests, so SQLite takes it over the counting index above without statistics.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_favorite_updated ON recipes (is_favorite, deleted_at, updated_at, id) WHERE is_favorite = 1 AND deleted_at "
    u"IS NULL",
    // A cookbook's pinned recipes, which the jump-back-in list reads: with is_pinned among its columns
    // SQLite prefers it to the cookbook's index of every recipe, which the pinned index above loses to.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_live_cookbook_pinned ON recipes (cookbook_id, is_pinned) WHERE is_pinned = 1 AND deleted_at IS NULL",
    // The recipes of a tag, for the tag filter (recipe_tags is keyed by recipe first).
    u"CREATE INDEX IF NOT EXISTS idx_recipe_tags_tag ON recipe_tags (tag_id)",
    // The photos still waiting for their upload, which every sync run looks for: the few rows that hold
    // one, newest recipe first, in place of a pass over every recipe and every step.
    u"CREATE INDEX IF NOT EXISTS idx_recipes_photo_waiting ON recipes (created_at) WHERE image_server_path IS NULL AND image_path IS NOT NULL AND deleted_at "
    u"IS NULL",
    u"CREATE INDEX IF NOT EXISTS idx_steps_photo_waiting ON steps (recipe_id) WHERE image_server_path IS NULL AND image_path IS NOT NULL",
};

} // namespace

std::span<const QStringView> upgradeIndexStatements()
{
    return upgradeIndexes;
}

std::span<const QStringView> libraryIndexStatements()
{
    return libraryIndexes;
}

void ensureSecondaryIndexes(Executor &executor)
{
    for (const auto statements : { upgradeIndexStatements(), libraryIndexStatements() }) {
        for (const QStringView statement : statements) {
            executor.execute(statement.toString());
        }
    }
}

} // namespace bw
