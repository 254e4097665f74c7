#pragma once

#include "app/database/record.h"

// The aisle the user chose for an ingredient (the key: lower case, trimmed), used before any built-in
// aisle rule. updated_at is the time of the first choice.
#define BW_USER_INGREDIENT_MAPPINGS_COLUMNS(X)                                                                                                                 \
    X(ingredient, Ingredient, Text, NotNull, u"ingredient")                                                                                                    \
    X(shoppingCategoryId, ShoppingCategoryId, Text, NotNull, u"shopping_category_id")                                                                          \
    X(updatedAt, UpdatedAt, DateTime, NotNull, u"updated_at", .defaultSql = ::bw::defaultNow)

namespace bw {

BW_DECLARE_TABLE(UserIngredientMapping, UserIngredientMappings, u"user_ingredient_mappings", BW_USER_INGREDIENT_MAPPINGS_COLUMNS, WithRowId, u"ingredient");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(UserIngredientMapping, UserIngredientMappings);
