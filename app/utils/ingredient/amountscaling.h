#pragma once

#include "app/utils/ingredient/amount.h"

#include <QString>

#include <functional>
#include <optional>

// Adding amounts in different units and scaling amount texts by a servings factor, written with a unit
// that reads naturally (12 tsp become 4 tbsp, 8 tbsp become "½ cup"). Units are the canonical ones of
// parseIngredient(), compared exactly.
namespace bw {

struct UnitAmount
{
    double amount = 0;
    std::optional<QString> unit;

    friend bool operator==(const UnitAmount &, const UnitAmount &) = default;
};

// An amount text with the unit to show it with.
struct AmountWithUnit
{
    QString amount;
    QString unit;

    friend bool operator==(const AmountWithUnit &, const AmountWithUnit &) = default;
};

using AmountFormatter = std::function<QString(double)>;

// Whether two amounts can be added: both without a unit, the same unit, or both volumes or both weights
// ("oz" is both).
[[nodiscard]] bool areUnitsCompatible(const std::optional<QString> &firstUnit, const std::optional<QString> &secondUnit);

// The sum, in a unit that suits its size when the units differ (200 ml and 1 l give about 1.268 quart).
// An amount without a unit next to one with a unit, or in a unit that cannot be added, is dropped:
// callers that must keep it test areUnitsCompatible() first. The sum is not rounded.
[[nodiscard]] UnitAmount combineAmounts(
    const std::optional<QString> &firstUnit, const std::optional<QString> &secondUnit, double firstAmount, double secondAmount);

// The amount text scaled by the factor ("1-2" × 2 is "2-4"); a single amount without a formatter of its
// own moves to a larger unit when that reads cleanly ("3" tbsp × 2 is "⅜" cup). Text that is not an
// amount ("to taste") comes back unchanged, and so does everything for a factor of exactly 1.
[[nodiscard]] AmountWithUnit scaleQuantityString(const QString &amount, const QString &unit, double factor, const AmountFormatter &format = {});

// The amount in the other unit when both are volumes or both weights; nothing otherwise.
[[nodiscard]] std::optional<double> convertAmount(double amount, const QString &fromUnit, const QString &toUnit);

// The amount in the next larger unit when it is at least one of them and reads as a whole number or a
// common fraction there (4 tbsp is "¼" cup, 3 tbsp stays); otherwise the amount and the unit as given.
[[nodiscard]] AmountWithUnit formatScaledWithUnit(double amount, const QString &unit);

// "2 cups flour": the scaled amount, the unit (cups, pints, quarts and gallons plural above one) and the name.
[[nodiscard]] QString scaledIngredientLabel(const std::optional<QString> &amount, const std::optional<QString> &unit, const QString &name, double factor);

// The range or the single amount of an amount text, reading a thousands comma by the text after it:
// "1,250" before "g" is 1250, before "kg" 1.25.
[[nodiscard]] std::optional<AmountRange> amountBounds(const QString &amountText, const QString &followingText);

} // namespace bw
