/*
 * Describes two tables, the stored foods and the food chosen for an ingredient name, and declares
 * a record type for each. A lookup goes from the name to fdc_id in ingredient_usda_mappings and
 * from there to the row in usda_foods. Since no foreign key links them, the second step can find
 * nothing, and an inner join would drop the mapping from the result; code that needs the mapping
 * in either case uses an outer join.
 */
#pragma once

#include "app/database/record.h"

// The local copy of the food list, keyed by FoodData Central id, which as the table's single INTEGER
// key is the row id itself; nutrients_json holds the nutrient values as JSON text.
#define BW_USDA_FOODS_COLUMNS(X)                                                                                                                               \
    X(fdcId, FdcId, Integer, NotNull, u"fdc_id")                                                                                                               \
    X(description, Description, Text, NotNull, u"description")                                                                                                 \
    X(dataType, DataType, Text, Nullable, u"data_type")                                                                                                        \
    X(brandName, BrandName, Text, Nullable, u"brand_name")                                                                                                     \
    X(brandOwner, BrandOwner, Text, Nullable, u"brand_owner")                                                                                                  \
    X(gtinUpc, GtinUpc, Text, Nullable, u"gtin_upc")                                                                                                           \
    X(servingSize, ServingSize, Real, Nullable, u"serving_size")                                                                                               \
    X(servingSizeUnit, ServingSizeUnit, Text, Nullable, u"serving_size_unit")                                                                                  \
    X(householdServing, HouseholdServing, Text, Nullable, u"household_serving")                                                                                \
    X(nutrientsJson, NutrientsJson, Text, NotNull, u"nutrients_json")                                                                                          \
    X(foodCategory, FoodCategory, Text, Nullable, u"food_category")                                                                                            \
    X(ingredients, Ingredients, Text, Nullable, u"ingredients")                                                                                                \
    X(isBundled, IsBundled, Boolean, NotNull, u"is_bundled", .defaultSql = u"0")                                                                               \
    X(searchKeywords, SearchKeywords, Text, Nullable, u"search_keywords")                                                                                      \
    X(cachedAt, CachedAt, DateTime, NotNull, u"cached_at", .defaultSql = ::bw::defaultNow)

// Which food the user or the matcher chose for an ingredient name (lower case, trimmed, runs of
// white space as one blank). fdc_id is not tied to usda_foods.
#define BW_INGREDIENT_USDA_MAPPINGS_COLUMNS(X)                                                                                                                 \
    X(ingredientName, IngredientName, Text, NotNull, u"ingredient_name")                                                                                       \
    X(fdcId, FdcId, Integer, NotNull, u"fdc_id")                                                                                                               \
    X(gramsPer, GramsPer, Real, Nullable, u"grams_per")                                                                                                        \
    X(portionDescription, PortionDescription, Text, Nullable, u"portion_description")                                                                          \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)

namespace bw {

// gtin_upc is Text and so keeps leading zeros: "0123" stored as an Integer would come back as 123.
// nutrients_json is NotNull with no default, so a food without nutrient values still needs a text
// there. When a food is written again through upsertStatement, only the columns passed are
// changed: leave out is_bundled and a flag of 1 stays 1, pass it and the new value wins.
BW_DECLARE_TABLE(UsdaFood, UsdaFoods, u"usda_foods", BW_USDA_FOODS_COLUMNS, WithoutRowId, u"fdc_id");
// With ingredient_name as the whole key, a name has at most one food, while many names may share
// one fdc_id. SQLite compares text byte by byte by default, so a name must be brought to its
// normal form both for writing and for looking up: "Red  Onion" finds nothing where "red onion" is
// stored. An upsert without created_at keeps the time of the first choice.
BW_DECLARE_TABLE(
    IngredientUsdaMapping, IngredientUsdaMappings, u"ingredient_usda_mappings", BW_INGREDIENT_USDA_MAPPINGS_COLUMNS, WithRowId, u"ingredient_name");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(UsdaFood, UsdaFoods);
