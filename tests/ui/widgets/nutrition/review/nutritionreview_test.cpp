/*
 * Checks the functions that turn a nutrition calculation result into what the review shows: match
 * summary, plausibility warnings, facts rows, breakdown rows, servings chip and the trace of one
 * nutrient's total. Small builders make ingredients, nutrient sets and whole results; several
 * tests then walk a table of cases and compare what comes back with exact English texts. Row
 * values and totals are written by hand, so the two have to be kept in step wherever a test
 * compares them. The tests share no state but one English text catalogue, loaded on first use.
 */
#include "app/ui/widgets/nutrition/review/nutritionreview.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

// The static pointer owns the catalogue until the program ends, so a test can keep the returned
// reference and pass it on. The lookup runs once, at the first call.
const AppLocalizations &english()
{
    static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
    return *catalogue;
}

// A row left with the empty default id is identified by its position in the result; a row given an
// id is identified by that id. Amount and unit stay unset when left out, and the row's text is
// then the name alone, as with "unobtainium".
Ingredient row(const QString &name, std::optional<QString> amount = {}, std::optional<QString> unit = {}, QString id = {})
{
    return Ingredient({ .id = std::move(id), .recipeId = u"r"_s, .sortOrder = 0, .amount = amount, .unit = unit, .name = name, .notes = std::nullopt });
}

// Nutrients not listed stay without a value, which is not the same as 0: a row listed with 0 g
// protein has a protein value, a row listed without potassium has a gap there.
NutritionData values(std::initializer_list<std::pair<NutritionData::Nutrient, double>> amounts)
{
    NutritionData data;
    for (const auto &[nutrient, amount] : amounts) {
        data.setValue(nutrient, amount);
    }
    return data;
}

// A result of the given rows, each matched or not, without values.
NutritionCalculationResult rows(int matched, int total)
{
    NutritionCalculationResult result;
    // The matched rows come first: for 159 of 200, indexes 0 to 158 are matched and 159 to 199 are
    // not. A total of 0 leaves the result without rows.
    for (int index = 0; index < total; ++index) {
        result.ingredients.append({ .ingredient = row(u"row"_s), .isMatched = index < matched });
    }
    return result;
}

// Fields not named here keep their defaults. The tests need just the number printed after "FDC"
// and the description, which becomes the row's subtitle or source.
UsdaFoodResult food(qint64 fdcId, const QString &description)
{
    return { .fdcId = fdcId, .description = description };
}

} // namespace

// The tone follows the whole percentage on display, so colour and figure can't disagree: 159 of
// 200 is 79.5 percent, shown as 80, and is green although the fraction is below 0.8.
TEST(NutritionReviewMatch, RoundsThePercentageAndColoursByTheRoundedFigure)
{
    // The cases pin both borders: 80 is green and 79 orange, 50 is orange and 49 red. 247 of 500
    // is 49.4 percent, which rounds down to 49. A result without rows must give 0 and red, not a
    // division by zero.
    const struct
    {
        int matched;
        int total;
        double fraction;
        qint64 percent;
        ReviewTone tone;
    } cases[] = {
        { 0, 0, 0, 0, ReviewTone::Red },
        { 159, 200, 0.795, 80, ReviewTone::Green },
        { 4, 5, 0.8, 80, ReviewTone::Green },
        { 247, 500, 0.494, 49, ReviewTone::Red },
        { 1, 2, 0.5, 50, ReviewTone::Orange },
        { 79, 100, 0.79, 79, ReviewTone::Orange },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(testing::Message() << each.matched << " of " << each.total);
        const MatchSummary summary = matchSummary(rows(each.matched, each.total));
        // The fraction is kept unrounded next to the rounded percentage, 0.795 beside 80. The
        // comparison allows a few units in the last place, as the division need not hit the
        // literal exactly.
        EXPECT_DOUBLE_EQ(summary.fraction, each.fraction);
        EXPECT_EQ(summary.percent, each.percent);
        EXPECT_EQ(summary.tone, each.tone);
        EXPECT_EQ(summary.matched, each.matched);
        EXPECT_EQ(summary.total, each.total);
    }
    EXPECT_EQ(english().nutritionMatchedCount(0, 0), u"0 of 0 matched"_s);
}

