/*
 * Adds, converts and scales amounts with the help of two constant tables, which tie volumes to
 * millilitres and weights to grams. Two different units can be added or converted when one table
 * holds both. Sums run in the base unit and come out in the largest unit that fits. Scaling reads
 * the text into a low and a high end, multiplies both and, for a single amount, may move up one
 * unit if the result reads cleanly. The ingredient label is built on that scaling and settles the
 * plural last.
 */
#include "app/utils/ingredient/amountscaling.h"

#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/trimming.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cmath>

namespace bw {

using namespace Qt::StringLiterals;

namespace {

// "oz" stands here and among the weights, so its partner decides what it means: with "cup" it is a
// volume, with "lb" a weight.
const QHash<QString, double> &millilitresPerUnit()
{
    static const QHash<QString, double> table {
        { u"cup"_s, 236.588 },
        { u"tbsp"_s, 14.787 },
        { u"tsp"_s, 4.929 },
        { u"ml"_s, 1.0 },
        { u"l"_s, 1000.0 },
        { u"pint"_s, 473.176 },
        { u"quart"_s, 946.353 },
        { u"gallon"_s, 3785.41 },
        { u"oz"_s, 29.5735 },
        { u"fl oz"_s, 29.5735 },
    };
    return table;
}

const QHash<QString, double> &gramsPerUnit()
{
    static const QHash<QString, double> table {
        { u"g"_s, 1.0 },
        { u"kg"_s, 1000.0 },
        { u"lb"_s, 453.592 },
        { u"oz"_s, 28.3495 },
    };
    return table;
}

// Keys are compared exactly, so "Cup" or "cups" is not found; units have to be normalised before
// they get here.
bool bothIn(const QHash<QString, double> &table, const QString &first, const QString &second)
{
    return table.contains(first) && table.contains(second);
}

// Needs bothIn() to have passed for this table: an unknown unit has the value 0 here, and its
// amount would vanish from the sum.
double total(const QHash<QString, double> &table, const QString &firstUnit, const QString &secondUnit, double firstAmount, double secondAmount)
{
    return firstAmount * table.value(firstUnit) + secondAmount * table.value(secondUnit);
}

// The threshold decides whether the unit is taken, the size is what the amount is divided by; for
// the larger volumes the two differ.
struct UnitStep
{
    double threshold;
    double size;
    QString unit;
};

// Gallons, quarts and cups start at the rounded-down whole numbers of their sizes, so 236.2 ml is
// about 0.998 cup rather than 16 tablespoons.
UnitAmount chooseBestVolumeUnit(double millilitres)
{
    // The first step that fits wins, so the sizes have to fall from top to bottom. 250 ml passes
    // over gallon and quart and gives 250 / 236.588, about 1.057 cup. Pints are left out, so a
    // pint's worth comes out as 2 cups.
    static const std::array<UnitStep, 5> steps { {
        { 3785, 3785.41, u"gallon"_s },
        { 946, 946.353, u"quart"_s },
        { 236, 236.588, u"cup"_s },
        { 14.787, 14.787, u"tbsp"_s },
        { 4.929, 4.929, u"tsp"_s },
    } };
    for (const UnitStep &step : steps) {
        if (millilitres >= step.threshold)
            return { millilitres / step.size, step.unit };
    }
    return { millilitres, u"ml"_s };
}

UnitAmount chooseBestWeightUnit(double grams)
{
    // Metric weights leave their units as well: 1 kg and 500 g make 1500 g, which is about 3.307
    // lb. Below one ounce the sum stays in grams.
    static const std::array<UnitStep, 2> steps { {
        { 453.592, 453.592, u"lb"_s },
        { 28.3495, 28.3495, u"oz"_s },
    } };
    for (const UnitStep &step : steps) {
        if (grams >= step.threshold)
            return { grams / step.size, step.unit };
    }
    return { grams, u"g"_s };
}

// Written as a whole number or with one of the fraction glyphs; "1/16" does not count.
bool isCleanFraction(double value)
{
    // The finite test comes first because subtracting the floor of infinity gives NaN.
    return std::isfinite(value) && (isNearWhole(value) || fractionGlyphFor(value - std::floor(value)).has_value());
}

struct Promotion
{
    QStringList units;
    // The least amount of the smaller unit that may move up. For tablespoons it is 4 and not 16,
    // so that a quarter cup is reached.
    double smallest;
    double perLargerUnit;
    QString largerUnit;
};

// Unit words are compared after cleanedUnit(), so entries have to be lower case and without dots.
// A word stands in one row only, and a promotion goes one step: 48 tsp become 16 tbsp, not 1 cup.
const std::array<Promotion, 6> &promotions()
{
    static const std::array<Promotion, 6> table { {
        { { u"tsp"_s, u"teaspoon"_s, u"teaspoons"_s }, 3, 3, u"tbsp"_s },
        { { u"tbsp"_s, u"tablespoon"_s, u"tablespoons"_s, u"tbs"_s }, 4, 16, u"cup"_s },
        { { u"cup"_s, u"cups"_s, u"c"_s }, 4, 4, u"quart"_s },
        { { u"oz"_s }, 16, 16, u"lb"_s },
        { { u"g"_s }, 1000, 1000, u"kg"_s },
        { { u"ml"_s }, 1000, 1000, u"l"_s },
    } };
    return table;
}

QString cleanedUnit(const QString &unit)
{
    QString cleaned = unit.toLower();
    cleaned.remove(u'.');
    return detail::trimmed(cleaned).toString();
}

// A unit outside the list, among them the already plural "cups", comes back as given.
QString pluralUnit(const QString &unit)
{
    static const QStringList pluralised { u"cup"_s, u"pint"_s, u"quart"_s, u"gallon"_s };
    const QString lowerCased = unit.toLower();
    return pluralised.contains(lowerCased) ? lowerCased + u's' : unit;
}

} // namespace

bool areUnitsCompatible(const std::optional<QString> &firstUnit, const std::optional<QString> &secondUnit)
{
    if (!firstUnit || !secondUnit)
        return !firstUnit && !secondUnit;
    // Equal units fit even when neither table knows them, so cloves can be added to cloves.
    return *firstUnit == *secondUnit || bothIn(millilitresPerUnit(), *firstUnit, *secondUnit) || bothIn(gramsPerUnit(), *firstUnit, *secondUnit);
}

UnitAmount combineAmounts(const std::optional<QString> &firstUnit, const std::optional<QString> &secondUnit, double firstAmount, double secondAmount)
{
    if (!firstUnit && !secondUnit)
        return { firstAmount + secondAmount, std::nullopt };
    // Equal units keep their unit whatever the size: 20 tsp and 10 tsp give 30 tsp.
    if (firstUnit == secondUnit)
        return { firstAmount + secondAmount, firstUnit };
    if (!firstUnit)
        return { secondAmount, secondUnit };
    if (!secondUnit)
        return { firstAmount, firstUnit };
    // Trying volumes before weights decides nothing here: the tables share just "oz", and two "oz"
    // amounts were already added above.
    if (bothIn(millilitresPerUnit(), *firstUnit, *secondUnit))
        return chooseBestVolumeUnit(total(millilitresPerUnit(), *firstUnit, *secondUnit, firstAmount, secondAmount));
    if (bothIn(gramsPerUnit(), *firstUnit, *secondUnit))
        return chooseBestWeightUnit(total(gramsPerUnit(), *firstUnit, *secondUnit, firstAmount, secondAmount));
    return { firstAmount, firstUnit };
}

std::optional<double> convertAmount(double amount, const QString &fromUnit, const QString &toUnit)
{
    // Goes through the base unit: 2 cups are 473.176 ml, divided by 14.787 about 31.999 tbsp.
    // Unlike areUnitsCompatible(), equal units that neither table knows give nothing.
    for (const QHash<QString, double> *table : { &millilitresPerUnit(), &gramsPerUnit() }) {
        if (bothIn(*table, fromUnit, toUnit))
            return amount * table->value(fromUnit) / table->value(toUnit);
    }
    return std::nullopt;
}

std::optional<AmountRange> amountBounds(const QString &amountText, const QString &followingText)
{
    if (const auto range = parseAmountRange(amountText))
        return range;
    // Reached when the text is no range or amount by itself; a number with a thousands comma can
    // still be read with the help of the unit.
    if (const auto value = quantityValue(detail::trimmed(amountText).toString(), followingText))
        return AmountRange { *value, *value };
    return std::nullopt;
}

AmountWithUnit scaleQuantityString(const QString &amount, const QString &unit, double factor, const AmountFormatter &format)
{
    const QString trimmedAmount = detail::trimmed(amount).toString();
    // A factor of 1 returns the text as it was typed, so "0.5" is not rewritten as "½".
    if (trimmedAmount.isEmpty() || factor == 1)
        return { amount, unit };
    const auto bounds = amountBounds(trimmedAmount, unit);
    if (!bounds)
        return { amount, unit };
    const AmountFormatter write = format ? format : AmountFormatter(formatAmount);
    // A range keeps its unit, because its two ends could move to different ones.
    if (bounds->low < bounds->high)
        return { write(bounds->low * factor) % u'-' % write(bounds->high * factor), unit };
    // formatScaledWithUnit() writes with formatAmount(), so an amount with a formatter of its own
    // must not go that way.
    if (format || unit.isEmpty())
        return { write(bounds->low * factor), unit };
    return formatScaledWithUnit(bounds->low * factor, unit);
}

AmountWithUnit formatScaledWithUnit(double amount, const QString &unit)
{
    if (unit.isEmpty())
        return { formatAmount(amount), QString() };
    const QString cleaned = cleanedUnit(unit);
    for (const Promotion &promotion : promotions()) {
        if (!promotion.units.contains(cleaned))
            continue;
        const double larger = amount / promotion.perLargerUnit;
        // Both conditions have to hold: 5 tbsp are enough, but 5/16 = 0.3125 is no common fraction
        // and stays. 1500 g become "1 ½" kg, while 1100 g stay, because 1.1 has no glyph.
        if (amount >= promotion.smallest && isCleanFraction(larger))
            return { formatAmount(larger), promotion.largerUnit };
    }
    return { formatAmount(amount), unit };
}

QString scaledIngredientLabel(const std::optional<QString> &amount, const std::optional<QString> &unit, const QString &name, double factor)
{
    const AmountWithUnit scaled
        = scaleQuantityString(detail::trimmed(amount.value_or(QString())).toString(), detail::trimmed(unit.value_or(QString())).toString(), factor);
    // The plural follows the text as written after scaling, since both unit and rounding can
    // change there: 32 tbsp become "2" cup and then "2 cups", while 1.004 is written "1" and keeps
    // "cup". Words such as "to taste" give no range and leave the unit alone.
    const auto range = parseAmountRange(scaled.amount);
    const QString shownUnit = range && range->high > 1 ? pluralUnit(scaled.unit) : scaled.unit;
    QStringList parts;
    if (!scaled.amount.isEmpty())
        parts << scaled.amount;
    if (!shownUnit.isEmpty())
        parts << shownUnit;
    parts << name;
    return parts.join(u' ');
}

} // namespace bw
