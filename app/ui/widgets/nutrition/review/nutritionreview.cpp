/*
 * Turns one recipe's nutrition calculation into what a review shows: a facts card, a match
 * summary, plausibility warnings, a breakdown by ingredient and a trace of how one total came
 * about. The functions keep no state; each takes its input as arguments and returns plain values.
 * Two constant tables decide which nutrients the card has, their order, unit and daily value, and
 * both the facts and the trace read them. Facts and trace also share one rule for when a row
 * counts and when it lacks a value, so they agree on which totals are partial.
 */
#include "app/ui/widgets/nutrition/review/nutritionreview.h"

#include "app/l10n/applocalizations.h"
#include "app/services/nutrition/foreignwords.h"
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"
#include "app/utils/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace bw::nutrition {

namespace {

using namespace Qt::StringLiterals;

using Label = QString (AppLocalizations::*)() const;

// The facts card's rows: a whole recipe's label, with the reference daily values of one.
struct CardRow
{
    // Identifies the row: cardRowOf searches by it, and no nutrient stands in the two tables
    // twice.
    NutritionData::Nutrient nutrient;
    // A member function pointer instead of a text, so the constant tables hold no language and the
    // label comes from whichever catalogue the caller passes.
    Label label;
    // Views a string literal, which lives as long as the program; toString makes an owned copy
    // where a fact needs one.
    QStringView unit;
    // Counted in the row's own unit. Empty where the table gives no reference amount, as for
    // calories and trans fat.
    std::optional<double> dailyValue;
    bool indented;
};

// The order here is the order on the card, since reviewFacts walks the array from front to back,
// so an indented row has to stay below the nutrient it is a part of. A nutrient added here is also
// accepted by isReviewNutrient and can then be traced.
constexpr std::array mainCardRows {
    CardRow { NutritionData::Calories, &AppLocalizations::nutritionCalories, u"kcal", std::nullopt, false },
    CardRow { NutritionData::Fat, &AppLocalizations::nutritionFat, u"g", 78.0, false },
    CardRow { NutritionData::SaturatedFat, &AppLocalizations::nutritionSaturatedFat, u"g", 20.0, true },
    CardRow { NutritionData::TransFat, &AppLocalizations::nutritionTransFat, u"g", std::nullopt, true },
    CardRow { NutritionData::Carbohydrates, &AppLocalizations::nutritionCarbs, u"g", 275.0, false },
    CardRow { NutritionData::Fiber, &AppLocalizations::nutritionFiber, u"g", 28.0, true },
    CardRow { NutritionData::Sugar, &AppLocalizations::nutritionSugar, u"g", 50.0, true },
    CardRow { NutritionData::Protein, &AppLocalizations::nutritionProtein, u"g", 50.0, false },
    CardRow { NutritionData::Cholesterol, &AppLocalizations::nutritionCholesterol, u"mg", 300.0, false },
    CardRow { NutritionData::Sodium, &AppLocalizations::nutritionSodium, u"mg", 2300.0, false },
};

// These facts go into the separate list of further rows. Units differ within the table: vitamins A
// and D are in mcg, the others in mg, and each daily value is meant in the unit beside it.
constexpr std::array moreCardRows {
    CardRow { NutritionData::Calcium, &AppLocalizations::nutritionCalcium, u"mg", 1300.0, false },
    CardRow { NutritionData::Iron, &AppLocalizations::nutritionIron, u"mg", 18.0, false },
    CardRow { NutritionData::Potassium, &AppLocalizations::nutritionPotassium, u"mg", 4700.0, false },
    CardRow { NutritionData::VitaminA, &AppLocalizations::nutritionVitaminA, u"mcg", 900.0, false },
    CardRow { NutritionData::VitaminC, &AppLocalizations::nutritionVitaminC, u"mg", 90.0, false },
    CardRow { NutritionData::VitaminD, &AppLocalizations::nutritionVitaminD, u"mcg", 20.0, false },
};

// Gives null for a nutrient in neither table, so a caller has to check before reading. A found
// pointer leads into a constant table and stays valid for the whole run.
const CardRow *cardRowOf(NutritionData::Nutrient nutrient)
{
    // The two arrays differ in length and therefore in type; spans give them one type to loop
    // over.
    for (const std::span<const CardRow> rows : { std::span<const CardRow>(mainCardRows), std::span<const CardRow>(moreCardRows) }) {
        for (const CardRow &row : rows) {
            if (row.nutrient == nutrient) {
                return &row;
            }
        }
    }
    return nullptr;
}

// Whole numbers as the review shows them, halves away from zero, whatever their size.
QString wholeText(double value)
{
    return numbertext::toFixed(value, 0);
}

// A factor or a count as written in a formula: at most two decimals, none that are 0.
QString shortNumber(double value)
{
    QString text = numbertext::toFixed(value, 2);
    // Only zeros behind a decimal point may go: 2.50 becomes 2.5, and 100.00 loses its zeros up to
    // the point, then the point itself, and ends as 100.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text;
}

// Both parts are needed: the amounts are read straight from the optional nutrition afterwards, so
// a match without values must not pass.
bool isCounted(const IngredientNutritionResult &result)
{
    return result.isMatched && result.nutrition.has_value();
}

// A counted row's amount of the nutrient; a zero-calorie row has none of any.
std::optional<double> countedAmount(const IngredientNutritionResult &result, NutritionData::Nutrient nutrient)
{
    // Call this only for a row that isCounted accepts, because nutrition is dereferenced without a
    // check. Reading a missing value as 0 here keeps a row such as water from making a total
    // partial.
    if (result.zeroCalorieReason) {
        return result.nutrition->value(nutrient).value_or(0);
    }
    return result.nutrition->value(nutrient);
}

// The order of the tests matters, as countedAmount may only run on a counted row. A row that is
// not counted lacks nothing in this sense and leaves the total whole.
bool lacks(const IngredientNutritionResult &result, NutritionData::Nutrient nutrient)
{
    return isCounted(result) && !countedAmount(result, nutrient);
}

QString zeroCalorieText(ZeroCalorieReason reason, const AppLocalizations &catalogue)
{
    switch (reason) {
    case ZeroCalorieReason::Water:
        return catalogue.nutriSheetZeroWater();
    case ZeroCalorieReason::Bones:
        return catalogue.nutriSheetZeroBones();
    case ZeroCalorieReason::NotEaten:
        return catalogue.nutriSheetZeroNotEaten();
    case ZeroCalorieReason::ToTaste:
        return catalogue.nutriSheetZeroToTaste();
    case ZeroCalorieReason::Seasoning:
        return catalogue.nutriSheetZeroPinch();
    }
    return {};
}

// The food the row names: the food list's description, else the row's own description.
QString foodText(const IngredientNutritionResult &result)
{
    if (result.usdaFood) {
        return result.usdaFood->description;
    }
    return result.description.value_or(QString());
}

// Without a stored title the catalogue's general wording for a linked recipe stands in.
QString linkedTitle(const IngredientNutritionResult &result, const AppLocalizations &catalogue)
{
    return result.linkedRecipeTitle.value_or(catalogue.nutriSheetLinkedRecipe());
}

// The value has to come from the same result, because partial is found by asking the ingredient
// lines of that result whether one was counted without an amount of this nutrient. One such line
// is enough.
ReviewFact reviewFact(const CardRow &row, double value, const NutritionCalculationResult &result, const AppLocalizations &catalogue)
{
    const bool partial = std::any_of(
        result.ingredients.cbegin(), result.ingredients.cend(), [&row](const IngredientNutritionResult &line) { return lacks(line, row.nutrient); });
    return { .nutrient = row.nutrient,
        .fact = { .label = (catalogue.*row.label)(),
            .value = value,
            .unit = row.unit.toString(),
            .dailyValue = row.dailyValue,
            .indented = row.indented,
            .emphasized = row.nutrient == NutritionData::Calories },
        .partial = partial };
}

} // namespace

