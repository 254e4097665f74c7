#pragma once

#include "app/models/nutritiondata.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace bw {

class AppLocalizations;

namespace nutrition {

// One nutrient the nutrition screens know: its field in NutritionData, its English label, its unit and
// reference daily amount (the FDA's adult values of 2016), its group and whether it is shown indented
// under the nutrient above it.
struct NutrientInfo
{
    QStringView key;
    QStringView label;
    QStringView unit; // "kcal", "g", "mg" or "mcg"
    std::optional<double> dailyValue;
    QStringView category; // "Macronutrients", "Minerals" or "Vitamins"
    bool isSub = false;
    NutritionData::Nutrient nutrient = NutritionData::Calories;
};

// The 34 nutrients in the order every nutrition view lists them; water has no row.
[[nodiscard]] std::span<const NutrientInfo> nutrientCatalogue();

// The row of exactly that key ("Calories" names none).
[[nodiscard]] const NutrientInfo *getNutrientInfo(QStringView key);

// The catalogue's label of the key; the English label for a row without one; the key itself otherwise.
[[nodiscard]] QString localizedNutrientLabel(QStringView key, const AppLocalizations &catalogue);

// The catalogue's name of "Macronutrients", "Minerals" or "Vitamins"; any other text as it is.
[[nodiscard]] QString localizedNutrientCategory(QStringView category, const AppLocalizations &catalogue);

// An amount without its unit: one decimal below 10 unless whole ("2.5", "3"), else the nearest whole
// number, halves away from zero; always with a point, whatever the language.
[[nodiscard]] QString formatNutrientAmount(double amount);

} // namespace nutrition
} // namespace bw
