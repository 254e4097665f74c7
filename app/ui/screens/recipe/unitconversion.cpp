/*
 * Chooses a conversion rule for a unit from one of two constant tables and rewrites an amount with
 * it. convertUnits finds the rule through conversionRule, lets scaleQuantityString apply the
 * factor, and supplies formatConvertedAmount as the number format. When either step finds nothing
 * to convert, the input goes back as it came. The tables are built on first use and not changed
 * afterwards, so the functions need no order of calls.
 */
#include "app/ui/screens/recipe/unitconversion.h"

#include "app/providers/appsettings.h"
#include "app/ui/screens/recipe/servingsscaling.h"
#include "app/utils/numbertext.h"

#include <QHash>

#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using RuleTable = QHash<QString, ConversionRule>;

// Gives each spelling in a row its own entry with a copy of the row's rule. Spellings must be
// lower case, because conversionRule lowers the unit before it looks; a spelling listed twice
// would keep the later rule.
RuleTable makeTable(std::initializer_list<std::pair<std::initializer_list<QStringView>, ConversionRule>> rows)
{
    RuleTable table;
    for (const auto &[sources, rule] : rows) {
        for (const QStringView source : sources) {
            table.insert(source.toString(), rule);
        }
    }
    return table;
}

const RuleTable &toImperialRules()
{
    static const RuleTable table = makeTable({
        { { u"ml", u"milliliter", u"milliliters" }, { u"fl oz"_s, 0.033814 } },
        { { u"l", u"liter", u"liters" }, { u"qt"_s, 1.05669 } },
        { { u"g", u"gram", u"grams" }, { u"oz"_s, 0.035274 } },
        { { u"kg", u"kilogram", u"kilograms" }, { u"lb"_s, 2.20462 } },
        { { u"cm" }, { u"in"_s, 0.393701 } },
        { { u"mm" }, { u"in"_s, 0.0393701 } },
    });
    return table;
}

// Not the mirror image of the other table: cups become ml here, while ml becomes fl oz there, so
// converting there and back can end in another unit.
const RuleTable &toMetricRules()
{
    static const RuleTable table = makeTable({
        { { u"oz", u"ounce", u"ounces" }, { u"g"_s, 28.3495 } },
        { { u"lb", u"lbs", u"pound", u"pounds" }, { u"kg"_s, 0.453592 } },
        { { u"cup", u"cups" }, { u"ml"_s, 236.588 } },
        { { u"fl oz" }, { u"ml"_s, 29.5735 } },
        { { u"qt", u"quart", u"quarts" }, { u"l"_s, 0.946353 } },
        { { u"gal", u"gallon", u"gallons" }, { u"l"_s, 3.78541 } },
        { { u"tsp", u"teaspoon", u"teaspoons" }, { u"ml"_s, 4.92892 } },
        { { u"tbsp", u"tablespoon", u"tablespoons" }, { u"ml"_s, 14.7868 } },
        { { u"in", u"inch", u"inches" }, { u"cm"_s, 2.54 } },
        { { u"pt", u"pint", u"pints" }, { u"ml"_s, 473.176 } },
    });
    return table;
}

} // namespace

UnitConversion initialUnitConversion(MeasurementSystem system)
{
    return system == MeasurementSystem::Metric ? UnitConversion::ToMetric : UnitConversion::ToImperial;
}

UnitConversion toggledUnitConversion(UnitConversion current, UnitConversion chosen)
{
    return current == chosen ? UnitConversion::None : chosen;
}

std::optional<ConversionRule> conversionRule(QStringView unit, UnitConversion conversion)
{
    if (conversion == UnitConversion::None) {
        return std::nullopt;
    }
    const RuleTable &table = conversion == UnitConversion::ToImperial ? toImperialRules() : toMetricRules();
    // Only the ends are trimmed, so " Fl Oz " finds "fl oz", but two blanks between the words
    // would miss.
    const auto found = table.constFind(unit.trimmed().toString().toLower());
    if (found == table.cend()) {
        return std::nullopt;
    }
    return *found;
}

QString formatConvertedAmount(double value)
{
    if (value >= 10) {
        // std::round takes halves away from zero.
        return numbertext::toFixed(std::round(value), 0);
    }
    // The decimals follow the size before rounding: 9.96 takes one decimal, becomes "10.0" and
    // ends as "10".
    const int decimals = value >= 1 ? 1 : value >= 0.1 ? 2 : value >= 0.01 ? 3 : 4;
    return scaling::withoutTrailingZeros(numbertext::toFixed(value, decimals));
}

AmountWithUnit convertUnits(const QString &amount, const QString &unit, UnitConversion conversion)
{
    AmountWithUnit unchanged { amount, unit };
    if (conversion == UnitConversion::None || unit.isEmpty()) {
        return unchanged;
    }
    const std::optional<ConversionRule> rule = conversionRule(unit, conversion);
    if (!rule) {
        return unchanged;
    }
    // The toolkit calls the formatter once per bound it found; no call means there was no amount.
    bool formatted = false;
    AmountWithUnit converted = scaleQuantityString(amount, unit, rule->factor, [&formatted](double value) {
        formatted = true;
        return formatConvertedAmount(value);
    });
    if (!formatted) {
        return unchanged;
    }
    // The unit comes from the rule, not from the scaled result. For "2" and "cups" to metric, 2 ×
    // 236.588 is 473.176, shown as "473" with "ml".
    return { converted.amount, rule->targetUnit };
}

} // namespace bw