// Green, red and the light theme's orange are fixed ARGB values, with the leading FF making them
// opaque; the rest comes from the palette.
Argb toneColor(ReviewTone tone, const ReviewPalette &palette)
{
    switch (tone) {
    case ReviewTone::Green:
        return palette.dark ? 0xFF66BB6A : 0xFF4CAF50;
    case ReviewTone::Red:
        return palette.dark ? 0xFFEF5350 : 0xFFF44336;
    case ReviewTone::Orange:
        return palette.dark ? palette.tertiary.value_or(palette.secondary) : Argb(0xFFFF9800);
    case ReviewTone::Primary:
        return palette.primary;
    }
    return palette.primary;
}

// Expects the rounded per cent. Both limits are inclusive: 80 is green, 79 and 50 are orange, 49
// is red.
ReviewTone matchTone(qint64 percent)
{
    if (percent >= 80) {
        return ReviewTone::Green;
    }
    return percent >= 50 ? ReviewTone::Orange : ReviewTone::Red;
}

MatchSummary matchSummary(const NutritionCalculationResult &result)
{
    const double percentage = result.matchPercentage();
    // Rounding comes before the choice of tone so that the colour agrees with the figure shown:
    // 79.6 becomes 80 and is green, while the fraction stays 0.796.
    const auto rounded = static_cast<qint64>(std::round(percentage));
    return {
        .fraction = percentage / 100, .percent = rounded, .tone = matchTone(rounded), .matched = result.matchedCount(), .total = result.ingredients.size()
    };
}

