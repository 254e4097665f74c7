#pragma once

#include "app/database/record.h"

// Which recipe carries which tag. For a recipe of a cookbook another account shares, a built-in
// tag may be stored owner-qualified: the owner's id, ":" and the tag id.
#define BW_RECIPE_TAGS_COLUMNS(X)                                                                                                                              \
    X(recipeId, RecipeId, Text, NotNull, u"recipe_id")                                                                                                         \
    X(tagId, TagId, Text, NotNull, u"tag_id")

namespace bw {

BW_DECLARE_TABLE(RecipeTag, RecipeTags, u"recipe_tags", BW_RECIPE_TAGS_COLUMNS, WithRowId, u"recipe_id", u"tag_id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(RecipeTag, RecipeTags);
