/*
 * Checks how plain text with headings such as "Ingredients" and "Method" becomes an
 * ImportedRecipe. The first group parses small texts and compares single fields, covering the
 * choice of title, facts such as servings and times, and the split between ingredients and steps.
 * StructuredTextOptions changes the outcome through an offered title, a title already known, or
 * wrapped lines. The second group builds large texts with repeated and randomText and passes them
 * to expectParses, which asks for little more than that parsing finishes.
 */
#include "app/services/import/engine/text/structuredtextparser.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

namespace bw::recipetext {
namespace {

using namespace Qt::StringLiterals;

// Adds no line break after the last line, so the parser also meets text that ends without one.
QString textOf(const QStringList &lines)
{
    return lines.join(u'\n');
}

// Starts with an empty line so that a first line put in front of it stands apart from the heading.
// Adding the lists makes a new one, and this one stays as it is.
const QStringList lasagnaBody { u""_s, u"Ingredients"_s, u"500 g beef mince"_s, u"12 lasagne sheets"_s, u""_s, u"Method"_s, u"Layer everything and bake."_s };

TEST(ParseStructuredText, TakesTheOfferedTitleUnlessALineIsPlainlyTheTitle)
{
    const StructuredTextOptions lasagna { .titleIfNone = u"Lasagna"_s };
    // With a title on offer, an ordinary first line is too weak to be the title. It is not kept as
    // the description either, as the check on description shows.
    const ImportedRecipe unnamed = parseStructuredText(textOf(QStringList { u"My family favourite"_s } + lasagnaBody), lasagna);
    EXPECT_EQ(unnamed.title(), u"Lasagna"_s);
    EXPECT_EQ(unnamed.ingredients(), QStringList({ u"500 g beef mince"_s, u"12 lasagne sheets"_s }));
    EXPECT_EQ(unnamed.description(), std::nullopt);

    // A bold line is taken, and so is a line that names the offered title.
    EXPECT_EQ(parseStructuredText(textOf(QStringList { u"**Mum's Lasagna**"_s } + lasagnaBody), lasagna).title(), u"Mum's Lasagna"_s);
    // The comparison with the offered title ignores case and the closing colon. The result keeps
    // the text's own capitals and loses the colon.
    EXPECT_EQ(parseStructuredText(textOf(QStringList { u"LASAGNA:"_s } + lasagnaBody), lasagna).title(), u"LASAGNA"_s);
    // Without an offered title the same ordinary line is good enough.
    EXPECT_EQ(parseStructuredText(textOf(QStringList { u"My family favourite"_s } + lasagnaBody)).title(), u"My family favourite"_s);
}

TEST(ParseStructuredText, TakesNoLineAsTheTitleWhenTheTitleIsKnown)
{
    const QString text = u"Pancakes\n\nIngredients\n2 cups flour\n1 egg\n\nMethod\nMix everything.\nFry.\n"_s;
    const ImportedRecipe recipe = parseStructuredText(text, { .titleKnown = true });
    // The placeholder tells the caller that the parser supplied no title. "Pancakes" must not slip
    // into the ingredients or steps instead, which the next two checks confirm.
    EXPECT_EQ(recipe.title(), u"Untitled Recipe"_s);
    EXPECT_EQ(recipe.ingredients(), QStringList({ u"2 cups flour"_s, u"1 egg"_s }));
    EXPECT_EQ(recipe.instructions(), QStringList({ u"Mix everything."_s, u"Fry."_s }));
    EXPECT_EQ(recipe.suggestedCourse(), std::nullopt);
    // Even a titleIfNone does not replace a title the caller already has.
    EXPECT_EQ(parseStructuredText(text, { .titleIfNone = u"Crêpes"_s, .titleKnown = true }).title(), u"Untitled Recipe"_s);
}

TEST(ParseStructuredText, TakesAMarkdownHeadingAsTheTitleUnlessItNamesNothing)
{
    // The heading marks and the bold marks are both removed, in that nesting.
    EXPECT_EQ(parseStructuredText(u"## **Pancake Stack**\n\nIngredients\n2 eggs\n"_s).title(), u"Pancake Stack"_s);
    // Regression: a heading of nothing but markup gave an empty title.
    EXPECT_EQ(parseStructuredText(u"# **\nPancake Stack\n\nIngredients\n2 eggs\n"_s).title(), u"Pancake Stack"_s);
}

TEST(ParseStructuredText, DropsBareStepLabelsInsideTheMethod)
{
    // "Step 1" and "Step 2" hold no instruction of their own. Keeping them would give four steps
    // where there are two.
    const ImportedRecipe recipe = parseStructuredText(u"Toast\n\nIngredients\n2 slices bread\n\nMethod\nStep 1\nToast the bread.\nStep 2\nButter it.\n"_s);
    EXPECT_EQ(recipe.title(), u"Toast"_s);
    EXPECT_EQ(recipe.instructions(), QStringList({ u"Toast the bread."_s, u"Butter it."_s }));
}

TEST(ParseStructuredText, FilesCalorieLinesAndHeadingServings)
{
    // The calorie line stands directly under the title but belongs in the notes. The heading does
    // two jobs: it opens the ingredients and supplies the servings from its brackets.
    const ImportedRecipe recipe = parseStructuredText(
        u"Green Smoothie\n320 kcal\n\nIngredients (serves 2)\n1 banana\n2 cups spinach\n1 cup milk\n\nInstructions\nBlend until smooth.\n"_s);
    EXPECT_EQ(recipe.title(), u"Green Smoothie"_s);
    EXPECT_EQ(recipe.notes(), u"320 kcal"_s);
    EXPECT_EQ(recipe.servings(), u"2"_s);
    EXPECT_EQ(recipe.ingredients(), QStringList({ u"1 banana"_s, u"2 cups spinach"_s, u"1 cup milk"_s }));
    // The text names no course or category; both are suggested from its content.
    EXPECT_EQ(recipe.suggestedCourse(), u"beverage"_s);
    EXPECT_EQ(recipe.suggestedCategory(), u"beverage"_s);
}

TEST(ParseStructuredText, ReadsTheFactsOfASummaryBoxAndTakesCookingFromTheTotal)
{
    // The labels come first as a block and the values follow in the same order, so they pair up by
    // position: preparation 10, total 40, servings 4. The cooking time is then 40 - 10 = 30.
    const ImportedRecipe recipe = parseStructuredText(
        u"Tomato Soup\nPrep time\nTotal time\nServings\n\n10 mins\n40 mins\n4\n\nIngredients\n1 kg tomatoes\n1 onion\n\nMethod\nSimmer for 30 minutes, then blend.\n"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 10);
    EXPECT_EQ(recipe.cookTimeMinutes(), 30); // total minus preparation
    EXPECT_EQ(recipe.servings(), u"4"_s);
    EXPECT_EQ(recipe.instructions(), QStringList({ u"Simmer for 30 minutes, then blend."_s }));
}

TEST(ParseStructuredText, JoinsAStepBrokenAcrossTwoLinesOnlyInWrappedText)
{
    // The first line of the method breaks off after "and", and the next begins in lower case, so
    // together they read as one sentence.
    const QString text = u"Bread\n\nIngredients\n500 g flour\n\nMethod\nPreheat the oven to 200 degrees and\nbake the bread.\n"_s;
    EXPECT_EQ(parseStructuredText(text, { .wrapped = true }).instructions(), QStringList({ u"Preheat the oven to 200 degrees and bake the bread."_s }));
    // By default a line break separates two steps, even in the middle of a sentence.
    EXPECT_EQ(parseStructuredText(text).instructions(), QStringList({ u"Preheat the oven to 200 degrees and"_s, u"bake the bread."_s }));
}

TEST(ParseStructuredText, StartsTheMethodAfterUnheadedIngredients)
{
    // No heading announces the method. The cooking sentences after the empty line have to end the
    // ingredients by themselves.
    const ImportedRecipe recipe
        = parseStructuredText(u"Crêpes\n\nIngredients\n1 cup flour\n2 eggs\n\nWhisk everything together in a bowl.\nFry thin layers in a hot pan.\n"_s);
    EXPECT_EQ(recipe.ingredients(), QStringList({ u"1 cup flour"_s, u"2 eggs"_s }));
    EXPECT_EQ(recipe.instructions(), QStringList({ u"Whisk everything together in a bowl."_s, u"Fry thin layers in a hot pan."_s }));
}

TEST(ParseStructuredText, MakesALoneCookingSentenceTheOnlyStep)
{
    // One sentence could be taken for a title, a description or a step. Its cooking verbs make it
    // a step, and the other two fields must stay unfilled so that it does not appear twice.
    const ImportedRecipe recipe
        = parseStructuredText(u"Whisk the eggs with the sugar until pale, fold in the flour and bake for twenty minutes until golden."_s);
    EXPECT_EQ(recipe.title(), u"Untitled Recipe"_s);
    EXPECT_EQ(
        recipe.instructions(), QStringList({ u"Whisk the eggs with the sugar until pale, fold in the flour and bake for twenty minutes until golden."_s }));
    EXPECT_TRUE(recipe.ingredients().isEmpty());
    EXPECT_EQ(recipe.description(), std::nullopt);
}

TEST(ParseStructuredText, SplitsIngredientLinesOutOfAMethodWithoutIngredients)
{
    // The amounts stand under the wrong heading. They move to the ingredients in their order, and
    // the remaining lines stay as steps.
    const ImportedRecipe recipe = parseStructuredText(u"Method\n2 cups flour\n1 egg\nMix well.\nBake it.\n"_s);
    EXPECT_EQ(recipe.ingredients(), QStringList({ u"2 cups flour"_s, u"1 egg"_s }));
    EXPECT_EQ(recipe.instructions(), QStringList({ u"Mix well."_s, u"Bake it."_s }));
}

TEST(ParseStructuredText, KeepsTheIntroductionAsTheDescription)
{
    // The two lines of the introduction are joined with a space. The servings are read from the
    // middle of a sentence, which still stays whole in the description.
    const ImportedRecipe recipe = parseStructuredText(
        u"Weeknight Chili\n\nA smoky chili that feeds a crowd.\nThis version serves 6 generously.\n\nIngredients\n500 g beef mince\n1 can beans\n\nMethod\nBrown the beef, add the beans and simmer.\n"_s);
    EXPECT_EQ(recipe.description(), u"A smoky chili that feeds a crowd. This version serves 6 generously."_s);
    EXPECT_EQ(recipe.servings(), u"6"_s); // stated in the introduction
}

TEST(ParseStructuredText, GivesAnEmptyRecipeForATextWithoutContent)
{
    // Nothing, blanks, bare punctuation and divider lines must each lead to the placeholder title
    // rather than an empty one.
    for (const QString &text : { u""_s, u"   \n\t\n"_s, u"!!"_s, u"---\n***\n"_s }) {
        const ImportedRecipe recipe = parseStructuredText(text);
        EXPECT_EQ(recipe.title(), u"Untitled Recipe"_s) << text.toStdString();
        EXPECT_TRUE(recipe.ingredients().isEmpty()) << text.toStdString();
        EXPECT_TRUE(recipe.instructions().isEmpty()) << text.toStdString();
    }
    EXPECT_EQ(parseStructuredText(u""_s, { .titleIfNone = u"Chocolate Chip Cookies"_s }).title(), u"Chocolate Chip Cookies"_s);
}

// ---- Robustness: large and hostile texts parse without failing (their speed is measured in
// bench/textparser_bench.cpp).

constexpr qsizetype megabyte = 1 << 20;

// Adds whole pieces until the length is reached, so the text can run past it by up to one unit
// less than a piece. "Mix well.\n" has 10 units, so a length of 10 * 100'000 gives exactly 100,000
// lines. The piece must not be empty, or the loop would never end.
QString repeated(const QString &piece, qsizetype length)
{
    QString text;
    // The extra room holds the overshoot of the last piece, so the text does not have to grow
    // again.
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    return text;
}

// The same seed gives the same text on one standard library. Another library may give a different
// text, because the standard fixes the numbers of std::mt19937 but not how the distributions use
// them.
QString randomText(qsizetype length, unsigned seed)
{
    std::mt19937 random(seed);
    // Mostly the characters recipes are made of, with every other UTF-16 unit (lone surrogates
    // included) mixed in.
    const QString common = u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 \n\n.,:;!?-*#()[]|•½¼ éüß 材料재료"_s;
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<int> pick(0, int(common.size()) - 1);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    text.reserve(length);
    // percent yields 0 to 99, so 90 of 100 units on average come from common. Every character
    // there is a single UTF-16 unit, so picking by index cannot split one.
    while (text.size() < length)
        text += percent(random) < 90 ? common[pick(random)] : QChar(char16_t(anyUnit(random)));
    return text;
}

// Checks just the title, because it is the one field that has a value whatever the text holds: the
// placeholder steps in when nothing else is found. A crash or an endless loop would show up as the
// test not finishing.
void expectParses(const QString &text, const StructuredTextOptions &options = {})
{
    const ImportedRecipe recipe = parseStructuredText(text, options);
    EXPECT_FALSE(recipe.title().isEmpty());
}

TEST(ParseStructuredTextRobustness, ParsesAMegabyteOfRandomText)
{
    const QString text = randomText(megabyte, 20240501);
    expectParses(text);
    expectParses(text, { .wrapped = true });
}

TEST(ParseStructuredTextRobustness, ParsesAMegabyteOfHostileShapes)
{
    // The nested brackets go 524,288 levels deep, which would exhaust the stack of a parser that
    // calls itself once per level.
    const QList<QString> texts {
        repeated(u"a"_s, megabyte), // one huge line without blanks
        repeated(u"Preheat the oven and "_s, megabyte), // one huge line of words
        repeated(u"Mix well.\n"_s, 10 * 100'000), // 100,000 short lines
        repeated(u"Ingredients\nMethod\nNotes\n"_s, megabyte), // headings only
        repeated(u"("_s, megabyte / 2) + repeated(u")"_s, megabyte / 2), // deep bracket nesting
        repeated(u"[[(**"_s, megabyte),
    };
    for (const QString &text : texts) {
        // The trace shows the first 30 units, enough to tell the texts apart without printing a
        // megabyte on failure.
        SCOPED_TRACE(text.left(30).toStdString());
        expectParses(text);
    }
    // Index 2 is the text of 100,000 short lines, so the order of the list above matters. Many
    // lines are what gives the joining of wrapped lines work to do.
    expectParses(texts[2], { .wrapped = true });
}

TEST(ParseStructuredTextRobustness, ParsesRepeatedLineShapes)
{
    constexpr qsizetype length = 64 * 1024;
    // Each shape is parsed in both modes. An emoji takes two units, so its text holds 32,768 whole
    // pairs, and repeated never leaves half of one at the end.
    const QList<QString> texts {
        repeated(u"For the sauce:\n"_s, length), // group headings only
        repeated(u"Prep Time\nServings\n\n10 mins\n4\n"_s, length), // summary boxes
        repeated(u"Prep Time\n"_s, length), // labels without values
        repeated(u"Serves 4\n"_s, length), // fact lines
        repeated(u"[a](b "_s, length), // unclosed markdown
        repeated(u"1 1/2 cups 10-15 minutes about "_s, length), // durations and amounts
        repeated(u"#tag "_s, length),
        repeated(u"😀"_s, length), // surrogate pairs at every chunk cut
        repeated(u"Mix the flour and\n"_s, length), // wrapped continuation
        repeated(u"2 cups flour (sifted\n"_s, length), // open brackets in ingredient lines
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(30).toStdString());
        expectParses(text);
        expectParses(text, { .wrapped = true });
    }
}

} // namespace
} // namespace bw::recipetext