// Green, red and the light orange are fixed colours. The dark orange comes from the palette
// instead: the tertiary colour, or the secondary one when no tertiary is set.
TEST(NutritionReviewMatch, TonesTakeTheThemeForm)
{
    // The palette colours differ in their last digit, so a failed comparison shows which of them
    // was picked.
    const ReviewPalette light { .dark = false, .primary = 0xFF000001, .secondary = 0xFF000002, .tertiary = 0xFF000003 };
    ReviewPalette dark = light;
    dark.dark = true;
    EXPECT_EQ(toneColor(ReviewTone::Green, light), Argb(0xFF4CAF50));
    EXPECT_EQ(toneColor(ReviewTone::Green, dark), Argb(0xFF66BB6A));
    EXPECT_EQ(toneColor(ReviewTone::Red, light), Argb(0xFFF44336));
    EXPECT_EQ(toneColor(ReviewTone::Red, dark), Argb(0xFFEF5350));
    EXPECT_EQ(toneColor(ReviewTone::Orange, light), Argb(0xFFFF9800));
    EXPECT_EQ(toneColor(ReviewTone::Orange, dark), Argb(0xFF000003));
    dark.tertiary.reset();
    EXPECT_EQ(toneColor(ReviewTone::Orange, dark), Argb(0xFF000002));
    EXPECT_EQ(toneColor(ReviewTone::Primary, dark), Argb(0xFF000001));
}

// The limits are exclusive, so a value equal to its limit gives no warning. The texts print
// rounded grams while the comparison uses the exact value: protein of 100.2 warns although it
// prints as 100g. A rule that compares nutrients stays silent when one of them is missing, as for
// sugar without carbs or calories without fat.
TEST(NutritionReviewWarnings, FollowTheRulesAtTheirEdges)
{
    using N = NutritionData;
    // Expected calories are 4 per gram of protein and carbs and 9 per gram of fat: 10, 20 and 5 g
    // give 40 + 80 + 45 = 165. So 366 is 201 off and warns, while 365 is 200 off and passes. In
    // the last case 480 + 320 + 1440 gives 2240 against 100.
    const struct
    {
        const char *what;
        NutritionData total;
        QStringList warnings;
    } cases[] = {
        { "nothing", {}, {} },
        { "fiber at 50", values({ { N::Fiber, 50 } }), {} },
        { "fiber past 50", values({ { N::Fiber, 50.6 } }), { u"⚠️ Fiber (51g) seems very high. Typical recipes have 5-30g total."_s } },
        { "sugar equal to carbs", values({ { N::Sugar, 12 }, { N::Carbohydrates, 12 } }), {} },
        { "sugar without carbs", values({ { N::Sugar, 12 } }), {} },
        { "sugar past carbs",
            values({ { N::Sugar, 12.5 }, { N::Carbohydrates, 12 } }),
            { u"⚠️ Sugar (13g) exceeds total carbs (12g). Check ingredient matches."_s } },
        { "protein past 100", values({ { N::Protein, 100.2 } }), { u"⚠️ Protein (100g) is unusually high. Verify ingredient matches."_s } },
        { "calories 201 off",
            values({ { N::Protein, 10 }, { N::Carbohydrates, 20 }, { N::Fat, 5 }, { N::Calories, 366 } }),
            { u"⚠️ Calories may be inconsistent with macros. Expected ~165 from P/C/F."_s } },
        { "calories 200 off", values({ { N::Protein, 10 }, { N::Carbohydrates, 20 }, { N::Fat, 5 }, { N::Calories, 365 } }), {} },
        { "calories without fat", values({ { N::Protein, 10 }, { N::Carbohydrates, 20 }, { N::Calories, 900 } }), {} },
        { "fat past 150", values({ { N::Fat, 150.5 } }), { u"⚠️ Fat (151g) seems high. Check butter/oil amounts."_s } },
        { "all five, in order",
            values({ { N::Fiber, 60 }, { N::Sugar, 90 }, { N::Carbohydrates, 80 }, { N::Protein, 120 }, { N::Fat, 160 }, { N::Calories, 100 } }),
            { u"⚠️ Fiber (60g) seems very high. Typical recipes have 5-30g total."_s,
                u"⚠️ Sugar (90g) exceeds total carbs (80g). Check ingredient matches."_s,
                u"⚠️ Protein (120g) is unusually high. Verify ingredient matches."_s,
                u"⚠️ Calories may be inconsistent with macros. Expected ~2240 from P/C/F."_s,
                u"⚠️ Fat (160g) seems high. Check butter/oil amounts."_s } },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // Comparing whole lists also catches an additional warning or a changed order.
        EXPECT_EQ(validationWarnings(each.total), each.warnings);
    }
    // The sign is U+26A0 and the emoji variation selector, then a blank.
    const QString first = validationWarnings(values({ { N::Fat, 151 } })).front();
    // The count is in UTF-16 units, one each for sign, selector and blank. A sign without the
    // selector would fail here even where a font draws both alike.
    EXPECT_EQ(first.left(3), QString(u"\u26A0\uFE0F "_s));
}

