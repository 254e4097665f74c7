/*
 * Turns a row of the food table into a plain value and scales its amounts per 100 g to a weight in
 * grams. Amounts travel as a map from nutrient id to number: fromDatabase fills it from the row's
 * JSON text, and calculateNutrition reads it through a table that pairs ids with fields of the
 * record. An id outside that table stays in the map but adds nothing to a calculated record.
 * Nothing here keeps state between calls.
 */
#include "app/services/nutrition/usdafoodresult.h"

#include "app/database/daos/foodsearch.h"
#include "app/database/tables/usdafoods.h"
#include "app/utils/json.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// A decimal nutrient id as the list writes it ("1008"), with an optional sign as integer parsing takes it.
std::optional<int> nutrientIdOf(const std::string &key)
{
    // toInt gives 0 both for "0" and for a text it cannot read, so only the flag tells them apart:
    // "12a" ends as no id.
    bool ok = false;
    const int id = QString::fromStdString(key).toInt(&ok, 10);
    return ok ? std::optional<int>(id) : std::nullopt;
}

NutrientAmounts nutrientsOf(const QString &json)
{
    const JsonParseResult parsed = parseJson(json);
    if (!parsed.value || !parsed.value->is_object()) {
        return {};
    }
    NutrientAmounts amounts;
    for (const auto &[key, amount] : parsed.value->items()) {
        const std::optional<int> id = nutrientIdOf(key);
        // One bad member empties the whole map: { "1008": 165, "1003": null } gives no amounts,
        // not 165 kcal alone.
        if (!id || !amount.is_number()) {
            return {};
        }
        amounts.insert(*id, amount.get<double>());
    }
    return amounts;
}

// One pairing of the table below. The array takes its length from nutrientCount: when that grows,
// a row left out is filled with zeros and not refused by the compiler.
struct NutrientId
{
    NutritionData::Nutrient nutrient;
    int id;
};

// The FoodData Central id of each nutrient of the record.
constexpr std::array<NutrientId, NutritionData::nutrientCount> nutrientIds { {
    { NutritionData::Calories, 1008 },
    { NutritionData::Protein, 1003 },
    { NutritionData::Carbohydrates, 1005 },
    { NutritionData::Fat, 1004 },
    { NutritionData::Fiber, 1079 },
    { NutritionData::Sugar, 2000 },
    { NutritionData::SaturatedFat, 1258 },
    { NutritionData::TransFat, 1257 },
    { NutritionData::MonounsaturatedFat, 1292 },
    { NutritionData::PolyunsaturatedFat, 1293 },
    { NutritionData::Sodium, 1093 },
    { NutritionData::Potassium, 1092 },
    { NutritionData::Calcium, 1087 },
    { NutritionData::Iron, 1089 },
    { NutritionData::Magnesium, 1090 },
    { NutritionData::Phosphorus, 1091 },
    { NutritionData::Zinc, 1095 },
    { NutritionData::Copper, 1098 },
    { NutritionData::Manganese, 1101 },
    { NutritionData::Selenium, 1103 },
    { NutritionData::VitaminA, 1106 },
    { NutritionData::VitaminC, 1162 },
    { NutritionData::VitaminD, 1114 },
    { NutritionData::VitaminE, 1109 },
    { NutritionData::VitaminK, 1185 },
    { NutritionData::VitaminB1, 1165 },
    { NutritionData::VitaminB2, 1166 },
    { NutritionData::VitaminB3, 1167 },
    { NutritionData::VitaminB5, 1170 },
    { NutritionData::VitaminB6, 1175 },
    { NutritionData::VitaminB12, 1178 },
    { NutritionData::Folate, 1177 },
    { NutritionData::Choline, 1180 },
    { NutritionData::Cholesterol, 1253 },
    { NutritionData::Water, 1051 },
} };

} // namespace

UsdaFoodResult UsdaFoodResult::fromDatabase(const UsdaFood &row)
{
    // The two fields not named here keep their defaults, so a food from the table starts unmarked
    // and without a score.
    return UsdaFoodResult {
        .fdcId = row.fdcId(),
        .description = row.description(),
        .dataType = row.dataType(),
        .brandName = row.brandName(),
        .brandOwner = row.brandOwner(),
        .servingSize = row.servingSize(),
        .servingSizeUnit = row.servingSizeUnit(),
        .householdServing = row.householdServing(),
        .foodCategory = row.foodCategory(),
        .searchKeywords = row.searchKeywords(),
        .nutrients = nutrientsOf(row.nutrientsJson()),
    };
}

UsdaFoodResult UsdaFoodResult::lowConfidenceCopy() const
{
    UsdaFoodResult copy = *this;
    copy.isLowConfidence = true;
    return copy;
}

std::optional<double> UsdaFoodResult::calories() const
{
    // Looked up with constFind so that a stored 0 stays a known 0 kcal, apart from a food without
    // the id.
    const auto energy = nutrients.constFind(1008);
    return energy == nutrients.cend() ? std::nullopt : std::optional<double>(*energy);
}

NutritionData calculateNutrition(const NutrientAmounts &nutrients, double grams)
{
    // For 250 g the factor is 2.5, so 165 kcal in 100 g become 412.5.
    const double factor = grams / 100;
    NutritionData nutrition;
    for (const NutrientId &entry : nutrientIds) {
        if (const auto amount = nutrients.constFind(entry.id); amount != nutrients.cend()) {
            nutrition.setValue(entry.nutrient, *amount * factor);
        }
    }
    return nutrition;
}

QString normalizeMappingName(const QString &ingredientName)
{
    return foodsearch::normalizeMappingName(ingredientName);
}

} // namespace bw::nutrition
