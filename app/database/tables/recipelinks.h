#pragma once

#include "app/database/record.h"

// Sub-recipes: one ingredient line of a source recipe stands for a whole linked recipe, used at a
// scale. created_at is only ever filled by its default, so a link that is written again keeps its
// first time.
#define BW_RECIPE_LINKS_COLUMNS(X)                                                                                                                             \
    X(sourceRecipeId, SourceRecipeId, Text, NotNull, u"source_recipe_id", .constraint = u"REFERENCES recipes (id)")                                            \
    X(ingredientId, IngredientId, Text, NotNull, u"ingredient_id", .constraint = u"REFERENCES ingredients (id)")                                               \
    X(linkedRecipeId, LinkedRecipeId, Text, NotNull, u"linked_recipe_id", .constraint = u"REFERENCES recipes (id)")                                            \
    X(scale, Scale, Real, NotNull, u"scale", .defaultSql = u"1.0")                                                                                             \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow, .writtenByRecords = false)

namespace bw {

BW_DECLARE_TABLE(RecipeLink, RecipeLinks, u"recipe_links", BW_RECIPE_LINKS_COLUMNS, WithRowId, u"source_recipe_id", u"ingredient_id", u"linked_recipe_id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(RecipeLink, RecipeLinks);