// Each rule stands alone, so one recipe can get several lines. The values are optional, and a rule
// runs only when everything it compares is present. The limits are strict: exactly 50 g of fiber
// gives no warning.
QStringList validationWarnings(const NutritionData &total)
{
    const QString sign = u"\u26A0\uFE0F "_s;
    const auto fiber = total.value(NutritionData::Fiber);
    const auto sugar = total.value(NutritionData::Sugar);
    const auto carbohydrates = total.value(NutritionData::Carbohydrates);
    const auto protein = total.value(NutritionData::Protein);
    const auto fat = total.value(NutritionData::Fat);
    const auto calories = total.value(NutritionData::Calories);
    QStringList warnings;
    if (fiber && *fiber > 50) {
        warnings.append(sign + u"Fiber ("_s + wholeText(*fiber) + u"g) seems very high. Typical recipes have 5-30g total."_s);
    }
    if (sugar && carbohydrates && *sugar > *carbohydrates) {
        warnings.append(
            sign + u"Sugar ("_s + wholeText(*sugar) + u"g) exceeds total carbs ("_s + wholeText(*carbohydrates) + u"g). Check ingredient matches."_s);
    }
    if (protein && *protein > 100) {
        warnings.append(sign + u"Protein ("_s + wholeText(*protein) + u"g) is unusually high. Verify ingredient matches."_s);
    }
    // All four values are needed, because counting a missing one as 0 would lower the estimate and
    // could raise a false warning.
    if (calories && protein && carbohydrates && fat) {
        // Estimates the energy at 4 kcal a gram for protein and carbohydrates and 9 for fat. With
        // 100 g protein, 200 g carbohydrates and 50 g fat that is 400 + 800 + 450 = 1650, so
        // calories from 1450 to 1850 pass without a warning.
        const double expected = 4 * *protein + 4 * *carbohydrates + 9 * *fat;
        if (std::abs(*calories - expected) > 200) {
            warnings.append(sign + u"Calories may be inconsistent with macros. Expected ~"_s + wholeText(expected) + u" from P/C/F."_s);
        }
    }
    if (fat && *fat > 150) {
        warnings.append(sign + u"Fat ("_s + wholeText(*fat) + u"g) seems high. Check butter/oil amounts."_s);
    }
    return warnings;
}

ReviewFacts reviewFacts(const NutritionCalculationResult &result, const AppLocalizations &catalogue)
{
    ReviewFacts facts;
    for (const CardRow &row : mainCardRows) {
        // Tests for presence, not size: a total of 0 still gets its row, an absent one gets none.
        if (const auto value = result.total.value(row.nutrient)) {
            facts.main.append(reviewFact(row, *value, result, catalogue));
        }
    }
    for (const CardRow &row : moreCardRows) {
        if (const auto value = result.total.value(row.nutrient)) {
            facts.more.append(reviewFact(row, *value, result, catalogue));
        }
    }
    return facts;
}

