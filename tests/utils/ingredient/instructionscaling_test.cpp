/*
 * Runs recipe steps through scaleInstructionText with a recipe's ingredient lines and a factor,
 * and compares the whole text that comes back. Each test hands a table of StepCase rows to
 * expectScaled, which makes the calls, and unchanged builds the rows whose text must survive as it
 * is. Rows read their ingredients from recipeLines unless a test passes its own list, so an edit
 * to that shared list can change what many rows prove. Since full strings are compared, one row
 * can check both a number that scales and its neighbours that must not.
 */
#include "app/utils/ingredient/instructionscaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

// The recipe whose steps most cases scale: its head nouns are flour, egg(s), sugar, butter, onion,
// carrot(s) and tomato(es).
const QStringList recipeLines {
    u"2 cups all-purpose flour"_s,
    u"3 large eggs"_s,
    u"1 cup sugar"_s,
    u"2 tbsp butter, melted"_s,
    u"1 onion, chopped"_s,
    u"2 carrots"_s,
    u"200 g tomatoes"_s,
};

// Rows are filled by position, so the member order is part of every table below.
struct StepCase
{
    QString step;
    double factor;
    QString expected;
};

void expectScaled(const std::vector<StepCase> &cases, const QStringList &ingredientLines = recipeLines)
{
    for (const StepCase &c : cases) {
        // The expectation sits in one place for all rows, so without this trace a failure would
        // not tell which step and factor it came from.
        SCOPED_TRACE(c.step.toStdString() + " x " + std::to_string(c.factor));
        EXPECT_EQ(scaleInstructionText(c.step, ingredientLines, c.factor), c.expected);
    }
}

// A step that the factor must leave exactly as it is.
StepCase unchanged(const QString &step)
{
    // The factor is 2 because a factor of 1 leaves a text alone anyway, and the row would then
    // prove nothing.
    return { step, 2, step };
}

TEST(ScaleInstructionText, ScalesIngredientQuantitiesAndLeavesEveryOtherNumber)
{
    // The arithmetic behind the less plain rows: 3 eggs by 1.5 is 4.5, written "4 ½". A range of
    // 2-3 by 1.5 becomes 3 to 4.5 and is written "~4", while 10-12 lands on whole numbers and
    // stays a range. "1-1/2" is read as one and a half, not as a range, so doubling gives 3. "1,5"
    // has a decimal comma and gives 3 too. Only the number changes: "1 onion" becomes "2 onion",
    // with no plural added.
    expectScaled({
        { u"Preheat the oven to 350 F. Mix 2 cups flour with 3 eggs."_s, 2, u"Preheat the oven to 350 F. Mix 4 cups flour with 6 eggs."_s },
        { u"Preheat the oven to 350 F. Mix 2 cups flour with 3 eggs."_s, 1.5, u"Preheat the oven to 350 F. Mix 3 cups flour with 4 ½ eggs."_s },
        unchanged(u"Bake at 180 C for 25 minutes."_s),
        unchanged(u"Bake at 180C/350F for 20 min."_s),
        unchanged(u"Bake at 200°C"_s),
        unchanged(u"Gas mark 4 for 1 hour."_s),
        unchanged(u"Cut into 2-inch pieces."_s),
        unchanged(u"Reduce by 50%"_s),
        { u"Step 2: add 1 onion."_s, 2, u"Step 2: add 2 onion."_s },
        { u"Add 2 C flour"_s, 2, u"Add 4 C flour"_s },
        unchanged(u"Heat 25C. Then rest"_s),
        { u"Heat to 25 c"_s, 2, u"Heat to 50 c"_s },
        unchanged(u"Add ½ the sugar."_s),
        unchanged(u"Add 1/2 of the sugar."_s),
        { u"Add 2 of the eggs"_s, 2, u"Add 4 of the eggs"_s },
        { u"Use a 2 quart saucepan and 1 cup sugar."_s, 2, u"Use a 2 quart saucepan and 2 cup sugar."_s },
        unchanged(u"Use a 9 inch pan."_s),
        { u"Add 2-3 eggs."_s, 2, u"Add 4-6 eggs."_s },
        { u"Add 2-3 eggs."_s, 1.5, u"Add ~4 eggs."_s },
        { u"Add 10-12 eggs."_s, 1.5, u"Add 15-18 eggs."_s },
        { u"Add 1-1/2 cups flour."_s, 2, u"Add 3 cups flour."_s },
        unchanged(u"Add 1 (14 oz) can tomatoes."_s),
        unchanged(u"Place 2 (large) eggs in a pan."_s),
        unchanged(u"Use 2 pans"_s),
        { u"Whisk 2 eggs at speed 3 for 2 min."_s, 2, u"Whisk 4 eggs at speed 3 for 2 min."_s },
        { u"Add 2 c. de sopa de azúcar."_s, 2, u"Add 4 c. de sopa de azúcar."_s },
        { u"Add 1,5 Tassen Mehl"_s, 2, u"Add 3 Tassen Mehl"_s },
    });
}

