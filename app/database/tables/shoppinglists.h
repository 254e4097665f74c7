/*
 * Describes two tables, the shopping lists and the items on them, each as a macro list of columns,
 * and declares one record type from each. An item points to its list through list_id, which is
 * NotNull but has no foreign key, so that column neither checks that the list exists nor removes
 * the items along with it. Marking a list through deleted_at likewise changes that one row and
 * leaves its items as they were.
 */
#pragma once

#include "app/database/record.h"

// The user's shopping lists; the seeded one is "list_default". The sync journal names these rows
// "shoppingLists".
#define BW_SHOPPING_LISTS_COLUMNS(X)                                                                                                                           \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 100)                                                                                    \
    X(color, Color, Text, Nullable, u"color")                                                                                                                  \
    X(isDefault, IsDefault, Boolean, NotNull, u"is_default", .defaultSql = u"0")                                                                               \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(updatedAt, UpdatedAt, DateTime, NotNull, u"updated_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

// The things to buy, each on one list (list_id) and filed under an aisle (shopping_category_id).
// For an item made from recipes, note holds its source list as JSON. The sync journal names these
// rows "shoppingListItems".
#define BW_SHOPPING_LIST_ITEMS_COLUMNS(X)                                                                                                                      \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(listId, ListId, Text, NotNull, u"list_id")                                                                                                               \
    X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 200)                                                                                    \
    X(quantity, Quantity, Text, Nullable, u"quantity")                                                                                                         \
    X(unit, Unit, Text, Nullable, u"unit")                                                                                                                     \
    X(shoppingCategoryId, ShoppingCategoryId, Text, Nullable, u"shopping_category_id")                                                                         \
    X(isChecked, IsChecked, Boolean, NotNull, u"is_checked", .defaultSql = u"0")                                                                               \
    X(isFavorite, IsFavorite, Boolean, NotNull, u"is_favorite", .defaultSql = u"0")                                                                            \
    X(useCount, UseCount, Integer, NotNull, u"use_count", .defaultSql = u"0")                                                                                  \
    X(note, Note, Text, Nullable, u"note")                                                                                                                     \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(recipeId, RecipeId, Text, Nullable, u"recipe_id")                                                                                                        \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(updatedAt, UpdatedAt, DateTime, NotNull, u"updated_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

namespace bw {

// The name limits are what validateColumns checks: an empty name is TooShort, 100 units pass and
// 101 are TooLong, while a single blank passes because nothing is trimmed there. An insert must
// supply id and name; is_default then starts at 0 and both times at their default.
BW_DECLARE_TABLE(ShoppingList, ShoppingLists, u"shopping_lists", BW_SHOPPING_LISTS_COLUMNS, WithRowId, u"id");
// An insert must supply id, list_id and name. quantity is Text, so "1/2" can be stored as typed,
// and adding two quantities needs parsing first. Items inserted without sort_order share the value
// 0, so a query that orders by it alone leaves their order among themselves open; a second sort
// column such as id settles it. An item name may have up to 200 units, twice the limit of a list
// name, so it can't be reused as a list name unchecked.
BW_DECLARE_TABLE(ShoppingListItem, ShoppingListItems, u"shopping_list_items", BW_SHOPPING_LIST_ITEMS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(ShoppingList, ShoppingLists);
BW_DECLARE_TABLE_TYPEINFO(ShoppingListItem, ShoppingListItems);
