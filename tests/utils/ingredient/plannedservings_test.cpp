/*
 * Follows a recipe's servings text and a planned count through the functions that combine them.
 * The text is first read as a number, which is then rounded and clamped to a default between 1 and
 * 99. That number is what a plan is stored, scaled, shown, summed and stepped against. Where the
 * text gives no number, each function has its own fallback, and the tests pin these down next to
 * the normal cases.
 */
#include "app/utils/ingredient/plannedservings.h"
#include "tests/utils/ingredient/ingredienttesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

using namespace testhelpers;
using namespace Qt::StringLiterals;

struct ServingsReading
{
    // Optional, so that a recipe without any servings text can be told from one whose text is
    // empty.
    std::optional<QString> text;
    // A real number, because "2,5" and "½" are read exactly here and rounded only for the default.
    std::optional<double> count;
};

TEST(RecipeServingsCount, ReadsOnlyPlainCounts)
{
    // A range counts as its lower end, and a falling one such as "6-4" is refused. "1-1/2" is a
    // mixed number, 1.5, and not a range. "12 cookies" and "1 loaf" start with a number but count
    // pieces, so they give none, as does zero.
    const std::vector<ServingsReading> readings {
        { u"4"_s, 4 },
        { u"Serves 4"_s, 4 },
        { u"4 servings"_s, 4 },
        { u"Yield: 4"_s, 4 },
        { u"ca. 6"_s, 6 },
        { u"(4)"_s, 4 },
        { u"4-6 people"_s, 4 },
        { u"4 – 6"_s, 4 },
        { u"4 to 6"_s, 4 },
        { u"4 bis 6"_s, 4 },
        { u"4 à 6"_s, 4 },
        { u"4 a 6"_s, 4 },
        { u"4 ou 6"_s, 4 },
        { u"4 tot 6"_s, 4 },
        // "or" joins no range here.
        { u"4 or 6"_s, none },
        { u"6-4"_s, none },
        { u"2.5"_s, 2.5 },
        { u"2,5"_s, 2.5 },
        { u"1 1/2"_s, 1.5 },
        { u"1-1/2"_s, 1.5 },
        { u"1½"_s, 1.5 },
        { u"½"_s, 0.5 },
        { u"Für 4 Personen"_s, 4 },
        { u"на 4 персоны"_s, 4 },
        { u"4人分"_s, 4 },
        { u"4 人前"_s, 4 },
        { u"4인분"_s, 4 },
        { u"12 cookies"_s, none },
        { u"1 loaf"_s, none },
        { u"Serves four"_s, none },
        { u"0"_s, none },
        { u""_s, none },
        { none, none },
    };
    for (const ServingsReading &reading : readings) {
        EXPECT_EQ(recipeServingsCount(reading.text), reading.count) << reading.text.value_or(u"(absent)"_s).toStdString();
    }
}

TEST(RecipeServingsDefault, RoundsHalvesUpAndClamps)
{
    // 4.5 goes up to 5 and 0.5 up to 1, while 150 is cut to 99. A text without a readable count
    // stays none and gets no made-up default.
    EXPECT_EQ(recipeServingsDefault(u"4.5"_s), 5);
    EXPECT_EQ(recipeServingsDefault(u"½"_s), 1);
    EXPECT_EQ(recipeServingsDefault(u"150"_s), 99);
    EXPECT_EQ(recipeServingsDefault(u"Serves four"_s), none);
}

struct NormalizeCase
{
    // Wider than the stored int, so an incoming count can be far out of range before it is
    // clamped.
    std::optional<qint64> planned;
    QString recipe;
    // None means that nothing is kept and the recipe's own count applies.
    std::optional<int> stored;
};

TEST(NormalizePlannedServings, StoresOnlyACountThatDiffers)
{
    // With 120 planned for a recipe of 120 the two are equal, so nothing is stored; clamping first
    // would compare 99 with 120 and store 99. An unreadable text leaves nothing to compare with,
    // so the 6 is kept.
    const std::vector<NormalizeCase> cases {
        { none, u"4"_s, none },
        { 4, u"Serves 4"_s, none },
        { 100, u"4"_s, 99 },
        { 0, u"4"_s, 1 },
        // Compared before clamping.
        { 120, u"120"_s, none },
        { 6, u"a big pot"_s, 6 },
    };
    for (const NormalizeCase &given : cases) {
        EXPECT_EQ(normalizePlannedServings(given.planned, given.recipe), given.stored) << given.recipe.toStdString();
    }
}