// Answers from the card's own tables, so the card and the nutrients open to tracing cannot drift
// apart.
bool isReviewNutrient(NutritionData::Nutrient nutrient)
{
    return cardRowOf(nutrient) != nullptr;
}

QString servingsChip(const QString &servingsText, const AppLocalizations &catalogue)
{
    // A text of nothing but spaces counts as empty.
    if (servingsText.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<qint64> count = servingsCountOf(servingsText);
    // A count of 0 or less is treated like no count, and the text is then returned as passed in,
    // spaces included.
    return count && *count > 0 ? catalogue.countServings(int(*count)) : servingsText;
}

QString editedCountText(qsizetype edited)
{
    return edited > 0 ? QString::number(edited) + u" manually edited"_s : QString();
}

// Fills the fields common to all rows first, then lets the edit mark or else the match status
// choose icon, tone and subtitle. The position has to be the ingredient's index in the result,
// since it goes into the row's key.
BreakdownRow breakdownRow(const IngredientNutritionResult &result, qsizetype position, const EditedRows &edited, const AppLocalizations &catalogue)
{
    BreakdownRow row {
        .key = IngredientRowKey::of(result.ingredient, position), .position = position, .title = result.displayText(), .isLinkedRecipe = result.isLinkedRecipe
    };
    // Done before the edit check returns, so a corrected row shows its calories too. It asks only
    // whether a value is there, not whether the row is counted. A value of 249.6 reads "250 cal".
    if (result.nutrition) {
        if (const auto calories = result.nutrition->value(NutritionData::Calories)) {
            row.calories = wholeText(*calories) + u" cal"_s;
        }
    }
    // A corrected row returns early, so its status, even a failed lookup, no longer shows. The
    // keys in edited must be formed from the same ingredient and position, or the row is not
    // recognised.
    if (edited.contains(row.key)) {
        row.icon = RowIcon::Pencil;
        row.tone = ReviewTone::Primary;
        row.subtitle = catalogue.nutriSheetEditedStatus();
        return row;
    }
    switch (result.status) {
    case MatchStatus::LinkedRecipeMissing:
        row.icon = RowIcon::Cancel;
        row.tone = ReviewTone::Red;
        row.subtitle = catalogue.nutriSheetLinkedNoNutrition(linkedTitle(result, catalogue));
        break;
    case MatchStatus::Error:
        row.icon = RowIcon::Error;
        row.tone = ReviewTone::Red;
        row.subtitle = catalogue.nutriSheetLookupFailed();
        break;
    case MatchStatus::LinkedRecipe:
        row.icon = RowIcon::Check;
        row.tone = ReviewTone::Green;
        row.subtitle = linkedTitle(result, catalogue);
        // The multiplier is written only when it changes something; a missing one counts as 1.
        if (const double scale = result.linkedScale.value_or(1); scale != 1) {
            row.subtitle += u" ("_s + scaleText(scale) + u')';
        }
        break;
    case MatchStatus::NotFound:
        row.icon = RowIcon::Cancel;
        row.tone = ReviewTone::Red;
        row.subtitle = catalogue.nutritionNotFound();
        break;
    case MatchStatus::Uncertain:
        row.icon = RowIcon::Question;
        row.tone = ReviewTone::Orange;
        // The note separates two kinds of doubt: an amount that was not weighed, or otherwise an
        // uncertain match.
        row.subtitle = foodText(result) + u" ("_s + (result.notWeighed ? catalogue.nutriSheetAmountNotWeighed() : catalogue.nutritionUncertain()) + u')';
        break;
    case MatchStatus::Matched:
        row.icon = RowIcon::Check;
        row.tone = ReviewTone::Green;
        // A zero-calorie match gives the reason it counts as nothing instead of a food.
        row.subtitle = result.zeroCalorieReason ? zeroCalorieText(*result.zeroCalorieReason, catalogue) : foodText(result);
        break;
    }
    return row;
}

QList<BreakdownRow> breakdownRows(const NutritionCalculationResult &result, const EditedRows &edited, const AppLocalizations &catalogue)
{
    QList<BreakdownRow> rows;
    rows.reserve(result.ingredients.size());
    for (qsizetype position = 0; position < result.ingredients.size(); ++position) {
        // The loop index becomes the row's position, so the list must follow the order of the
        // result's ingredients without gaps.
        rows.append(breakdownRow(result.ingredients.at(position), position, edited, catalogue));
    }
    return rows;
}

// Works backwards from the final grams to the amount the recipe asked for, then writes that amount
// with each factor that changed it. The reading's source chooses the wording.
QString weighingText(const GramsReading &reading, const Ingredient &row, const AppLocalizations &catalogue)
{
    // The count of units or pieces the grams stand for, with the factors taken out again.
    const double perCount = reading.unitGrams * reading.sizeFactor * reading.fatFactor * reading.boneFactor;
    // With 25 g of oil measured in cups of 125 g and a frying fat factor of 0.1, perCount is 12.5
    // and the count is 2. When the product is 0 there is nothing to divide by, and the count stays
    // empty.
    const QString count = perCount > 0 ? shortNumber(reading.grams / perCount) : QString();
    const QString unitText = row.unit().value_or(QString());
    // The unit is normalised in two steps: to an English word where englishUnitOf has one, then to
    // the form readUnit gives. A word that readUnit finds no unit for is shown as it stands, only
    // trimmed.
    const QString english = englishUnitOf(unitText).value_or(unitText);
    const QString canonical = readUnit(english).unit;
    const QString unit = canonical.isEmpty() ? english.trimmed() : canonical;

    QString factors;
    // A factor of 1 changes nothing and is left out, here and in the two tests below. The size
    // factor is a bare number, while the other two get a text naming their cause.
    if (reading.sizeFactor != 1) {
        factors += u" × "_s + shortNumber(reading.sizeFactor);
    }
    if (reading.fatFactor != 1) {
        factors += u' ' + catalogue.nutriTraceFryingFat(shortNumber(reading.fatFactor));
    }
    if (reading.boneFactor != 1) {
        factors += u' ' + catalogue.nutriTraceBones(shortNumber(reading.boneFactor));
    }

    QString text;
    switch (reading.source) {
    case GramsSource::WeightUnit:
    case GramsSource::Volume:
    case GramsSource::CountUnit:
        // One gram a unit means the amount was in grams already. It is still worth a text when a
        // factor applied: 175 g left by a bone factor of 0.7 gives the count 250 and then the
        // factor.
        if (reading.unitGrams != 1) {
            text = catalogue.nutriTracePerUnit(count, unit, shortNumber(reading.unitGrams));
        } else if (!factors.isEmpty()) {
            text = count + u' ' + unit;
        } else {
            // A weight in grams says no more than the grams beside it.
            return {};
        }
        break;
    case GramsSource::WrittenWeight:
        // The count is not used here; the text names only the weight held in unitGrams.
        text = catalogue.nutriTraceWrittenWeight(shortNumber(reading.unitGrams));
        break;
    case GramsSource::PieceWeight:
    case GramsSource::HundredGramsAPiece:
        text = catalogue.nutriTracePerPiece(count, shortNumber(reading.unitGrams));
        break;
    case GramsSource::HerbOrSpiceAsGrams:
        text = catalogue.nutriTraceAsGrams(count);
        break;
    case GramsSource::DefaultGrams:
        text = catalogue.nutriTraceDefaultGrams(shortNumber(reading.unitGrams));
        break;
    }
    // When factors is not empty it begins with a space, so the two parts join without a separator.
    return text + factors;
}

// A food-list or saved row without its food, and a row with no source, leave the switch and meet
// in the last line, which tells a failed lookup from a food that was not found.
QString sourceText(const IngredientNutritionResult &result, const AppLocalizations &catalogue)
{
    switch (result.source) {
    case NutritionSource::FoodList:
    case NutritionSource::SavedChoice:
        if (result.usdaFood) {
            const QString id = QString::number(result.usdaFood->fdcId);
            return result.source == NutritionSource::SavedChoice ? catalogue.nutriTraceSavedFood(result.usdaFood->description, id)
                                                                 : catalogue.nutriTraceFood(result.usdaFood->description, id);
        }
        break;
    case NutritionSource::BuiltInTable:
        return catalogue.nutriTraceBuiltIn(result.description.value_or(QString()));
    case NutritionSource::ZeroCalorie:
        return result.zeroCalorieReason ? zeroCalorieText(*result.zeroCalorieReason, catalogue) : QString();
    case NutritionSource::LinkedRecipe:
        // The source is the same whether or not the linked recipe has nutrition, so the status has
        // to tell the two apart.
        if (result.status == MatchStatus::LinkedRecipeMissing) {
            return catalogue.nutriSheetLinkedNoNutrition(linkedTitle(result, catalogue));
        }
        return catalogue.nutriTraceLinked(linkedTitle(result, catalogue), scaleText(result.linkedScale.value_or(1)));
    case NutritionSource::Override:
        return catalogue.nutriSheetEditedStatus();
    case NutritionSource::None:
        break;
    }
    return result.status == MatchStatus::Error ? catalogue.nutriSheetLookupFailed() : catalogue.nutriTraceNoFood();
}

// Makes a line for each ingredient, counted or not, so that a reader can also see what the total
// leaves out.
NutrientTrace nutrientTrace(const NutritionCalculationResult &result, NutritionData::Nutrient nutrient, const AppLocalizations &catalogue)
{
    // Null for a nutrient outside the card; label and unit are then empty.
    const CardRow *card = cardRowOf(nutrient);
    const QString unit = card ? card->unit.toString() : QString();
    NutrientTrace trace { .nutrient = nutrient, .label = card ? (catalogue.*card->label)() : QString() };
    if (const auto total = result.total.value(nutrient)) {
        trace.totalText = formatNutrientAmount(*total) + u' ' + unit;
    }
    QStringList lacking;
    trace.lines.reserve(result.ingredients.size());
    for (qsizetype position = 0; position < result.ingredients.size(); ++position) {
        const IngredientNutritionResult &row = result.ingredients.at(position);
        // The key is formed as in breakdownRow, so a trace line and a breakdown row of the same
        // ingredient have equal keys.
        TraceLine line {
            .key = IngredientRowKey::of(row.ingredient, position), .rowText = row.displayText(), .source = sourceText(row, catalogue), .counted = isCounted(row)
        };
        // Missing, zero and negative grams leave the text empty.
        if (row.grams && *row.grams > 0) {
            line.grams = formatNutrientAmount(*row.grams) + u" g"_s;
        }
        // A reading takes precedence; the note about an unweighed amount is only for rows without
        // one.
        if (row.gramsReading) {
            line.weighing = weighingText(*row.gramsReading, row.ingredient, catalogue);
        } else if (row.notWeighed) {
            line.weighing = catalogue.nutriSheetAmountNotWeighed();
        }
        // The counted test has to come first, because countedAmount reads nutrition unchecked. An
        // amount of 0 still takes the second branch; only an absent one marks the row as lacking.
        if (!line.counted) {
            line.amountText = catalogue.nutriTraceNotCounted();
        } else if (const auto amount = countedAmount(row, nutrient)) {
            line.amount = amount;
            line.amountText = formatNutrientAmount(*amount) + u' ' + unit;
        } else {
            line.lacksValue = true;
            line.amountText = catalogue.nutriTraceNoValue();
            // The text is copied into the list before the line is moved into the trace below.
            lacking.append(line.rowText);
        }
        trace.lines.append(std::move(line));
    }
    // Without a total there is nothing that could be partial; rows without a value then show it
    // only on their own lines.
    trace.partial = !lacking.isEmpty() && result.total.value(nutrient).has_value();
    if (trace.partial) {
        trace.partialNote = catalogue.nutriTracePartialNote(lacking.join(u", "_s));
    }
    return trace;
}

} // namespace bw::nutrition
