/*
 * Turns a recipe's nutrition values into what a panel draws: figures to show, palette colours,
 * table rows and chart arcs. The functions are free and keep no state, so each result depends on
 * the arguments and the catalogues they read. Data for the table runs in two steps: nutritionFacts
 * picks and labels the nutrients, then factRows formats them and settles percent, bar and divider.
 * Data for the charts runs through macroShares, whose fractions of energy become angles in
 * donutGeometry and percentages in macroStats.
 */
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

NutritionColors nutritionColors(NutritionPalette palette)
{
    switch (palette) {
    // Classic leaves the switch for the return below it, which also serves a value outside the
    // enumerators.
    case NutritionPalette::Classic:
        break;
    case NutritionPalette::Warm:
        return { 0xFFFFB74D, 0xFF26C6DA, 0xFFEC407A, 0xFFFFB74D };
    case NutritionPalette::Cool:
        return { 0xFF9CCC65, 0xFF5C6BC0, 0xFF26C6DA, 0xFF7986CB };
    case NutritionPalette::Mono:
        return { 0xFFFFB300, 0xFFFF8F00, 0xFFE65100, 0xFFFFB300 };
    }
    return { 0xFF66BB6A, 0xFF42A5F5, 0xFFFFA726, 0xFFFF7043 };
}

NutritionData displayedValues(const NutritionData &nutrition, std::optional<qint64> servings, double scale, bool perServing)
{
    if (perServing) {
        return nutrition.perServingOf(servings);
    }
    return nutrition.totalOf(servings).scaled(scale);
}

std::optional<qint64> effectiveServings(std::optional<qint64> servings, double scale)
{
    // At scale 1 the count comes back untouched. Otherwise halves round away from zero: 3 servings
    // at 0.5 make 1.5, given as 2, and 1 serving at 0.25 gives 0.
    if (!servings || scale == 1) {
        return servings;
    }
    return static_cast<qint64>(std::round(static_cast<double>(*servings) * scale));
}

std::optional<qint64> otherFormCalories(const NutritionData &nutrition, std::optional<qint64> servings, double scale, bool perServing)
{
    if (!servings || *servings <= 0) {
        return std::nullopt;
    }
    // The negated flag asks displayedValues for the form not on show, so both figures come from
    // the same calculation. With perServing true this is the whole recipe times the scale.
    const std::optional<double> calories = displayedValues(nutrition, servings, scale, !perServing).value(NutritionData::Calories);
    if (!calories) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::round(*calories));
}

Argb barColor(NutritionData::Nutrient nutrient, std::optional<double> dailyValue, double value, NutritionColors colors, Argb primary)
{
    // The three macros are settled before the daily value is looked at, so they keep their palette
    // colour however far past it they are.
    switch (nutrient) {
    case NutritionData::Protein:
        return colors.protein;
    case NutritionData::Carbohydrates:
        return colors.carbs;
    case NutritionData::Fat:
        return colors.fat;
    default:
        break;
    }
    // The negated comparison also turns away NaN, which a plain <= 0 would let through to the
    // division.
    if (!dailyValue || !(*dailyValue > 0)) {
        return primary;
    }
    const double percent = value / *dailyValue * 100;
    // Both limits are exclusive: exactly 100 % is still orange and exactly 50 % still primary. A
    // value of 30 against a daily value of 50 is 60 %, so orange.
    if (percent > 100) {
        return overDailyValueColor;
    }
    if (percent > 50) {
        return pastHalfDailyValueColor;
    }
    return primary;
}

NutritionFacts nutritionFacts(const NutritionData &values,
    const QStringList &enabledNutrients,
    bool includeMacros,
    bool withBars,
    NutritionColors colors,
    Argb primary,
    const AppLocalizations &catalogue)
{
    NutritionFacts facts;
    for (const NutrientInfo &row : nutrientCatalogue()) {
        const bool macro = row.nutrient == NutritionData::Protein || row.nutrient == NutritionData::Carbohydrates || row.nutrient == NutritionData::Fat;
        if (row.nutrient == NutritionData::Calories || !enabledNutrients.contains(row.key) || (macro && !includeMacros)) {
            continue;
        }
        const std::optional<double> value = values.value(row.nutrient);
        // Only a missing value drops the row; a stored 0 still gets one.
        if (!value) {
            continue;
        }
        // Without bars the colour stays unset rather than falling back to primary. The list is
        // chosen by the catalogue's own category text, not by its localized form.
        NutritionFact fact {
            .label = localizedNutrientLabel(row.key, catalogue),
            .value = *value,
            .unit = row.unit.toString(),
            .dailyValue = row.dailyValue,
            .indented = includeMacros && row.isSub,
            .barColor = withBars ? std::optional(barColor(row.nutrient, row.dailyValue, *value, colors, primary)) : std::nullopt,
        };
        (row.category == u"Macronutrients" ? facts.macronutrients : facts.others).append(std::move(fact));
    }
    return facts;
}

QString moreLabel(const AppLocalizations &catalogue)
{
    return localizedNutrientCategory(u"Minerals", catalogue) + u" · "_s + localizedNutrientCategory(u"Vitamins", catalogue);
}

