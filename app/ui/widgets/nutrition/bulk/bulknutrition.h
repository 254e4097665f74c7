#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/services/nutrition/bulknutritioncontrol.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace bw {

class Router;

namespace nutrition {

// The most the bulk nutrition sheet takes of a wide window; narrow ones show it as a bottom sheet.
inline constexpr double bulkNutritionSheetMaxWidth = 520;
inline constexpr double bulkNutritionSheetMaxHeight = 680;

// What the bulk nutrition sheet is opened with.
struct BulkNutritionSheetRequest
{
    // The cookbook whose recipes to calculate; none for every recipe of the library.
    std::optional<Cookbook> cookbook;
    // Opens a recipe of the run's list on the router of the place the sheet was opened from; empty
    // where there is no router, and the sheet's rows then open nothing.
    std::function<void(const QString &recipeId)> openRecipe;
    // The adaptive sheet's options: at most 520 by 680 as a dialog.
    QVariantMap sheetOptions;
};

// The request for a cookbook (or the whole library) opened from a place with the router, or none.
[[nodiscard]] BulkNutritionSheetRequest bulkNutritionSheetRequest(std::optional<Cookbook> cookbook, Router *router);

} // namespace nutrition
} // namespace bw