// The row order belongs to the facts, not to the order in which values were set: protein is set
// second here and still comes last among the main rows.
TEST(NutritionReviewFacts, ShowsThePresentRowsInOrderWithDailyValues)
{
    using N = NutritionData;
    NutritionCalculationResult result;
    // Magnesium has a value but gets no row in either list, which is why the second list is
    // expected to hold just iron and vitamin D.
    result.total = values({ { N::Calories, 1200 },
        { N::Protein, 25 },
        { N::Fat, 39 },
        { N::SaturatedFat, 10 },
        { N::Carbohydrates, 150 },
        { N::Sugar, 30 },
        { N::Fiber, 8 },
        { N::Iron, 9 },
        { N::VitaminD, 2 },
        { N::Magnesium, 100 } });
    const ReviewFacts facts = reviewFacts(result, english());
    QStringList main;
    for (const ReviewFact &row : facts.main) {
        // Each row is packed into one text so that a mismatch prints label, daily value and style
        // together. A dash stands for a row without a daily value, as for calories.
        main.append(row.fact.label + u'|' + (row.fact.dailyValue ? QString::number(*row.fact.dailyValue) : u"-"_s) + (row.fact.indented ? u"|in"_s : u""_s)
            + (row.fact.emphasized ? u"|head"_s : u""_s));
    }
    EXPECT_EQ(main,
        QStringList({ u"Calories|-|head"_s,
            u"Total Fat|78"_s,
            u"Saturated Fat|20|in"_s,
            u"Carbohydrates|275"_s,
            u"Dietary Fiber|28|in"_s,
            u"Sugars|50|in"_s,
            u"Protein|50"_s }));
    ASSERT_EQ(facts.more.size(), 2);
    EXPECT_EQ(facts.more.at(0).fact.label, u"Iron"_s);
    EXPECT_EQ(facts.more.at(0).fact.unit, u"mg"_s);
    EXPECT_EQ(facts.more.at(1).fact.label, u"Vitamin D"_s);
    EXPECT_EQ(facts.more.at(1).fact.unit, u"mcg"_s);
    // The daily value's share as the facts table writes it: 39 g of 78 g.
    EXPECT_EQ(factRows({ facts.main.at(1).fact }, true, false, 0, 0).front().percent, u"50%"_s);
}

// A nutrient without a value gives no row at all, rather than a row showing 0: two values make two
// main rows, and the second list stays empty so that its section can be left out.
TEST(NutritionReviewFacts, ATotalWithoutSodiumOrMineralsHasNeitherRowNorSection)
{
    NutritionCalculationResult result;
    result.total = values({ { NutritionData::Calories, 500 }, { NutritionData::Protein, 10 } });
    const ReviewFacts facts = reviewFacts(result, english());
    EXPECT_EQ(facts.main.size(), 2);
    EXPECT_TRUE(facts.more.isEmpty());
}

