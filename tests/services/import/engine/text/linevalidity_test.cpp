/*
 * Checks the filters that decide whether an imported line is kept as an ingredient or as a step,
 * first line by line and then over whole lists. A line can face a strict test, meant for text
 * without a heading, or a milder one for lines found under a heading; the list cleaners choose
 * between the two and let known group headings pass. A later step drops headings that head
 * nothing, and the fallback parse sorts raw text by score. The last test runs long and random text
 * through these functions and their neighbours and passes when no regular expression diagnostic
 * was captured.
 */
#include "app/services/import/engine/text/linevalidity.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

struct LineCase
{
    QString line;
    bool strict; // unheaded
    bool listed; // under a heading
};

TEST(LineValidityTest, InstructionsUnheadedAndUnderAHeading)
{
    // Only "Serve." and "Whisk" tell the two tests apart: a heading makes up for their shortness.
    // It does not rescue numbers without text, section titles or "Looks good", and no row passes
    // the strict test while failing the listed one.
    const LineCase cases[] = {
        { u"3"_s, false, false },
        { u"3."_s, false, false },
        { u"Step 2"_s, false, false },
        { u"2)"_s, false, false },
        { u"Ingredients"_s, false, false },
        { u"Prep Time"_s, false, false },
        { u"Serve."_s, false, true },
        { u"Serve hot"_s, true, true },
        { u"Whisk"_s, false, true },
        { u"Let it rest overnight"_s, true, true },
        { u"The dough will be sticky"_s, true, true },
        { u"Looks good"_s, false, false },
        { u"Golden and crisp"_s, true, true },
        { u"ok"_s, false, false },
        { u"盐少许"_s, true, true },
        { u"焼く"_s, false, false },
        { u"よく混ぜる"_s, true, true },
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(isValidInstruction(c.line), c.strict);
        EXPECT_EQ(isListedInstruction(c.line), c.listed);
    }
}

TEST(LineValidityTest, IngredientsUnheadedAndUnderAHeading)
{
    // Here "egg" and the single character "盐" need a heading to count. Durations, bare amounts and
    // lines that end in a colon fail both tests, while "2 cups" passes both although it names no
    // food.
    const LineCase cases[] = {
        { u"Salt"_s, true, true },
        { u"egg"_s, false, true },
        { u"Lemon zest"_s, true, true },
        { u"2 cups"_s, true, true },
        { u"2 eggs"_s, true, true },
        { u"25 minutes"_s, false, false },
        { u"1 hr 15 mins"_s, false, false },
        { u"about 2 hours"_s, false, false },
        { u"Ingredients"_s, false, false },
        { u"Prep Time"_s, false, false },
        { u"to taste"_s, false, false },
        { u"Chopped"_s, false, false },
        { u"1/2"_s, false, false },
        { u"(2-3)"_s, false, false },
        { u"12"_s, false, false },
        { u"x"_s, false, false },
        { u"For the sauce:"_s, false, false },
        { u"Whatever you have left in the fridge goes here too:"_s, false, false },
        { u"橄榄油"_s, true, true },
        // Two characters or fewer are too short for the strict test in any script.
        { u"盐"_s, false, true },
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(isValidIngredient(c.line), c.strict);
        EXPECT_EQ(isListedIngredient(c.line), c.listed);
    }
}

