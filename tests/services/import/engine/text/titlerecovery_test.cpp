/*
 * Tests three steps around the title and quality of an imported recipe. titleNeedsRecovery flags a
 * title not worth keeping, recoverTitleFromSegment looks for a better line in the recipe's text,
 * and scoreParseConfidence rates the parsed recipe against its source text from 0 to 1. The cases
 * pass literal input and share no state. Expected scores are mostly written as sums of weights, so
 * changing a weight means changing these sums too.
 */
#include "app/services/import/engine/text/titlerecovery.h"

#include <gtest/gtest.h>

namespace bw::recipetext {
namespace {

using namespace Qt::StringLiterals;

TEST(TitleNeedsRecovery, CatchesDefaultsNutritionHeadingsAndAmounts)
{
    for (const QString &title : {
             u""_s,
             u"   "_s,
             u"Untitled Recipe"_s,
             u"Imported Recipe"_s,
             u"Macros per serving: 420 kcal"_s,
             u"Nutrition facts"_s,
             u"450 kcal"_s,
             u"Ingredients:"_s,
             u"Ingredients (serves 4)"_s,
             u"Method"_s,
             u"How to make:"_s,
             u"Serves 4"_s,
             u"Prep time: 10 min"_s,
             u"200 g flour"_s,
             u"2 cloves garlic"_s,
             u"12"_s,
         })
        EXPECT_TRUE(titleNeedsRecovery(title)) << title.toStdString();
    // Near misses: a heading word that runs on into a longer phrase, a servings word without a
    // count, and a leading number that is not an amount of something.
    for (const QString &title : { u"Ingredients for the cake"_s, u"Servings"_s, u"Lemon Tart"_s, u"12 Days of Christmas Cookies"_s })
        EXPECT_FALSE(titleNeedsRecovery(title)) << title.toStdString();
}

QString linesOf(const QStringList &lines)
{
    return lines.join(u'\n');
}

TEST(RecoverTitleFromSegment, LooksAboveTheMethodFirst)
{
    // The macros line stands above the real title, so the search has to pass over it rather than
    // take the topmost line.
    const QString segment
        = linesOf({ u"Macros per serving: 400 kcal"_s, u"Lemon Chicken"_s, u"Ingredients"_s, u"2 lemons"_s, u"Instructions"_s, u"Zest the lemons."_s });
    EXPECT_EQ(recoverTitleFromSegment(segment, { u"Zest the lemons."_s }), u"Lemon Chicken"_s);
}

TEST(RecoverTitleFromSegment, LooksBetweenTheHeadingsWhenNothingStandsAboveTheMethod)
{
    // Nine lines above the method: the title is out of the eight-line window, but between the headings.
    QStringList lines { u"Ingredients"_s, u"Garlic Butter Prawns"_s };
    // Adds 10 g to 80 g butter, eight amount lines that fill the window above "Method" completely.
    for (int i = 0; i < 8; ++i)
        lines.append(u"%1 g butter"_s.arg(10 * (i + 1)));
    lines.append({ u"Method"_s, u"Melt the butter."_s });
    EXPECT_EQ(recoverTitleFromSegment(linesOf(lines), {}), u"Garlic Butter Prawns"_s);
}

TEST(RecoverTitleFromSegment, SearchesTwelveLinesOfASegmentWithoutHeadings)
{
    EXPECT_EQ(recoverTitleFromSegment(linesOf({ u"Protein Oat Bowl"_s, u"1 cup oats"_s, u"Stir well."_s }), { u"Stir well."_s }), u"Protein Oat Bowl"_s);
    // The twelve lines start after a macros line.
    QStringList lines { u"Warm Winter Salad"_s, u"Macros per serving: 300 kcal"_s };
    for (int i = 0; i < 11; ++i)
        lines.append(u"%1 g spinach"_s.arg(i + 1));
    // The copy puts the title on the twelfth line after the macros line. The original list gets
    // one more amount line below, which pushes the same title to the thirteenth, out of reach.
    QStringList twelfth = lines;
    twelfth.append(u"Spinach Power Bowl"_s);
    EXPECT_EQ(recoverTitleFromSegment(linesOf(twelfth), {}), u"Spinach Power Bowl"_s);
    lines.append(u"12 g spinach"_s);
    lines.append(u"Spinach Power Bowl"_s);
    // "Warm Winter Salad" would be a fair title too, but it stands above the macros line and so is
    // not found either.
    EXPECT_EQ(recoverTitleFromSegment(linesOf(lines), {}), std::nullopt);
}

TEST(RecoverTitleFromSegment, NeverChoosesLinesThatAreNoTitle)
{
    // One accepted line would be enough to give a result, so the single check below covers the
    // whole list. The last but one has 2 letters among 11 characters.
    const QStringList lines {
        QString(51, u'A'),
        u"For the glaze:"_s,
        u"Salt, pepper, oil"_s,
        u"Stir In The Cream"_s, // one of the steps
        u"The best cake ever"_s,
        u"2 eggs"_s,
        u"https://example.com/x"_s,
        u"www.example.com"_s,
        u"1234"_s,
        u"¡¿ ¡¿ ¡¿ ok"_s, // fewer letters than half its characters
        u"Notes"_s,
    };
    // "Stir In The Cream" is written like a title; it is refused because it is also passed in as a
    // step.
    EXPECT_EQ(recoverTitleFromSegment(linesOf(lines), { u"Stir In The Cream"_s }), std::nullopt);
}

TEST(RecoverTitleFromSegment, PrefersShortTitleCasedLinesAndTheUpperOfEqualOnes)
{
    EXPECT_EQ(recoverTitleFromSegment(linesOf({ u"chicken fajita bowl with rice"_s, u"Chicken Fajita Bowl"_s }), {}), u"Chicken Fajita Bowl"_s);
    // Both lines have two capitalised words and ten characters, so only their order can decide.
    EXPECT_EQ(recoverTitleFromSegment(linesOf({ u"Lemon Tart"_s, u"Apple Pies"_s }), {}), u"Lemon Tart"_s);
    EXPECT_EQ(recoverTitleFromSegment(u""_s, {}), std::nullopt);
}

TEST(ScoreParseConfidence, AddsItsSevenTerms)
{
    // Both headings, a real title, five ingredient lines with amounts, three steps; the lines hold nine
    // tenths of the text's characters (288 of 320 outside white space).
    const QStringList ingredients { u"200 g flour"_s, u"100 g butter"_s, u"50 g sugar"_s, u"3 large eggs"_s, u"2 lemons, juiced"_s };
    const QStringList steps {
        u"Rub the butter into the flour and sugar until the mixture looks like fine breadcrumbs."_s,
        u"Press the pastry into a tart tin, chill it for twenty minutes and then bake it blind for fifteen minutes."_s,
        u"Whisk the eggs with the lemon juice, pour the filling into the warm case and bake until it is set."_s,
    };
    // Built from the same lists, so the title and the two headings are the 32 characters that no
    // line covers.
    const QString text = u"Lemon Tart\n\nIngredients\n"_s + ingredients.join(u'\n') + u"\n\nInstructions\n"_s + steps.join(u'\n') + u'\n';
    // Coverage weighs 0.25 and the other six terms add up to 0.75: 0.75 + 0.25 * 0.9 = 0.975.
    EXPECT_NEAR(scoreParseConfidence(ImportedRecipe(u"Lemon Tart"_s, ingredients, steps), text), 0.975, 1e-9);

    // Half the ingredient lines with an amount give half the amount term.
    const ImportedRecipe halfAmounts(u"Lemon Tart"_s, { u"1 egg"_s, u"Salt"_s }, steps);
    // "Eggs" and "1 egg" both have four characters outside white space, which keeps the coverage
    // equal and leaves the amount term as the only difference: half of 0.2.
    const double withoutAmounts = scoreParseConfidence(ImportedRecipe(u"Lemon Tart"_s, { u"Eggs"_s, u"Salt"_s }, steps), text);
    EXPECT_NEAR(scoreParseConfidence(halfAmounts, text) - withoutAmounts, 0.1, 1e-9);
}

TEST(ScoreParseConfidence, GivesNothingForNothing)
{
    EXPECT_EQ(scoreParseConfidence(ImportedRecipe(u"Untitled Recipe"_s, {}, {}), u"just some words"_s), 0.0);
    // An empty text has no coverage term; one ingredient line or 51 forgo the list-size term.
    EXPECT_NEAR(scoreParseConfidence(ImportedRecipe(u"Soup"_s, { u"1 leek"_s }, {}), u""_s), 0.1 + 0.2, 1e-9);
    QStringList many;
    for (int i = 0; i < 51; ++i)
        many.append(u"%1 g rice"_s.arg(i + 1));
    EXPECT_NEAR(scoreParseConfidence(ImportedRecipe(u"Soup"_s, many, {}), u" \n "_s), 0.1 + 0.2, 1e-9);
    // Back to 50 lines, the longest list that still earns the 0.15 for its size.
    many.removeLast();
    EXPECT_NEAR(scoreParseConfidence(ImportedRecipe(u"Soup"_s, many, {}), u" \n "_s), 0.1 + 0.2 + 0.15, 1e-9);
}

TEST(ScoreParseConfidence, StaysWithinZeroAndOne)
{
    // Lines longer than the text would cover more than all of it.
    const double score = scoreParseConfidence(
        ImportedRecipe(u"Soup"_s, { u"1 leek"_s, u"2 potatoes"_s }, { u"Simmer everything for an hour."_s }), u"Ingredients\nInstructions\nx"_s);
    // The lines hold 40 characters outside white space and the text 24. Coverage therefore counts
    // as 1 and adds 0.25, not 0.25 * 40 / 24.
    EXPECT_NEAR(score, 0.1 + 0.1 + 0.1 + 0.2 + 0.25 + 0.15 + 0.1, 1e-9);
    // The check above tolerates a tiny excess over 1; this one does not.
    EXPECT_LE(score, 1.0);
}

} // namespace
} // namespace bw::recipetext