TEST(ScaleInstructionText, ReadsALoneCOrFAsTemperatureOrCup)
{
    // The limit shows in two rows: "30 C flour" stays although an ingredient follows, and "29 C
    // flour" is read as cups and becomes 58. Below the limit the context decides: "4C until set"
    // ends its clause and stays, while "2C flour" and "2C (250 g) flour" go on to an ingredient
    // and double.
    expectScaled({
        unchanged(u"Bake at 350 f until golden."_s),
        // Below 30 a C is a Celsius value only before a Fahrenheit one or straight after the number
        // at the end of a clause.
        unchanged(u"Warm the milk to 25 C (77 F)."_s),
        unchanged(u"Proof at 20C/68F."_s),
        unchanged(u"Chill to 4C"_s),
        unchanged(u"Chill to 4C until set."_s),
        unchanged(u"Cool to 30 C flour"_s),
        { u"Add 29 C flour"_s, 2, u"Add 58 C flour"_s },
        { u"Add 2C flour"_s, 2, u"Add 4C flour"_s },
        { u"Add 2C (250 g) flour"_s, 2, u"Add 4C (250 g) flour"_s },
    });
}

TEST(ScaleInstructionText, KeepsNumbersMarkedAsSizesSharesOrSettings)
{
    // A share below one stays, but a whole count before "of the" scales: "½ of the eggs" is kept
    // and "1 of the eggs" becomes 2. The marks may stand after the number, as a percent sign, a
    // degree sign or a hyphen with a length, or before it, as a letter or a word for a setting. A
    // comma with no space before the number also keeps it, so in "1 cup milk,2 eggs" only the cup
    // doubles.
    expectScaled({
        // Each would be scaled for the ingredient after it if its mark were missed.
        unchanged(u"Use a 10 % sugar syrup."_s),
        unchanged(u"Use a 20 °Brix sugar syrup."_s),
        unchanged(u"Cut into 2-inch carrot sticks."_s),
        unchanged(u"Cut into 2\u2011inch carrot sticks."_s),
        unchanged(u"Add vitamin B12 eggs."_s),
        { u"Pour 1 cup milk,2 eggs."_s, 2, u"Pour 2 cup milk,2 eggs."_s },
        unchanged(u"Add ½ of the eggs."_s),
        unchanged(u"Add 1/2 The sugar."_s),
        { u"Add 1 of the eggs."_s, 2, u"Add 2 of the eggs."_s },
        unchanged(u"Fry on setting 5 the onions until soft."_s),
        unchanged(u"Roast at th. 6 the carrots."_s),
        unchanged(u"Beat at velocità 4 the eggs."_s),
        { u"Rest 10 minutes, then add 2 eggs."_s, 2, u"Rest 10 minutes, then add 4 eggs."_s },
    });
}

TEST(ScaleInstructionText, KeepsTheSizeOfAVesselAfterAnArticle)
{
    // An article ahead of the number and a vessel after it make the number a size. "Transfer 2
    // cups to the bowl" has no article in front, and "a 2 cup measure of flour" goes on to name
    // what is measured, so both scale. The article is looked for only a short way back: past "deep
    // heavy cast-iron" it is still found, and with "very" added it is not, so 2 becomes 4.
    expectScaled({
        unchanged(u"Use an 8 cup bowl."_s),
        unchanged(u"Use a 1 cup measure"_s),
        unchanged(u"Use a 2 cup measure, then sift."_s),
        { u"Use a 2 cup measure of flour."_s, 2, u"Use a 4 cup measure of flour."_s },
        unchanged(u"Use a 2 quart (2 l) saucepan."_s),
        unchanged(u"Use a deep heavy cast-iron 2 quart pot."_s),
        { u"Use a very deep heavy cast-iron 2 quart pot."_s, 2, u"Use a very deep heavy cast-iron 4 quart pot."_s },
        { u"Transfer 2 cups to the bowl."_s, 2, u"Transfer 4 cups to the bowl."_s },
    });
}