TEST(CleanLinesTest, KeepsInsertedHeadingsAndLinesThatPassTheirTest)
{
    // The blanks around the first two lines check trimming: "2 cups flour " is kept without its
    // last blank, and " Ingredients" is still recognised as a title and dropped.
    const QStringList ingredients = {
        u" Ingredients"_s,
        u"2 cups flour "_s,
        u"egg"_s,
        u"For the sauce:"_s,
        u"to taste"_s,
        u"Salt"_s,
        u"25 minutes"_s,
        u"Note:"_s,
    };
    // "For the sauce:" fails both ingredient tests, so membership in this set is all that keeps it
    // in the results below.
    const QSet<QString> groupHeadings = { u"For the sauce:"_s };
    // Lines named in the second argument get the milder test instead of the strict one. That saves
    // "egg", but being listed is no free pass: "Note:" fails the milder test too and goes.
    EXPECT_EQ(
        cleanIngredients(ingredients, { u"egg"_s, u"Note:"_s }, groupHeadings), (QStringList { u"2 cups flour"_s, u"egg"_s, u"For the sauce:"_s, u"Salt"_s }));
    // With nothing listed, "egg" faces the strict test and is dropped, while the group heading
    // stays.
    EXPECT_EQ(cleanIngredients(ingredients, {}, groupHeadings), (QStringList { u"2 cups flour"_s, u"For the sauce:"_s, u"Salt"_s }));

    const QStringList steps = { u"Serve."_s, u"Prep Time"_s, u" Serve hot"_s, u"3."_s };
    // "Serve." survives only as a listed line. "Prep Time" and "3." fail either way, and " Serve
    // hot" passes the strict test and comes back trimmed.
    EXPECT_EQ(cleanInstructions(steps, { u"Serve."_s }, {}), (QStringList { u"Serve."_s, u"Serve hot"_s }));
    EXPECT_EQ(cleanInstructions(steps, {}, {}), QStringList { u"Serve hot"_s });
}

