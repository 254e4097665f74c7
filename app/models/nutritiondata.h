#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace bw {

// The nutrition values of a recipe, an ingredient estimate or a sum: 35 nutrients and six descriptive
// fields, each optional (absent is not zero). Its JSON form is what a recipe's nutrition column holds.
//
// A record with calculatedServings holds whole-recipe totals computed for that many servings; one
// without holds per-serving values (records written before the field existed, or from elsewhere).
class NutritionData
{
public:
    // The nutrients in their order, which is the order of the written JSON keys.
    enum Nutrient {
        Calories,
        Protein,
        Carbohydrates,
        Fat,
        Fiber,
        Sugar,
        SaturatedFat,
        TransFat,
        MonounsaturatedFat,
        PolyunsaturatedFat,
        Sodium,
        Potassium,
        Calcium,
        Iron,
        Magnesium,
        Phosphorus,
        Zinc,
        Copper,
        Manganese,
        Selenium,
        VitaminA,
        VitaminC,
        VitaminD,
        VitaminE,
        VitaminK,
        VitaminB1,
        VitaminB2,
        VitaminB3,
        VitaminB5,
        VitaminB6,
        VitaminB12,
        Folate,
        Choline,
        Cholesterol,
        Water,
    };
    static constexpr int nutrientCount = Water + 1;

    // The JSON key of a nutrient ("calories", "saturatedFat", ...).
    [[nodiscard]] static QStringView keyOf(Nutrient nutrient);

    [[nodiscard]] std::optional<double> value(Nutrient nutrient) const;
    void setValue(Nutrient nutrient, std::optional<double> value);

    std::optional<QString> servingSize;
    std::optional<bool> isEstimated;
    std::optional<QDateTime> calculatedAt;
    std::optional<qint64> matchedIngredients;
    std::optional<qint64> totalIngredients;
    std::optional<qint64> calculatedServings;

    // The descriptive fields copyWith sets, in the order of their names.
    struct Descriptive
    {
        std::optional<QDateTime> calculatedAt;
        std::optional<qint64> calculatedServings;
        std::optional<bool> isEstimated;
        std::optional<qint64> matchedIngredients;
        std::optional<QString> servingSize;
        std::optional<qint64> totalIngredients;
    };

    // Reads a decoded JSON object. A nutrient that is not a number, a count that is not an integer
    // (3.0 included) or a descriptive field of the wrong kind fails the whole reading, with the reason
    // in error; an unreadable calculatedAt text is only absent. Unknown keys are ignored.
    //
    // calculatedAt reads the ISO forms other writers store: any number of fraction digits (kept to the
    // millisecond), "Z" or an offset (held as UTC), or no zone (local time).
    [[nodiscard]] static std::optional<NutritionData> fromJson(const Json &object, QString *error = nullptr);
    // The present fields in their order; nutrients as reals (250 is written 250.0), calculatedAt with
    // milliseconds, and with a "Z" unless it is a local time.
    [[nodiscard]] Json toJson() const;

    // Any of calories, protein, carbohydrates, fat, fiber or sugar present.
    [[nodiscard]] bool isNotEmpty() const;
    // The record with the given descriptive fields replaced; one not given keeps its value, so a field
    // can be set but never cleared. The nutrients stay.
    [[nodiscard]] NutritionData copyWith(const Descriptive &fields = {}) const;
    // The nutrients added field by field, absent counting as 0 where the other side has a value. The
    // sum has no descriptive fields: they describe one record, not a sum.
    friend NutritionData operator+(const NutritionData &left, const NutritionData &right);
    // Every present nutrient times the factor; the descriptive fields stay. A factor of exactly 1
    // gives the record unchanged.
    [[nodiscard]] NutritionData scaled(double factor) const;
    // The values of one serving: a per-serving record as it is; totals divided by the given servings
    // when at least 1, else by calculatedServings.
    [[nodiscard]] NutritionData perServingOf(std::optional<qint64> servings) const;
    // The values of the whole recipe: totals as they are; per-serving values times the given servings,
    // or as they are when none or below 1 is given.
    [[nodiscard]] NutritionData totalOf(std::optional<qint64> servings) const;
    // The whole-recipe record of values typed in per serving: times the servings (none or below 1
    // counts as 1), with calculatedServings set to that count.
    [[nodiscard]] static NutritionData storedFromPerServing(const NutritionData &perServing, std::optional<qint64> servings);

    friend bool operator==(const NutritionData &, const NutritionData &) = default;

private:
    std::array<std::optional<double>, nutrientCount> m_nutrients {};
};

// The servings count of a recipe's free-text servings: the first number before a servings word
// ("4-6 servings" gives 4), else the first run of digits ("Makes 12 cookies"); nothing for 0 or none.
[[nodiscard]] std::optional<qint64> servingsCountOf(const std::optional<QString> &servings);

// A recipe's nutrition JSON text read as a record, with the reason when it is not one.
struct NutritionJsonRead
{
    std::optional<NutritionData> value;
    QString error;
};
[[nodiscard]] NutritionJsonRead readNutritionJson(QStringView text);

} // namespace bw
