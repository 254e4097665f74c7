/*
 * Describes the tags table as one macro list of columns and declares its record type from it,
 * keyed by id. An insert needs id and name; is_built_in starts at 0, so a tag counts as built in
 * only when the write says so.
 */
#pragma once

#include "app/database/record.h"

// The labels recipes can carry (recipe_tags), twenty of them built in. The sync journal names these
// rows "tags".
#define BW_TAGS_COLUMNS(X)                                                                                                                                     \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(name, Name, Text, NotNull, u"name")                                                                                                                      \
    X(color, Color, Text, Nullable, u"color")                                                                                                                  \
    X(icon, Icon, Text, Nullable, u"icon")                                                                                                                     \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order", .defaultSql = u"0")                                                                               \
    X(isBuiltIn, IsBuiltIn, Boolean, NotNull, u"is_built_in", .defaultSql = u"0")                                                                              \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

namespace bw {

// recipe_tags may hold a tag id behind an owner's id and a colon, so joining its tag_id to id by
// equality misses such rows: "u1:t5" isn't "t5". The list doesn't make name unique, so two tags
// may share a name and id tells them apart.
BW_DECLARE_TABLE(Tag, Tags, u"tags", BW_TAGS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(Tag, Tags);
