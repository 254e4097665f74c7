/*
 * Describes the meal_plans table as one macro list of columns and declares its record type from
 * it, keyed by id. Only id and date must come from the caller on insert; the other columns either
 * accept NULL or have a default. A default applies when the INSERT leaves the column out, while an
 * explicit NULL in a NotNull column is refused by validateColumns.
 */
#pragma once

#include "app/database/record.h"

// The meal plan: one row per planned meal on a calendar day (date: the day's local midnight), with
// a recipe or without one, an optional time of day, a meal type ("Breakfast", "Lunch", "Dinner",
// ...), notes, a card colour and planned servings. The sync journal names these rows "mealPlans".
#define BW_MEAL_PLANS_COLUMNS(X)                                                                                                                               \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(date, Date, DateTime, NotNull, u"date")                                                                                                                  \
    X(time, Time, DateTime, Nullable, u"time")                                                                                                                 \
    X(name, Name, Text, Nullable, u"name")                                                                                                                     \
    X(mealType, MealType, Text, NotNull, u"meal_type", .defaultSql = u"'Dinner'")                                                                              \
    X(customMeal, CustomMeal, Text, Nullable, u"custom_meal")                                                                                                  \
    X(recipeId, RecipeId, Text, Nullable, u"recipe_id")                                                                                                        \
    X(notes, Notes, Text, Nullable, u"notes")                                                                                                                  \
    X(cardColor, CardColor, Text, Nullable, u"card_color")                                                                                                     \
    X(servings, Servings, Integer, Nullable, u"servings")                                                                                                      \
    X(alertEnabled, AlertEnabled, Boolean, NotNull, u"alert_enabled", .defaultSql = u"0")                                                                      \
    X(alertSent, AlertSent, Boolean, NotNull, u"alert_sent", .defaultSql = u"0")                                                                               \
    X(createdAt, CreatedAt, DateTime, NotNull, u"created_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(updatedAt, UpdatedAt, DateTime, NotNull, u"updated_at", .defaultSql = ::bw::defaultNow)                                                                  \
    X(deletedAt, DeletedAt, DateTime, Nullable, u"deleted_at")

namespace bw {

// A row inserted with just id and date becomes a 'Dinner' with both alert flags 0 and both times
// set by their default. The defaults are SQL text, which is why Dinner carries its own single
// quotes and 0 has none. The updated_at default works on insert only, so an update that leaves the
// column out keeps the old time. As id is the whole key, two meals may share a date and meal type,
// and recipe_id carries no foreign key.
BW_DECLARE_TABLE(MealPlan, MealPlans, u"meal_plans", BW_MEAL_PLANS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(MealPlan, MealPlans);
