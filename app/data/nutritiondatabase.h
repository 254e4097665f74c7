#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The built-in nutrition table: values per 100 g of common foods, found for an ingredient name without
// any database. The calculator looks a row's English name up here before the shipped food list. All of
// it is constant data and pure functions; the key index is built once, on first use, from any thread.
namespace bw::food {

// One entry of the table, per 100 g of the food: kcal, grams of protein, carbohydrates, fat, fibre and
// sugar, and milligrams of sodium.
struct BasicNutrients
{
    double calories = 0;
    double protein = 0;
    double carbohydrates = 0;
    double fat = 0;
    double fiber = 0;
    double sugar = 0;
    double sodium = 0;

    friend bool operator==(const BasicNutrients &, const BasicNutrients &) = default;
};

struct NutritionMatch
{
    QString key;
    BasicNutrients values;
};

namespace NutritionDatabase {

// The table key that an ingredient name stands for, with its values: the best key of the name's most
// specific phrase that does not name another food ("garlic" never answers "garlic powder", but does
// answer "garlic paste"), else of the next phrase; nothing when no phrase finds one.
[[nodiscard]] std::optional<NutritionMatch> findMatch(const QString &text);

// The values of a found key for the state the row describes. The main table holds cooked values where a
// food changes with cooking; the dry grains and pasta, dried beans and raw poultry give theirs when the
// row's tokens (its English name and notes) do not say the food is cooked.
[[nodiscard]] BasicNutrients forState(const QString &key, const BasicNutrients &values, const QStringList &tokens);

// Whether a food word, as a head word, turns one food into another ("powder", "milk", "noodle").
[[nodiscard]] bool isFoodChangingWord(QStringView word);

} // namespace NutritionDatabase

// The name cleaned into a query for the shipped food list: lower case, the 24 accented letters folded,
// without brackets, a trailing purpose ("for the water"), a leading amount and unit, cooking words,
// portion words and commas, its last word made singular ("yellow onions" yellow onion).
[[nodiscard]] QString stripCookingModifiers(const QString &text);

} // namespace bw::food
