#pragma once

#include "app/database/record.h"

// The user's own courses and recipe categories, each belonging to one cookbook. The two tables have
// the same columns and differ only in the default emoji. The sync journal names these rows
// "customCourses" and "customCategories".
#define BW_CUSTOM_TAXONOMY_COLUMNS(X, emojiDefault)                                                                                                            \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(cookbookId, CookbookId, Text, NotNull, u"cookbook_id")                                                                                                   \
    X(name, Name, Text, NotNull, u"name")                                                                                                                      \
    X(emoji, Emoji, Text, NotNull, u"emoji", .defaultSql = emojiDefault)                                                                                       \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

// Fork and knife with plate, U+1F37D U+FE0F.
#define BW_CUSTOM_COURSES_COLUMNS(X) BW_CUSTOM_TAXONOMY_COLUMNS(X, u"'\U0001F37D\uFE0F'")
// Label, U+1F3F7 U+FE0F.
#define BW_CUSTOM_CATEGORIES_COLUMNS(X) BW_CUSTOM_TAXONOMY_COLUMNS(X, u"'\U0001F3F7\uFE0F'")

namespace bw {

BW_DECLARE_TABLE(CustomCourse, CustomCourses, u"custom_courses", BW_CUSTOM_COURSES_COLUMNS, WithRowId, u"id");
BW_DECLARE_TABLE(CustomCategory, CustomCategories, u"custom_categories", BW_CUSTOM_CATEGORIES_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(CustomCourse, CustomCourses);
BW_DECLARE_TABLE_TYPEINFO(CustomCategory, CustomCategories);
