/*
 * Checks the rules of the recipe editor that need neither a database nor a window. They cover
 * splitting an ingredient line into its parts and joining them again, search words, texts for
 * times and nutrition, file names for photos, and the wheel turning that switches tabs. Most are
 * plain functions tested by input and answer. WheelTabSwitch keeps state between calls, so the
 * order of calls matters in its test.
 */
#include "app/ui/screens/recipe/editor/editorrules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::editor {
namespace {

// An absent part is not the same as an empty one: an optional without a value does not equal one
// that holds an empty string.
std::optional<QString> none()
{
    return std::nullopt;
}

TEST(IngredientLineParserTest, SplitsLinesByTheEditorsUnits)
{
    struct Case
    {
        QString line;
        ParsedLine expected;
    };
    // A unit is taken only when a name follows it, so "2 cups" gives the name "cups". In the same
    // way brackets become the notes only behind a name, so "2 cups (sifted)" keeps "(sifted)" as
    // its name. Units match in any case but keep their spelling, as "Tbsp" does, and a word
    // outside the list, such as "EL" or "lb.", stays in the name.
    const QList<Case> cases = {
        { u"2 cups flour (sifted)"_s, { u"2"_s, u"cups"_s, u"flour"_s, u"sifted"_s } },
        { u"1 1/2 tbsp olive oil"_s, { u"1 1/2"_s, u"tbsp"_s, u"olive oil"_s, none() } },
        { u"200g butter"_s, { u"200"_s, u"g"_s, u"butter"_s, none() } },
        { u"½ tsp salt"_s, { u"½"_s, u"tsp"_s, u"salt"_s, none() } },
        { u"1-2 cloves garlic"_s, { u"1-2"_s, u"cloves"_s, u"garlic"_s, none() } },
        { u"2 Tbsp sugar"_s, { u"2"_s, u"Tbsp"_s, u"sugar"_s, none() } },
        { u"2 large eggs"_s, { u"2"_s, u"large"_s, u"eggs"_s, none() } },
        { u"Salt (to taste)"_s, { none(), none(), u"Salt"_s, u"to taste"_s } },
        { u"2 cups"_s, { u"2"_s, none(), u"cups"_s, none() } },
        { u"1 lb. beef"_s, { u"1"_s, none(), u"lb. beef"_s, none() } },
        { u"pinch of salt"_s, { none(), u"pinch"_s, u"of salt"_s, none() } },
        { u"2 cups (sifted)"_s, { u"2"_s, u"cups"_s, u"(sifted)"_s, none() } },
        { u"2\u00A0cups flour"_s, { u"2"_s, u"cups"_s, u"flour"_s, none() } },
        { u"2 EL Mehl"_s, { u"2"_s, none(), u"EL Mehl"_s, none() } },
        { u"  "_s, { none(), none(), QString(), none() } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseIngredientLine(c.line), c.expected) << c.line.toStdString();
    }
}

TEST(EditorRulesTest, ShowsAStoredRowAsOneLine)
{
    EXPECT_EQ(lineTextOf(Ingredient({ .id = u"i"_s, .recipeId = u"r"_s, .sortOrder = 0, .amount = u"2"_s, .name = u"eggs"_s, .notes = u"beaten"_s })),
        u"2 eggs (beaten)"_s);
    // Empty strings count like absent parts: no leading blank and no empty brackets appear.
    EXPECT_EQ(lineTextOf(Ingredient({ .id = u"i"_s, .recipeId = u"r"_s, .sortOrder = 0, .amount = u""_s, .unit = u""_s, .name = u"salt"_s, .notes = u""_s })),
        u"salt"_s);
}

TEST(EditorRulesTest, MovesALineInSortMode)
{
    QList<EditorLine> lines = { { u"a"_s, u"a"_s }, { u"b"_s, u"b"_s }, { u"c"_s, u"c"_s } };
    // The target is a gap counted before the line is taken out: 3 is the gap behind the last of
    // three lines, so "a" ends at index 2.
    moveLine(lines, 0, 3);
    EXPECT_EQ(lines[2].id, u"a"_s);
    moveLine(lines, 2, 0);
    EXPECT_EQ(lines[0].id, u"a"_s);
}

TEST(EditorRulesTest, FindsTheSearchWordsOfALine)
{
    // Numbers, bracketed text and filler words such as "the" and "recipe" are dropped.
    EXPECT_EQ(searchWords(u"2 cups pizza dough (homemade)"_s), (QStringList { u"cups"_s, u"pizza"_s, u"dough"_s }));
    EXPECT_TRUE(searchWords(u"the recipe"_s).isEmpty());
    EXPECT_EQ(searchWords(u"salt/pepper—oil"_s), (QStringList { u"salt"_s, u"pepper"_s, u"oil"_s }));
    // Every search word must occur in the title, in any case. "Pizza Dough" lacks "cups", so it
    // does not match.
    EXPECT_FALSE(matchesSearch(searchWords(u"2 cups pizza dough (homemade)"_s), u"Pizza Dough"_s));
    EXPECT_TRUE(matchesSearch(searchWords(u"pizza dough"_s), u"Best Pizza Dough"_s));
    EXPECT_TRUE(matchesSearch({}, u"Anything"_s));
}

TEST(EditorRulesTest, FormatsMinutes)
{
    EXPECT_EQ(formatMinutes(45), u"45 min"_s);
    EXPECT_EQ(formatMinutes(60), u"1 hr"_s);
    EXPECT_EQ(formatMinutes(95), u"1 hr 35 min"_s);
    EXPECT_EQ(formatMinutes(120), u"2 hr"_s);
}

TEST(EditorRulesTest, KeepsIdsAndExtensionsSafeForFileNames)
{
    EXPECT_EQ(safeFileId(u"recipe_17~ab-c"), u"recipe_17~ab-c"_s);
    // The slashes and dots are replaced one by one, four characters by four underscores, so the id
    // can no longer name another folder.
    EXPECT_EQ(safeFileId(u"a/../b"), u"a____b"_s);
    // The type is read from the leading bytes of the content, not from a name.
    EXPECT_EQ(pictureExtension("\x89PNG\r\n\x1A\nrest"), u".png"_s);
    EXPECT_EQ(pictureExtension("\xFF\xD8\xFF\xE0"), u".jpg"_s);
    EXPECT_EQ(pictureExtension("<html>"), std::nullopt);
    EXPECT_EQ(pathExtension(u"/tmp/photo.JPEG"), u".JPEG"_s);
    EXPECT_EQ(pathExtension(u"/tmp/photo"), u".jpg"_s);
}

TEST(EditorRulesTest, RatingAndNutritionTexts)
{
    // The first number is the present rating, the second the star tapped. Tapping the star that is
    // already set clears the rating.
    EXPECT_EQ(ratingAfterTap(3, 3), 0);
    EXPECT_EQ(ratingAfterTap(5, 3), 3);
    EXPECT_EQ(ratingAfterTap(0, 1), 1);
    struct Case
    {
        std::optional<double> grams;
        QString text;
    };
    // Values below 1 keep their decimal, while larger ones are rounded to whole grams with halves
    // going up, so 2.5 gives 3.
    const Case cases[] = {
        { 0.4, u"0.4"_s },
        { 0.5, u"0.5"_s },
        { 12.6, u"13"_s },
        { 1.0, u"1"_s },
        { 2.5, u"3"_s },
        { std::nullopt, u"-"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(macroValueText(c.grams), c.text);
    }
    // Calories are cut, not rounded, and an absent value counts as 0.
    EXPECT_EQ(wholeCalories(512.9), 512);
    EXPECT_EQ(wholeCalories(std::nullopt), 0);
}

TEST(WheelTabSwitchTest, SwitchesAfterTurningPastTheEnd)
{
    struct Case
    {
        const char *name;
        QList<double> deltas;
        std::optional<int> expected;
    };
    // The turns add up at the end of the content: 60 + 60 + 20 = 140 switches, but 130 does not. A
    // turn the other way throws the sum away, so the 20 after it starts from nothing.
    const QList<Case> cases = {
        { "60, 60, 20 at the bottom", { 60, 60, 20 }, 1 },
        { "60, 60, 10 at the bottom", { 60, 60, 10 }, std::nullopt },
        { "an upward turn resets", { 60, 60, -10, 20 }, std::nullopt },
    };
    for (const Case &c : cases) {
        // The sum lives in this object, so a shared one would carry turns from one case into the
        // next.
        WheelTabSwitch wheel;
        std::optional<int> target;
        for (const double delta : c.deltas) {
            target = wheel.wheel(delta, 500, 0, 500, 0, 3);
        }
        EXPECT_EQ(target, c.expected) << c.name;
    }

    WheelTabSwitch wheel;
    EXPECT_EQ(wheel.wheel(140, 0, 0, 0, 1, 3), 2);
    EXPECT_TRUE(wheel.isSwitching());
    // While a switch is under way further turns are ignored, however large, until switchSettled is
    // called.
    EXPECT_EQ(wheel.wheel(200, 0, 0, 0, 2, 3), std::nullopt);
    wheel.switchSettled();
    // Short content stands at both ends: turning up goes back.
    EXPECT_EQ(wheel.wheel(-140, 0, 0, 0, 2, 3), 1);
    wheel.switchSettled();
    // The last tab stays, and no switch starts.
    EXPECT_EQ(wheel.wheel(140, 0, 0, 0, 2, 3), std::nullopt);
    EXPECT_FALSE(wheel.isSwitching());
    // Scrolling inside the content resets the sum.
    EXPECT_EQ(wheel.wheel(100, 500, 0, 500, 0, 3), std::nullopt);
    // Position 200 lies between the ends 0 and 500, so this turn scrolls the content and drops the
    // 100 gathered before it.
    EXPECT_EQ(wheel.wheel(10, 200, 0, 500, 0, 3), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 0);
}

} // namespace
} // namespace bw::editor
