/*
 * Describes the recipes table as one macro list of columns and declares its record type from it,
 * keyed by id. An insert has to supply id, cookbook_id and title; the remaining NotNull columns
 * are two flags that start at 0 and two times that have a default. The list makes cookbook_id a
 * foreign key, so where SQLite enforces foreign keys the cookbook row has to exist before its
 * recipes. In turn recipe_links refers to id here from two columns, so under enforcement a recipe
 * still named there can't be deleted.
 */
#pragma once

#include "app/database/record.h"

// The recipe collection: one row per recipe, each in one cookbook. A recipe with deleted_at set is in
// the trash. category_id holds NULL or category ids joined by "," without spaces. The sync journal
// names these rows "recipes".
#define BW_RECIPES_COLUMNS(X)                                                                                                                                  \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(cookbookId, CookbookId, Text, NotNull, u"cookbook_id", .constraint = u"REFERENCES cookbooks (id)")                                                       \
    X(title, Title, Text, NotNull, u"title")                                                                                                                   \
    X(description, Description, Text, Nullable, u"description")                                                                                                \
    X(servings, Servings, Text, Nullable, u"servings")                                                                                                         \
    X(prepTimeMinutes, PrepTimeMinutes, Integer, Nullable, u"prep_time_minutes")                                                                               \
    X(cookTimeMinutes, CookTimeMinutes, Integer, Nullable, u"cook_time_minutes")                                                                               \
    X(sourceUrl, SourceUrl, Text, Nullable, u"source_url")                                                                                                     \
    X(imagePath, ImagePath, Text, Nullable, u"image_path")                                                                                                     \
    X(imageServerPath, ImageServerPath, Text, Nullable, u"image_server_path")                                                                                  \
    X(courseId, CourseId, Text, Nullable, u"course_id")                                                                                                        \
    X(categoryId, CategoryId, Text, Nullable, u"category_id")                                                                                                  \
    X(rating, Rating, Integer, Nullable, u"rating")                                                                                                            \
    X(notes, Notes, Text, Nullable, u"notes")                                                                                                                  \
    X(nutritionJson, NutritionJson, Text, Nullable, u"nutrition_json")                                                                                         \
    X(isFavorite, IsFavorite, Boolean, NotNull, u"is_favorite", .defaultSql = u"0")                                                                            \
    X(isPinned, IsPinned, Boolean, NotNull, u"is_pinned", .defaultSql = u"0")                                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")                                                                                                 \
    X(lastViewedAt, LastViewedAt, DateTime, Nullable, u"last_viewed_at")                                                                                       \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(updatedAt, UpdatedAt, DateTime, NotNull, u"updated_at", .defaultSql = ::bw::defaultNow)

namespace bw {

// category_id can't be compared as a single id: a recipe in categories a and b holds "a,b", so a
// test for equality with "a" misses it, and a plain substring search for "a" would also hit an id
// such as "ab". Split the text at the commas, or put a comma at both ends of text and id: ",a,b,"
// contains ",a,". servings is Text and can hold "4-6", whereas the servings of a meal plan is an
// Integer, so moving a value between them needs a conversion that can fail.
BW_DECLARE_TABLE(Recipe, Recipes, u"recipes", BW_RECIPES_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(Recipe, Recipes);