QList<FactRow> factRows(const QList<NutritionFact> &facts, bool showDailyValue, bool showBars, Argb primary, Argb error)
{
    QList<FactRow> rows;
    rows.reserve(facts.size());
    for (const NutritionFact &fact : facts) {
        std::optional<double> share;
        if (fact.dailyValue && *fact.dailyValue > 0) {
            share = fact.value / *fact.dailyValue;
        }
        // The divider test reads the rows built so far, so it has to run before this row is
        // appended.
        FactRow row {
            .label = fact.label,
            .amount = formatNutrientAmount(fact.value) + u' ' + fact.unit,
            .indented = fact.indented,
            .divider = !rows.isEmpty() && !fact.indented,
            .emphasized = fact.emphasized,
        };
        // The percentage is not capped, while the bar below is: a share of 1.5 reads 150% beside a
        // full bar.
        if (showDailyValue && share) {
            row.percent = formatNutrientAmount(std::round(*share * 100)) + u'%';
        }
        if (showBars && share) {
            row.barFill = std::clamp(*share, 0.0, 1.0);
            // A colour set on the fact wins, so the error colour is reached only by facts that
            // carry none.
            row.barColor = fact.barColor ? *fact.barColor : (*share > 1 ? error : primary);
        }
        rows.append(std::move(row));
    }
    return rows;
}

MacroShares macroShares(const NutritionData &values)
{
    // A macro without a value counts as 0 g, so the others share the whole energy between them.
    return macroShares(
        values.value(NutritionData::Protein).value_or(0), values.value(NutritionData::Carbohydrates).value_or(0), values.value(NutritionData::Fat).value_or(0));
}

MacroShares macroShares(double protein, double carbs, double fat)
{
    // With 10 g protein, 20 g carbohydrates and 10 g fat the energy is 40 + 80 + 90 = 210, giving
    // shares of about 0.19, 0.38 and 0.43.
    const double energy = 4 * protein + 4 * carbs + 9 * fat;
    if (!(energy > 0)) {
        return {};
    }
    return { .protein = 4 * protein / energy, .carbs = 4 * carbs / energy, .fat = 9 * fat / energy };
}

namespace {

// Angles count clockwise from three o'clock, so minus a quarter turn starts the charts at twelve.
constexpr double top = -std::numbers::pi / 2;
constexpr double fullTurn = 2 * std::numbers::pi;

} // namespace

ChartGeometry donutGeometry(const QList<Segment> &segments, double width, double height)
{
    constexpr double stroke = 12;
    constexpr double gap = 0.04;
    // The radius runs to the middle of the stroke: adding half the stroke gives exactly half the
    // shorter side, so the ring fits the canvas.
    ChartGeometry geometry { .radius = (std::min(width, height) - stroke) / 2, .stroke = stroke, .arcs = {} };
    double angle = top;
    for (const Segment &segment : segments) {
        if (!(segment.fraction > 0)) {
            continue;
        }
        const double sweep = segment.fraction * fullTurn;
        // The angle moves on only for a drawn arc, so the next one closes up over a skipped
        // segment. A fraction of 0.005 sweeps about 0.031, less than the gap, and is skipped.
        if (sweep - gap > 0) {
            geometry.arcs.append({ .start = angle, .sweep = sweep - gap, .color = segment.color });
            angle += sweep;
        }
    }
    return geometry;
}

ChartGeometry ringGeometry(double carbs, double fat, double protein, double width)
{
    constexpr double stroke = 14;
    ChartGeometry geometry { .radius = width / 2 - 7, .stroke = stroke, .arcs = {} };
    QList<Segment> kept;
    // The arguments are fractions of the full turn, not grams. Empty ones are filtered out first
    // because the gap depends on how many remain.
    for (const Segment &segment : { Segment { carbs, macroRingCarbsColor }, Segment { fat, macroRingFatColor }, Segment { protein, macroRingProteinColor } }) {
        if (segment.fraction > 0) {
            kept.append(segment);
        }
    }
    const double gap = kept.size() >= 2 ? 0.12 : 0;
    double angle = top;
    for (const Segment &segment : kept) {
        const double sweep = fullTurn * segment.fraction;
        // Half the gap goes to each end of the arc. A fraction of 0.01 sweeps about 0.063, which
        // the gap would make negative, so it is drawn 0.02 long; the angle still advances by the
        // true sweep, keeping later arcs in place.
        geometry.arcs.append({ .start = angle + gap / 2, .sweep = std::max(sweep - gap, 0.02), .color = segment.color });
        angle += sweep;
    }
    return geometry;
}

bool macroRingSideBySide(double width)
{
    return width >= 420;
}

QList<MacroStat> macroStats(double protein, double carbs, double fat, const AppLocalizations &catalogue)
{
    // Each figure is rounded by itself, so the percentages need not add up to 100: three equal
    // shares read 33% each.
    const auto whole = [](double value) { return QString::number(static_cast<qint64>(std::round(value))); };
    const MacroShares shares = macroShares(protein, carbs, fat);
    const auto stat = [&](double share, double grams, QString label, Argb color) {
        return MacroStat { .percent = whole(share * 100) + u'%', .grams = whole(grams) + u" g"_s, .label = std::move(label), .color = color };
    };
    return {
        stat(shares.carbs, carbs, catalogue.nutrientCarbs(), macroRingCarbsColor),
        stat(shares.fat, fat, catalogue.nutrientFat(), macroRingFatColor),
        stat(shares.protein, protein, catalogue.nutrientProtein(), macroRingProteinColor),
    };
}

} // namespace bw::nutrition