TEST(ScaleInstructionText, ScalesANumberWithoutUnitOnlyBeforeAnIngredient)
{
    // The ingredient may stand a few words after the number: three words between, as in "very big
    // ripe", still let 2 become 4, and a fourth, "red", leaves it alone. An "and" or a comma
    // straight after the number ends the search, but the same after a describing word does not.
    // "purpose" and "large" occur in recipeLines without being head nouns, so they match nothing.
    // "1,250" has three digits after the comma and is read as 1250, which doubles to 2500 without
    // a separator.
    expectScaled({
        { u"Add 2 big carrots."_s, 2, u"Add 4 big carrots."_s },
        { u"Add 2 very big ripe carrots."_s, 2, u"Add 4 very big ripe carrots."_s },
        unchanged(u"Add 2 very big ripe red carrots."_s),
        { u"Add 2 and 3 eggs."_s, 2, u"Add 2 and 6 eggs."_s },
        { u"Add 2 red and yellow carrots."_s, 2, u"Add 4 red and yellow carrots."_s },
        { u"Add 2 big, ripe carrots."_s, 2, u"Add 4 big, ripe carrots."_s },
        unchanged(u"Add 2, eggs"_s),
        unchanged(u"Fold 2 into the eggs."_s),
        unchanged(u"Add 2. Eggs are next."_s),
        // The head noun of each line and its inflections, compared folded.
        { u"Add 2 Tomato halves and 2 butter."_s, 2, u"Add 4 Tomato halves and 4 butter."_s },
        { u"Sift 2 flour."_s, 2, u"Sift 4 flour."_s },
        unchanged(u"Sift 2 purpose."_s),
        unchanged(u"Add 2 large."_s),
        // Spoons that the unit words leave out.
        { u"Add 2 c.s. de miel."_s, 2, u"Add 4 c.s. de miel."_s },
        { u"Add 2 c/s honey."_s, 2, u"Add 4 c/s honey."_s },
        { u"Add 1,250 g tomatoes."_s, 2, u"Add 2500 g tomatoes."_s },
    });
}

TEST(ScaleInstructionText, MatchesIngredientWordsWithoutAccentsOrPlurals)
{
    // The list has plurals where the steps have singulars, so a match needs "blueberries" and
    // "blueberry" to meet in one form. "2 cups fresh" names no ingredient after its unit, and
    // "fresh" must not become one.
    const QStringList lines { u"2 Jalapeños"_s, u"1 cup blueberries"_s, u"2 cups fresh"_s };
    expectScaled(
        {
            { u"Chop 2 jalapeño."_s, 2, u"Chop 4 jalapeño."_s },
            { u"Add 1 blueberry."_s, 2, u"Add 2 blueberry."_s },
            unchanged(u"Add 2 fresh."_s),
        },
        lines);
}

TEST(ScaleInstructionText, KeepsATimeOrLengthWordEvenWhenAnIngredientHasThatName)
{
    // The ingredient line makes "feet" a head noun, which would turn 2 into 4. The reading as a
    // length has to win over it.
    expectScaled({ unchanged(u"Tie them with 2 feet of twine."_s) }, { u"4 pig's feet"_s });
}

TEST(ScaleInstructionText, WithoutIngredientsOnlyNumbersWithAUnitScale)
{
    // The empty braces at the end are an empty list, not the default recipeLines. No head noun is
    // left for "2 eggs" to match, whereas "cups" is enough by itself.
    expectScaled(
        {
            unchanged(u"Add 2 eggs."_s),
            { u"Add 2 cups water."_s, 2, u"Add 4 cups water."_s },
        },
        {});
}

TEST(ScaleInstructionText, WritesScaledRangesInWholeNumbersOrAsAnApproximation)
{
    // Ends that do not come out whole: 2-5 by 1.5 is 3 to 7.5, written 3-7, and 1-2 is 1.5 to 3,
    // written 2-3. For 1-3 the result is 1.5 to 4.5, shown as "~4". A range written with "to"
    // comes back with a hyphen. The factor 1e15 gives ends far beyond 32 bits, which must still be
    // written digit by digit.
    expectScaled({
        { u"Add 2 to 3 eggs."_s, 2, u"Add 4-6 eggs."_s },
        { u"Add 2-3 cups flour."_s, 2, u"Add 4-6 cups flour."_s },
        { u"Add 2-5 eggs."_s, 1.5, u"Add 3-7 eggs."_s },
        { u"Add 1-2 eggs."_s, 1.5, u"Add 2-3 eggs."_s },
        { u"Add 1-3 eggs."_s, 1.5, u"Add ~4 eggs."_s },
        // The top end is never written below the rounded bottom end.
        { u"Add 2.6-2.9 eggs."_s, 1.01, u"Add ~3 eggs."_s },
        { u"Add 1-2 eggs."_s, 1e15, u"Add 1000000000000000-2000000000000000 eggs."_s },
        unchanged(u"Bake 20-25 minutes."_s),
    });
}

TEST(ScaleInstructionText, LeavesTheTextAsItIsForAFactorOfOne)
{
    // A rewritten amount would lose its decimal comma, so the first row shows that a factor of 1
    // does not touch the notation either.
    expectScaled({
        { u"Add 1,5 Tassen Mehl"_s, 1, u"Add 1,5 Tassen Mehl"_s },
        { QString(), 2, QString() },
    });
}

} // namespace
} // namespace bw