// A total is partial when a counted row has no value for that nutrient, because the sum is then
// too low by an unknown amount.
TEST(NutritionReviewFacts, ATotalThatACountedRowLacksIsPartial)
{
    using N = NutritionData;
    NutritionCalculationResult result;
    result.ingredients = {
        { .ingredient = row(u"spinach"_s), .isMatched = true, .nutrition = values({ { N::Calories, 23 }, { N::Potassium, 558 } }) },
        { .ingredient = row(u"butter"_s), .isMatched = true, .nutrition = values({ { N::Calories, 717 } }) },
        { .ingredient = row(u"water"_s), .isMatched = true, .nutrition = values({ { N::Calories, 0 } }), .zeroCalorieReason = ZeroCalorieReason::Water },
        { .ingredient = row(u"mystery"_s), .isMatched = false },
    };
    result.total = values({ { N::Calories, 740 }, { N::Potassium, 558 } });
    const ReviewFacts facts = reviewFacts(result, english());
    ASSERT_EQ(facts.main.size(), 1);
    // The matched rows all have calories, 23 + 717 + 0 = 740, so this total is complete. The
    // unmatched row has none either, but it isn't counted and so leaves no gap.
    EXPECT_FALSE(facts.main.front().partial);
    ASSERT_EQ(facts.more.size(), 1);
    // Butter is enough for this: it is matched, has no zero-calorie reason and brings no potassium
    // value.
    EXPECT_TRUE(facts.more.front().partial) << "butter counts, without potassium";
}

// Several states can hold for one row, so the order of the checks decides what is shown. A row not
// weighed is also uncertain, for example, and must ask for the amount rather than for the match.
TEST(NutritionReviewBreakdown, TheFirstStateThatAppliesDecides)
{
    // Title and scale are optional so that the cases can reach the fallback name "Linked Recipe"
    // and the subtitle without a scale.
    const auto linked = [](MatchStatus status, std::optional<QString> title, std::optional<double> scale) {
        return IngredientNutritionResult { .ingredient = row(u"sauce"_s),
            .status = status,
            .isLinkedRecipe = true,
            .linkedRecipeTitle = title,
            .source = NutritionSource::LinkedRecipe,
            .linkedScale = scale };
    };
    // The scale is printed with one decimal and left out when it is 1 or unset: 2 gives "(2.0x)",
    // 1.0 gives the bare title. The food's own description wins over the result's, "Cheese,
    // cheddar" over "cheese". With neither text, the uncertain subtitle keeps its leading blank.
    const struct
    {
        const char *what;
        IngredientNutritionResult result;
        RowIcon icon;
        ReviewTone tone;
        QString subtitle;
    } cases[] = {
        { "linked without nutrition",
            linked(MatchStatus::LinkedRecipeMissing, u"Pesto"_s, 1),
            RowIcon::Cancel,
            ReviewTone::Red,
            u"Pesto: no nutrition data"_s },
        { "linked without nutrition or title",
            linked(MatchStatus::LinkedRecipeMissing, std::nullopt, 1),
            RowIcon::Cancel,
            ReviewTone::Red,
            u"Linked Recipe: no nutrition data"_s },
        { "failed", { .status = MatchStatus::Error }, RowIcon::Error, ReviewTone::Red, u"Could not be looked up"_s },
        { "linked at 2", linked(MatchStatus::LinkedRecipe, u"Pesto"_s, 2), RowIcon::Check, ReviewTone::Green, u"Pesto (2.0x)"_s },
        { "linked at a half", linked(MatchStatus::LinkedRecipe, u"Pesto"_s, 0.5), RowIcon::Check, ReviewTone::Green, u"Pesto (0.5x)"_s },
        { "linked at 1", linked(MatchStatus::LinkedRecipe, u"Pesto"_s, 1.0), RowIcon::Check, ReviewTone::Green, u"Pesto"_s },
        { "linked without title", linked(MatchStatus::LinkedRecipe, std::nullopt, std::nullopt), RowIcon::Check, ReviewTone::Green, u"Linked Recipe"_s },
        { "not found", { .status = MatchStatus::NotFound }, RowIcon::Cancel, ReviewTone::Red, u"No match found - tap to search"_s },
        { "uncertain without food text", { .status = MatchStatus::Uncertain }, RowIcon::Question, ReviewTone::Orange, u" (verify match)"_s },
        { "uncertain food",
            { .usdaFood = food(1, u"Cheese, cheddar"_s), .status = MatchStatus::Uncertain, .description = u"cheese"_s },
            RowIcon::Question,
            ReviewTone::Orange,
            u"Cheese, cheddar (verify match)"_s },
        { "not weighed",
            { .status = MatchStatus::Uncertain, .description = u"onion"_s, .notWeighed = true },
            RowIcon::Question,
            ReviewTone::Orange,
            u"onion (check the amount)"_s },
        { "matched food", { .usdaFood = food(1, u"Milk, whole"_s), .status = MatchStatus::Matched }, RowIcon::Check, ReviewTone::Green, u"Milk, whole"_s },
        { "matched built-in", { .status = MatchStatus::Matched, .description = u"flour"_s }, RowIcon::Check, ReviewTone::Green, u"flour"_s },
        { "matched bare", { .status = MatchStatus::Matched }, RowIcon::Check, ReviewTone::Green, QString() },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // The set of edited rows is empty, since an edit would replace the icon, tone and subtitle
        // that the status leads to.
        const BreakdownRow shown = breakdownRow(each.result, 0, {}, english());
        EXPECT_EQ(shown.icon, each.icon);
        EXPECT_EQ(shown.tone, each.tone);
        EXPECT_EQ(shown.subtitle, each.subtitle);
    }
}

