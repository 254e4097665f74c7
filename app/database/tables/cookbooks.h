/*
 * Describes the cookbooks table as one macro list, in which each X entry gives a column's member
 * name, its capitalised form, type, nullability, SQL name and optional settings. BW_DECLARE_TABLE
 * takes the list inside namespace bw with the record name, table name and key, and the type info
 * line follows once the namespace is closed. The dotted settings are designated initialisers, so
 * several on one column must follow the order in which the struct declares them.
 */
#pragma once

#include "app/database/record.h"

// The user's cookbooks: named collections into which every recipe is filed; besides the user's own
// they hold cookbooks another account shares (shared_owner_id) and ones saved from the community.
// The sync journal names these rows "cookbooks".
#define BW_COOKBOOKS_COLUMNS(X)                                                                                                                                \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(name, Name, Text, NotNull, u"name")                                                                                                                      \
    X(description, Description, Text, Nullable, u"description")                                                                                                \
    X(imagePath, ImagePath, Text, Nullable, u"image_path")                                                                                                     \
    X(imageServerPath, ImageServerPath, Text, Nullable, u"image_server_path")                                                                                  \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(updatedAt, UpdatedAt, DateTime, Nullable, u"updated_at")                                                                                                 \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")                                                                                                 \
    X(sharedOwnerId, SharedOwnerId, Text, Nullable, u"shared_owner_id")                                                                                        \
    X(communitySourceId, CommunitySourceId, Text, Nullable, u"community_source_id")                                                                            \
    X(communitySourceVersion, CommunitySourceVersion, Integer, Nullable, u"community_source_version")                                                          \
    X(communityUpdateVersion, CommunityUpdateVersion, Integer, Nullable, u"community_update_version")                                                          \
    X(communityManifest, CommunityManifest, Text, Nullable, u"community_manifest")

namespace bw {

// NotNull on id is needed although id is the key, since SQLite lets a TEXT primary key of a rowid
// table hold NULL. Unlike created_at, updated_at has no default: a cookbook inserted without one
// has NULL there, and code that sorts or compares by it must allow for that.
BW_DECLARE_TABLE(Cookbook, Cookbooks, u"cookbooks", BW_COOKBOOKS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(Cookbook, Cookbooks);
