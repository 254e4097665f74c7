#pragma once

#include "app/database/record.h"

// The ingredient lines of the recipes, ordered by sort_order within a recipe. A row whose notes are
// exactly "__header__" is a group heading, its text in name.
#define BW_INGREDIENTS_COLUMNS(X)                                                                                                                              \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(recipeId, RecipeId, Text, NotNull, u"recipe_id")                                                                                                         \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order")                                                                                                   \
    X(amount, Amount, Text, Nullable, u"amount")                                                                                                               \
    X(unit, Unit, Text, Nullable, u"unit")                                                                                                                     \
    X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 200)                                                                                    \
    X(notes, Notes, Text, Nullable, u"notes")

namespace bw {

BW_DECLARE_TABLE(Ingredient, Ingredients, u"ingredients", BW_INGREDIENTS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(Ingredient, Ingredients);