// The subtitle comes from the reason through the catalogue, so it can follow the language. The
// stored description, "English text" here, must not show through.
TEST(NutritionReviewBreakdown, ZeroCalorieRowsSayWhy)
{
    const struct
    {
        ZeroCalorieReason reason;
        QString subtitle;
    } cases[] = {
        { ZeroCalorieReason::Water, u"Water, no calories"_s },
        { ZeroCalorieReason::Bones, u"Bones for stock, not eaten"_s },
        { ZeroCalorieReason::NotEaten, u"Not eaten, no calories"_s },
        { ZeroCalorieReason::ToTaste, u"To taste, too little to count"_s },
        { ZeroCalorieReason::Seasoning, u"A pinch, too little to count"_s },
    };
    for (const auto &each : cases) {
        const IngredientNutritionResult result { .status = MatchStatus::Matched, .description = u"English text"_s, .zeroCalorieReason = each.reason };
        EXPECT_EQ(breakdownRow(result, 0, {}, english()).subtitle, each.subtitle);
    }
}

// An edit outranks the status: one edited row was not found and the other failed, yet both show
// the pencil in the primary tone.
TEST(NutritionReviewBreakdown, AnEditedRowShowsSoWhateverItsStatusAndOnlyThatRow)
{
    NutritionCalculationResult result;
    result.ingredients = {
        { .ingredient = row(u"sugar"_s, u"1"_s, u"cup"_s),
            .isMatched = true,
            .nutrition = values({ { NutritionData::Calories, 773.6 } }),
            .status = MatchStatus::Matched },
        { .ingredient = row(u"sugar"_s, u"2"_s, u"tbsp"_s), .status = MatchStatus::NotFound },
        { .ingredient = row(u"salt"_s, {}, {}, u"id-7"_s), .status = MatchStatus::Error },
    };
    // One row is named by position and the other by id, because salt is the row here that has an
    // id. Two rows are called sugar and just the one at position 1 is marked, so the name plays no
    // part in the lookup.
    const EditedRows edited { IngredientRowKey::ofPosition(1), IngredientRowKey::ofId(u"id-7"_s) };
    const QList<BreakdownRow> shown = breakdownRows(result, edited, english());
    ASSERT_EQ(shown.size(), 3);
    // This row is matched but has neither a food nor a description, so its subtitle is empty. Its
    // 773.6 calories are rounded to 774 for the chip.
    EXPECT_EQ(shown.at(0).subtitle, QString());
    EXPECT_EQ(shown.at(0).title, u"1 cup sugar"_s);
    EXPECT_EQ(shown.at(0).calories, u"774 cal"_s);
    for (const int index : { 1, 2 }) {
        EXPECT_EQ(shown.at(index).icon, RowIcon::Pencil);
        EXPECT_EQ(shown.at(index).tone, ReviewTone::Primary);
        EXPECT_EQ(shown.at(index).subtitle, u"Manually edited"_s);
        EXPECT_EQ(shown.at(index).calories, QString()) << "no calories, no chip";
    }
    // The count is taken from the size of the edited set, not from the rows shown. Zero gives an
    // empty text rather than "0 manually edited".
    EXPECT_EQ(editedCountText(edited.size()), u"2 manually edited"_s);
    EXPECT_EQ(editedCountText(0), QString());
}