TEST(PlannedServings, ScaleShowAndLocation)
{
    // The scale is planned over recipe, 6 / 4. The three cases below fall back to 1: no plan, a
    // plan of zero and a text without a count.
    EXPECT_DOUBLE_EQ(plannedServingsScale(6, u"4"_s), 1.5);
    EXPECT_DOUBLE_EQ(plannedServingsScale(none, u"4"_s), 1);
    EXPECT_DOUBLE_EQ(plannedServingsScale(0, u"4"_s), 1);
    EXPECT_DOUBLE_EQ(plannedServingsScale(6, u"lots"_s), 1);

    EXPECT_EQ(plannedServingsToShow(none, true, u"4"_s), none);
    EXPECT_EQ(plannedServingsToShow(4, true, u"4"_s), none);
    EXPECT_EQ(plannedServingsToShow(6, true, u"4"_s), 6);
    EXPECT_EQ(plannedServingsToShow(6, true, u"lots"_s), 6);
    // With the flag false a count is shown even when it equals the recipe's own; with true the
    // same 4 was hidden above.
    EXPECT_EQ(plannedServingsToShow(4, false, u"4"_s), 4);

    EXPECT_EQ(plannedRecipeLocation(u"r1"_s, 6), u"/recipe/r1?servings=6"_s);
    EXPECT_EQ(plannedRecipeLocation(u"r1"_s, none), u"/recipe/r1"_s);
    // An id from outside stays one segment: it cannot reach the editor's route or carry a query.
    EXPECT_EQ(plannedRecipeLocation(u"x/edit"_s, none), u"/recipe/x%2Fedit"_s);
    // The id's own "?", "#" and space are percent-encoded, so the only query is the one added for
    // the servings.
    EXPECT_EQ(plannedRecipeLocation(u"a?b#c d"_s, 2), u"/recipe/a%3Fb%23c%20d?servings=2"_s);
}

TEST(PlannedRecipesFor, SumsScalesAndServingsPerRecipe)
{
    // r1 adds 6 / 4 = 1.5 and 1 for its unplanned entry, 2.5 in all, and 6 + 4 = 10 servings. r2
    // counts 1 for each entry, but one of them has no known servings, so its total is none despite
    // the 3. The entry without an id is left out, and recipes come in the order in which they
    // first appear.
    const QList<PlannedRecipe> recipes = plannedRecipesFor({
        { u"r1"_s, 6, u"Serves 4"_s },
        { none, 3, none },
        { u"r2"_s, none, u"a big pot"_s },
        { u"r1"_s, none, u"Serves 4"_s },
        { u"r2"_s, 3, u"a big pot"_s },
    });

    // The lines below index the list, so a wrong size has to end the test here.
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(recipes[0], (PlannedRecipe { u"r1"_s, 2.5, 10 }));
    EXPECT_EQ(recipes[1], (PlannedRecipe { u"r2"_s, 2, none }));
    EXPECT_EQ(recipes[0].toString(), u"PlannedRecipe(r1, ×2.5, 10)"_s);
    EXPECT_EQ(recipes[1].toString(), u"PlannedRecipe(r2, ×2.0, null)"_s);
    EXPECT_TRUE(plannedRecipesFor({ { none, 2, none } }).isEmpty());
}

TEST(PlannedServingsStepper, FollowsTheCountOnShow)
{
    // A recipe for half a person shows its rounded default and cannot go lower.
    const PlannedServingsStepperState half = plannedServingsStepper(none, u"½"_s);
    EXPECT_EQ(half.shown, 1);
    EXPECT_FALSE(half.highlighted);
    EXPECT_FALSE(half.fewerEnabled);

    // The household stepper has no recipe: unset, then 1 on plus, then unset again on minus.
    const PlannedServingsStepperState unset = plannedServingsStepper(none, none);
    EXPECT_EQ(unset.shown, none);
    EXPECT_FALSE(unset.fewerEnabled);
    EXPECT_TRUE(unset.moreEnabled);
    EXPECT_EQ(unset.more, 1);
    // Feeds the value offered by plus back in as the new count, as a press of the button would.
    const PlannedServingsStepperState one = plannedServingsStepper(unset.more, none);
    EXPECT_TRUE(one.fewerEnabled);
    // None with the button enabled means that minus clears the count; a disabled button is told by
    // fewerEnabled alone.
    EXPECT_EQ(one.fewer, none);

    const PlannedServingsStepperState six = plannedServingsStepper(6, u"4"_s);
    EXPECT_TRUE(six.highlighted);
    EXPECT_EQ(six.fewer, 5);
    EXPECT_EQ(six.more, 7);
    EXPECT_FALSE(plannedServingsStepper(99, u"4"_s).moreEnabled);
}

} // namespace
} // namespace bw
