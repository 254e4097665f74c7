#pragma once

#include "app/models/nutritiondata.h"

#include <QMap>
#include <QString>

#include <optional>

namespace bw {
class UsdaFood;
}

// A food of the shipped food list as the matching, the calculator and the edit dialog see it, and the
// nutrition of an amount of it. Plain values and pure functions, safe from any thread.
namespace bw::nutrition {

// FoodData Central nutrient id to the amount in 100 g, in the id's own unit (kcal, g, mg or µg).
using NutrientAmounts = QMap<int, double>;

struct UsdaFoodResult
{
    qint64 fdcId = 0;
    QString description;
    std::optional<QString> dataType;
    std::optional<QString> brandName;
    std::optional<QString> brandOwner;
    std::optional<double> servingSize;
    std::optional<QString> servingSizeUnit;
    std::optional<QString> householdServing;
    std::optional<QString> foodCategory;
    std::optional<QString> searchKeywords;
    NutrientAmounts nutrients;
    // Set only on the copy the automatic matching gives for a weak best match.
    bool isLowConfidence = false;
    // The score for which the automatic matching picked the food from a search; none for a food read
    // from the table or the user's saved choice.
    std::optional<double> matchScore;

    // The row's fields; its nutrients_json read as an object of decimal ids to numbers, or no
    // nutrients at all when any part of it does not read (a partly read map would understate the food).
    [[nodiscard]] static UsdaFoodResult fromDatabase(const UsdaFood &row);
    // The same food marked low-confidence; the nutrients are shared, not copied.
    [[nodiscard]] UsdaFoodResult lowConfidenceCopy() const;
    // kcal in 100 g (nutrient 1008); nothing when the food has no energy value.
    [[nodiscard]] std::optional<double> calories() const;

    friend bool operator==(const UsdaFoodResult &, const UsdaFoodResult &) = default;
};

// The 35 nutrients of the given grams of a food: each one its id's amount times grams / 100, absent
// where the food has no such id. The descriptive fields stay absent.
[[nodiscard]] NutritionData calculateNutrition(const NutrientAmounts &nutrients, double grams);

// The key a food choice is saved and looked up under: lower case, trimmed, each run of white space
// one blank (" Chicken  Breast " is "chicken breast").
[[nodiscard]] QString normalizeMappingName(const QString &ingredientName);

} // namespace bw::nutrition