// The first number in the text is the count, so "Serves 4-6 people" gives 4, and the wording turns
// singular at 1. A text without a number is passed through as written; an empty or blank one gives
// no chip text.
TEST(NutritionReviewBreakdown, TheServingsChipCountsWhatTheRecordIsDividedBy)
{
    const AppLocalizations &texts = english();
    EXPECT_EQ(servingsChip(u"4"_s, texts), u"4 servings"_s);
    EXPECT_EQ(servingsChip(u"Serves 4-6 people"_s, texts), u"4 servings"_s) << "not \"Serves 4-6 people servings\"";
    EXPECT_EQ(servingsChip(u"1"_s, texts), u"1 serving"_s);
    EXPECT_EQ(servingsChip(u"a crowd"_s, texts), u"a crowd"_s) << "no count: the text as written";
    EXPECT_EQ(servingsChip({}, texts), QString());
    EXPECT_EQ(servingsChip(u"  "_s, texts), QString());
}

// The text spells out the multiplication behind the grams, from the row's amount, the grams of one
// unit and those factors that apply.
TEST(NutritionTrace, TheWeighingSaysHowTheGramsWereFound)
{
    // The readings agree with their texts: 3 × 50 × 0.88 is 132, 2 × 13.5 × 0.1 is 2.7 and 1.5 ×
    // 453.6 is 680.4. A plain gram amount gives no text because it is already the weight. With a
    // bone factor the text returns, 800 × 0.7 = 560, but without a step for the unit.
    const struct
    {
        const char *what;
        // The density and the table key of a reading do not appear in the text; the volume case
        // sets both and expects neither.
        GramsReading reading;
        // Units are printed in their singular form, "cups" as "cup" and "cloves" as "clove". A
        // size such as "small" isn't printed as a unit; it shows as the factor 0.88.
        Ingredient row;
        QString text;
    } cases[] = {
        { "volume",
            { .grams = 250, .source = GramsSource::Volume, .unitGrams = 125, .gramsPerMl = 0.53, .tableKey = u"flour"_s },
            row(u"flour"_s, u"2"_s, u"cups"_s),
            u"2 cup × 125 g a cup"_s },
        { "weight unit", { .grams = 500, .source = GramsSource::WeightUnit, .unitGrams = 1 }, row(u"beef"_s, u"500"_s, u"g"_s), QString() },
        { "pound", { .grams = 680.4, .source = GramsSource::WeightUnit, .unitGrams = 453.6 }, row(u"beef"_s, u"1.5"_s, u"lb"_s), u"1.5 lb × 453.6 g a lb"_s },
        { "written weight",
            { .grams = 400, .source = GramsSource::WrittenWeight, .unitGrams = 400 },
            row(u"tomatoes"_s, u"1"_s, u"can (400 g)"_s),
            u"written weight 400 g"_s },
        { "pieces of a size",
            { .grams = 132, .source = GramsSource::PieceWeight, .unitGrams = 50, .tableKey = u"egg"_s, .sizeFactor = 0.88 },
            row(u"eggs"_s, u"3"_s, u"small"_s),
            u"3 × 50 g a piece × 0.88"_s },
        { "no piece weight", { .grams = 200, .source = GramsSource::HundredGramsAPiece, .unitGrams = 100 }, row(u"quince"_s, u"2"_s), u"2 × 100 g a piece"_s },
        { "count unit", { .grams = 15, .source = GramsSource::CountUnit, .unitGrams = 5 }, row(u"garlic"_s, u"3"_s, u"cloves"_s), u"3 clove × 5 g a clove"_s },
        { "spice as grams",
            { .grams = 2, .source = GramsSource::HerbOrSpiceAsGrams, .unitGrams = 1 },
            row(u"oregano"_s, u"2"_s),
            u"2, the amount taken as grams"_s },
        { "default", { .grams = 14, .source = GramsSource::DefaultGrams, .unitGrams = 14 }, row(u"butter"_s), u"default 14 g"_s },
        { "frying fat",
            { .grams = 2.7, .source = GramsSource::Volume, .unitGrams = 13.5, .gramsPerMl = 0.91, .fatFactor = 0.1 },
            row(u"oil for frying"_s, u"2"_s, u"tbsp"_s),
            u"2 tbsp × 13.5 g a tbsp × 0.1 frying fat"_s },
        { "bones",
            { .grams = 700, .source = GramsSource::WeightUnit, .unitGrams = 1000, .boneFactor = 0.7 },
            row(u"chicken"_s, u"1"_s, u"kg"_s),
            u"1 kg × 1000 g a kg × 0.7 bones"_s },
        { "grams with bones",
            { .grams = 560, .source = GramsSource::WeightUnit, .unitGrams = 1, .boneFactor = 0.7 },
            row(u"oxtail"_s, u"800"_s, u"g"_s),
            u"800 g × 0.7 bones"_s },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(weighingText(each.reading, each.row, english()), each.text);
    }
}