TEST(WithoutIdleHeadingsTest, DropsHeadingsThatHeadNothing)
{
    // A line counts as a heading only if it is in this set; its wording and its colon do not
    // matter to the function.
    const QSet<QString> headings = { u"For the dough:"_s, u"For the sauce:"_s, u"For the topping:"_s, u"For the cake:"_s };
    struct Case
    {
        QStringList lines;
        QStringList kept;
    };
    // Two rules meet here. A heading followed by another heading or by the end of the list is idle
    // and goes; after that, a sole remaining heading goes if it stands first, since it divides
    // nothing. In the first row "For the sauce:" also ends up first but stays, because "For the
    // topping:" remains as a second heading. In the fifth row the topping goes as idle, which
    // leaves the cake heading alone at the top, so it goes as well.
    const Case cases[] = {
        { { u"For the dough:"_s, u"For the sauce:"_s, u"1 cup passata"_s, u"For the topping:"_s, u"100 g cheese"_s },
            { u"For the sauce:"_s, u"1 cup passata"_s, u"For the topping:"_s, u"100 g cheese"_s } },
        { { u"For the cake:"_s, u"2 eggs"_s, u"1 cup sugar"_s }, { u"2 eggs"_s, u"1 cup sugar"_s } },
        // The first is idle; the second is then the only heading and stands first.
        { { u"For the dough:"_s, u"For the sauce:"_s, u"1 cup passata"_s }, { u"1 cup passata"_s } },
        { { u"2 eggs"_s, u"For the sauce:"_s, u"1 cup passata"_s }, { u"2 eggs"_s, u"For the sauce:"_s, u"1 cup passata"_s } },
        { { u"For the cake:"_s, u"2 eggs"_s, u"For the topping:"_s }, { u"2 eggs"_s } },
        { {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(u" | "_s).toStdString());
        EXPECT_EQ(withoutIdleHeadings(c.lines, headings), c.kept);
    }
    // With an empty set, "For the cake:" is an ordinary line, so the same text that lost its
    // heading above comes back unchanged.
    const QStringList lines = { u"For the cake:"_s, u"2 eggs"_s };
    EXPECT_EQ(withoutIdleHeadings(lines, {}), lines);
}

TEST(AggressiveParseTest, FilesEachLineByItsScores)
{
    struct Case
    {
        QString text;
        QStringList ingredients;
        QStringList instructions;
    };
    // A line may land in neither list, as "ok" and "25 minutes" do. The last row shows that
    // bullets, numbers and bold marks are gone from the filed text.
    const Case cases[] = {
        { u"Mix well and bake for 20 minutes at 180C"_s, {}, { u"Mix well and bake for 20 minutes at 180C"_s } },
        { u"2 cups flour"_s, { u"2 cups flour"_s }, {} },
        { u"ok"_s, {}, {} },
        { u"- **2 cups flour**\n\n  1. Mix well and bake for 20 minutes at 180C\n* ok\n25 minutes"_s,
            { u"2 cups flour"_s },
            { u"Mix well and bake for 20 minutes at 180C"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ImportedRecipe recipe = aggressiveParse(c.text);
        EXPECT_EQ(recipe.ingredients(), c.ingredients);
        EXPECT_EQ(recipe.instructions(), c.instructions);
        // Comparing whole recipes also proves that the parse sets nothing beyond the title and the
        // two lists.
        EXPECT_EQ(recipe, ImportedRecipe(u"Imported Recipe"_s, c.ingredients, c.instructions));
    }
}

// Lines shaped to make backtracking patterns slow: long runs of the characters their repetitions take.
QStringList adversarialLines()
{
    const QString shapes[] = {
        u"-"_s,
        u"- "_s,
        u"* "_s,
        u"#a"_s,
        u"#a "_s,
        u"1x "_s,
        u"1 "_s,
        u"1 hour "_s,
        u"about 1 "_s,
        u"a-"_s,
        u"**a"_s,
        u"_a"_s,
        u"[a]("_s,
        u"![["_s,
        u"!["_s,
        u"`a"_s,
        u"for "_s,
        u"finely chopped and "_s,
        u"plus more "_s,
        u"Step 1 "_s,
        u"😀"_s,
        u"饭"_s,
        u"\u00A0"_s,
    };
    QStringList lines;
    for (const QString &shape : shapes) {
        // Sizes are in UTF-16 units, so the emoji counts as two and is repeated 1995 times. The
        // result has at most 3991 units. The closing "!" breaks the run at its very end, so a
        // pattern that has to reach the end of the line fails only after taking everything before
        // it.
        lines.append(shape.repeated(3990 / shape.size()) + u'!');
    }
    return lines;
}

TEST(RobustnessTest, AdversarialAndRandomTextFindsNoRunawayPattern)
{
    // The capture has to exist before the first call, or diagnostics from the calls below would be
    // missed. Results are discarded because only those diagnostics matter here.
    const test::DiagnosticCapture capture;
    for (const QString &line : adversarialLines()) {
        SCOPED_TRACE(line.left(12).toStdString());
        (void)ingredientScore(line);
        (void)isLikelyIngredientLine(line);
        (void)cleanListMarkers(line);
        (void)isNumbered(line);
        (void)cleanMarkdown(line);
        (void)readsAsStep(line);
        (void)readsAsProse(line);
        (void)readsAsAmountLine(line);
        (void)mayEndList(line);
        (void)instructionScore(line);
        (void)goesOnStep(line, line, false, false);
        (void)goesOnIngredient(line, line, line, false);
        (void)joinWrapped(line, line);
        (void)isValidIngredient(line);
        (void)isListedIngredient(line);
        (void)isValidInstruction(line);
        (void)isListedInstruction(line);
        // The list holds addresses so that the loop visits the patterns themselves and makes no
        // copies.
        for (const EcmaRegExp *pattern : { &ruleLine(), &pictureLine(), &scaleButtonsLine(), &hashtagLine(), &followLine(), &calorieLine() }) {
            (void)pattern->test(line);
        }
    }

    // A megabyte of random text from the characters the patterns care about, in one fallback parse.
    std::mt19937 random(20240601);
    // The emoji fills two units of this view, so it is drawn twice as often as a character listed
    // once. The line break is listed twice, which keeps breaks frequent enough to give many lines.
    const QStringView alphabet = u"aeiou rstlnm ABC 0123456789 .,;:-*_#![]()`/½⅓😀饭\n\n\u00A0";
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20)) {
        // Both bounds of the distribution are inclusive, hence the size less one. The fixed seed
        // repeats the same text on each run with the same standard library.
        const QChar c = alphabet[std::uniform_int_distribution<qsizetype>(0, alphabet.size() - 1)(random)];
        // Keep the emoji's halves together.
        if (c.isSurrogate()) {
            // Either half stands for the whole emoji, so the text never holds a lone surrogate. It
            // may end one unit past the megabyte when an emoji comes last.
            text += u"😀"_s;
        } else {
            text += c;
        }
    }
    const ImportedRecipe recipe = aggressiveParse(text);
    EXPECT_EQ(recipe.title(), u"Imported Recipe");

    // On failure the captured lines are printed, since the random text itself is too long to show.
    EXPECT_TRUE(capture.linesOf(u"Regex").isEmpty()) << capture.lines().join(u'\n').toStdString();
}

} // namespace
} // namespace bw::recipetext
