/*
 * Each column list here is a macro that applies X to one column after another, so a single list
 * gives a table both its C++ fields and its SQL columns. BW_DECLARE_TABLE turns the lists into a
 * row type and a companion type for inserts and updates, whose JSON and text forms are compiled
 * elsewhere by BW_DEFINE_TABLE. Neither table has an updated_at column, so the sync can't find a
 * changed row by its time and depends on the sync journal's touched rows.
 */
#pragma once

#include "app/database/record.h"

// The default recipe categories; the first open seeds six of them.
#define BW_CATEGORIES_COLUMNS(X)                                                                                                                               \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 50)                                                                                     \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(isDefault, IsDefault, Boolean, NotNull, u"is_default", .defaultSql = u"0")                                                                               \
    X(isHidden, IsHidden, Boolean, NotNull, u"is_hidden", .defaultSql = u"0")                                                                                  \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

// The aisles by which shopping-list items are grouped, keyed by aisle key ("produce", "bakery", ...).
// The sync journal names these rows "shoppingCategories".
#define BW_SHOPPING_CATEGORIES_COLUMNS(X)                                                                                                                      \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 50)                                                                                     \
    X(iconName, IconName, Text, Nullable, u"icon_name")                                                                                                        \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(isDefault, IsDefault, Boolean, NotNull, u"is_default", .defaultSql = u"0")                                                                               \
    X(isHidden, IsHidden, Boolean, NotNull, u"is_hidden", .defaultSql = u"0")                                                                                  \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

namespace bw {

// The order of the column list is the order in which toJson and toString visit the fields, so
// moving a column changes their output.
BW_DECLARE_TABLE(Category, Categories, u"categories", BW_CATEGORIES_COLUMNS, WithRowId, u"id");
// Unlike Category, this has an icon_name, which may be null; toJson then keeps the key with a null
// value.
BW_DECLARE_TABLE(ShoppingCategory, ShoppingCategories, u"shopping_categories", BW_SHOPPING_CATEGORIES_COLUMNS, WithRowId, u"id");

} // namespace bw

// This stands outside namespace bw because Qt's type information is specialised at global scope,
// and it must come before the first use of the type in a Qt container.
BW_DECLARE_TABLE_TYPEINFO(Category, Categories);
// A further table needs this line too, and a BW_DEFINE_TABLE with the same two names, or its
// toJson and toString won't link.
BW_DECLARE_TABLE_TYPEINFO(ShoppingCategory, ShoppingCategories);