namespace {

// Five rows, one of each source a recipe usually shows: the food list, the built-in table, a
// zero-calorie row, a linked recipe, and a typed correction; with a row not found after them.
NutritionCalculationResult fiveRows()
{
    using N = NutritionData;
    NutritionCalculationResult result;
    // The gaps matter to the tests below: flour and ham are counted but have no potassium. Water
    // has none either, but carries a zero-calorie reason. Pesto is the one row with an id, so the
    // others are keyed by position.
    result.ingredients = {
        { .ingredient = row(u"cheddar"_s, u"200"_s, u"g"_s),
            .isMatched = true,
            .usdaFood = food(328637, u"Cheese, cheddar"_s),
            .nutrition = values({ { N::Calories, 806 }, { N::Protein, 45.6 }, { N::Potassium, 152 } }),
            .grams = 200.0,
            .status = MatchStatus::Matched,
            .source = NutritionSource::FoodList,
            .gramsReading = GramsReading { .grams = 200, .source = GramsSource::WeightUnit, .unitGrams = 1 } },
        { .ingredient = row(u"flour"_s, u"2"_s, u"cups"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 910 }, { N::Protein, 25.8 } }),
            .grams = 250.0,
            .status = MatchStatus::Matched,
            .description = u"flour"_s,
            .source = NutritionSource::BuiltInTable,
            .gramsReading = GramsReading { .grams = 250, .source = GramsSource::Volume, .unitGrams = 125, .gramsPerMl = 0.53 } },
        { .ingredient = row(u"water"_s, u"1"_s, u"cup"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 0 }, { N::Protein, 0 } }),
            .grams = 0.0,
            .status = MatchStatus::Matched,
            .description = u"Water, no calories"_s,
            .zeroCalorieReason = ZeroCalorieReason::Water,
            .source = NutritionSource::ZeroCalorie },
        { .ingredient = row(u"pesto"_s, u"1"_s, {}, u"link-row"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 400 }, { N::Protein, 8.2 }, { N::Potassium, 90 } }),
            .status = MatchStatus::LinkedRecipe,
            .description = u"Basil pesto"_s,
            .isLinkedRecipe = true,
            .linkedRecipeId = u"r-pesto"_s,
            .linkedRecipeTitle = u"Basil pesto"_s,
            .source = NutritionSource::LinkedRecipe,
            .linkedScale = 0.5 },
        { .ingredient = row(u"ham"_s, u"3"_s, u"slices"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 120 }, { N::Protein, 12 } }),
            .status = MatchStatus::Matched,
            .source = NutritionSource::Override },
        { .ingredient = row(u"unobtainium"_s), .status = MatchStatus::NotFound },
    };
    // These sums must be changed along with the rows: calories 806 + 910 + 0 + 400 + 120 = 2236,
    // protein 45.6 + 25.8 + 0 + 8.2 + 12 = 91.6, potassium 152 + 90 = 242.
    result.total = values({ { N::Calories, 2236 }, { N::Protein, 91.6 }, { N::Potassium, 242 } });
    return result;
}

} // namespace

