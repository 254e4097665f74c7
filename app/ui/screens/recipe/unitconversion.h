#pragma once

#include "app/utils/ingredient/amountscaling.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

enum class MeasurementSystem;

// How the open recipe's amounts are shown: as written, imperial ones as metric, or metric ones as
// imperial. Only the display changes; nothing is stored.
enum class UnitConversion { None, ToMetric, ToImperial };

struct ConversionRule
{
    QString targetUnit;
    double factor = 1;

    friend bool operator==(const ConversionRule &, const ConversionRule &) = default;
};

// The conversion a recipe opens with: the user's own system.
[[nodiscard]] UnitConversion initialUnitConversion(MeasurementSystem system);

// What choosing a conversion sheet entry leaves in force: the entry, or none when it was in force.
[[nodiscard]] UnitConversion toggledUnitConversion(UnitConversion current, UnitConversion chosen);

// The rule for a unit (any letter case, blanks around it ignored), if the conversion converts it.
// "fl oz" is one unit; "floz" and "fl. oz" are none.
[[nodiscard]] std::optional<ConversionRule> conversionRule(QStringView unit, UnitConversion conversion);

// The number format of converted amounts: whole from 10 on, else 1 to 4 decimals by size, without
// trailing zeros (236.588 gives "237", 4.92892 "4.9", 0.19685 "0.2").
[[nodiscard]] QString formatConvertedAmount(double value);

// The amount and unit to show. An already scaled amount text ("2-3", "1 ½") is converted bound by
// bound; a unit without a rule, or an amount that holds no number ("a pinch"), comes back unchanged,
// so a unit is never replaced without its amount.
[[nodiscard]] AmountWithUnit convertUnits(const QString &amount, const QString &unit, UnitConversion conversion);

} // namespace bw