// The trace has to account for the whole total, so a row that adds nothing is still listed, with
// "Not counted" as its amount.
TEST(NutritionTrace, ListsEveryRowWithItsSourceGramsAndAmountSummingToTheTotal)
{
    const NutritionCalculationResult result = fiveRows();
    const NutrientTrace trace = nutrientTrace(result, NutritionData::Protein, english());
    EXPECT_EQ(trace.label, u"Protein"_s);
    EXPECT_EQ(trace.totalText, u"92 g"_s);
    EXPECT_FALSE(trace.partial);
    EXPECT_EQ(trace.partialNote, QString());

    QStringList lines;
    double sum = 0;
    for (const TraceLine &line : trace.lines) {
        lines.append(QStringList { line.rowText, line.source, line.grams, line.weighing, line.amountText }.join(u" | "_s));
        // The sum uses the unrounded amounts. The printed ones, 46 + 26 + 0 + 8.2 + 12, would come
        // to 92.2 instead of 91.6. A line without an amount adds 0.
        sum += line.amount.value_or(0);
    }
    // The grams column is empty for water, whose weight is 0, and for pesto and ham, which have no
    // weight. Cheddar shows its grams but no weighing, as its amount was written in grams.
    EXPECT_EQ(lines,
        QStringList({
            u"200 g cheddar | Cheese, cheddar, FDC 328637 | 200 g |  | 46 g"_s,
            u"2 cups flour | Built-in table: flour | 250 g | 2 cup × 125 g a cup | 26 g"_s,
            u"1 cup water | Water, no calories |  |  | 0 g"_s,
            u"1 pesto | Linked recipe Basil pesto, 0.5x |  |  | 8.2 g"_s,
            u"3 slices ham | Manually edited |  |  | 12 g"_s,
            u"unobtainium | No food found |  |  | Not counted"_s,
        }));
    EXPECT_DOUBLE_EQ(sum, *result.total.value(NutritionData::Protein));
    // The keys are formed as for edited rows, by id where there is one and otherwise by position,
    // so a line can be tied to its ingredient.
    EXPECT_EQ(trace.lines.at(3).key, IngredientRowKey::ofId(u"link-row"_s));
    EXPECT_EQ(trace.lines.at(5).key, IngredientRowKey::ofPosition(5));
    EXPECT_FALSE(trace.lines.at(5).counted);
}

// The note names the rows with a gap in row order, by the same text as their lines. For potassium
// these are flour and ham.
TEST(NutritionTrace, ATotalThatSomeCountedRowsLackIsPartialAndNamesThem)
{
    const NutrientTrace trace = nutrientTrace(fiveRows(), NutritionData::Potassium, english());
    EXPECT_TRUE(trace.partial);
    EXPECT_EQ(trace.partialNote, u"Partial total: no value from 2 cups flour, 3 slices ham"_s);
    EXPECT_TRUE(trace.lines.at(1).lacksValue);
    EXPECT_EQ(trace.lines.at(1).amountText, u"No value"_s);
    // Water counts as none of anything, not as a gap.
    EXPECT_FALSE(trace.lines.at(2).lacksValue);
    EXPECT_EQ(trace.lines.at(2).amountText, u"0 mg"_s);
    EXPECT_FALSE(trace.lines.at(5).lacksValue) << "a row not counted leaves no gap";
    double sum = 0;
    for (const TraceLine &line : trace.lines) {
        sum += line.amount.value_or(0);
    }
    // Cheddar's 152 and pesto's 90 make up the total on their own, so lines with a gap must not
    // bring in an amount.
    EXPECT_DOUBLE_EQ(sum, 242);
}

// A saved choice names the food as the food list does and adds "your choice". The other two
// results are told apart by their status: the failed one has no source set, and the linked recipe
// without nutrition says so instead of giving a scale.
TEST(NutritionTrace, SourcesNameTheFoodTheChoiceAndTheFailure)
{
    const IngredientNutritionResult saved { .usdaFood = food(170379, u"Broccoli, raw"_s), .source = NutritionSource::SavedChoice };
    EXPECT_EQ(sourceText(saved, english()), u"Broccoli, raw, FDC 170379, your choice"_s);
    const IngredientNutritionResult failed { .status = MatchStatus::Error };
    EXPECT_EQ(sourceText(failed, english()), u"Could not be looked up"_s);
    const IngredientNutritionResult missing {
        .status = MatchStatus::LinkedRecipeMissing, .linkedRecipeTitle = u"Stock"_s, .source = NutritionSource::LinkedRecipe
    };
    EXPECT_EQ(sourceText(missing, english()), u"Stock: no nutrition data"_s);
}
