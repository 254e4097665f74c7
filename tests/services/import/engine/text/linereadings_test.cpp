/*
 * Tests the readings that decide what a single line of recipe text is and whether the next line
 * belongs to it. The first tests judge one line as step, prose, amount or list end and score it as
 * an instruction. The next ones take a line with the one before it and ask whether a step or an
 * ingredient goes on, then how the two are joined. The last runs the patterns directly. Many rows
 * come in pairs that differ in one detail, so a changed rule shows up in the row that guards it.
 */
#include "app/services/import/engine/text/linereadings.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

struct TextCase
{
    QString text;
    bool expected;
};

// Many cooking verbs are also nouns or describing words, so the verb alone proves nothing. "Toast
// the bread" is a step but "Cream cheese, softened" is not, and "Drizzle" needs "over the salad"
// where "olive oil" or "of honey" makes it an ingredient. An opening "Then" or "Once cooled," is
// allowed, but an order has to come after it, and "Then add:" is too little.
TEST(ReadsAsStepTest, WantsAVerbWithWhatFollowsIt)
{
    const TextCase cases[] = {
        { u"Preheat the oven to 180C."_s, true },
        { u"Preheat"_s, false },
        { u"Bake 20 minutes"_s, true },
        { u"Season to taste"_s, true },
        { u"Season for 5 minutes"_s, true },
        { u"Season salt"_s, false },
        { u"Drizzle olive oil"_s, false },
        { u"Drizzle over the salad"_s, true },
        { u"Drizzle of honey"_s, false },
        { u"Mix of greens"_s, false },
        { u"Toast the bread"_s, true },
        { u"Cream cheese, softened"_s, false },
        { u"Roast chicken"_s, false },
        { u"Once cooled, cut into squares."_s, true },
        { u"Then add the eggs and whisk"_s, true },
        { u"Then the dough will be very soft"_s, false },
        { u"Then:"_s, false },
        { u"Then add:"_s, false },
        { u"When ready"_s, false },
        { u"1 cup flour"_s, false },
        { QString(), false },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(readsAsStep(c.text), c.expected);
    }
}

TEST(LineReadingTest, ProseAmountLinesAndListEnds)
{
    struct Case
    {
        // A plain function pointer lets four readings share one table, so each of them must keep
        // this signature.
        bool (*reading)(const QString &);
        QString text;
        bool expected;
    };
    // A leading number is no amount when it counts minutes or numbers a step, as in "2 Add the
    // flour". Japanese has no blanks to count words by, yet the ten-character sentence is prose
    // and the five-character one is not. For mayEndList the length limit lies between 59 and 60
    // characters.
    const Case cases[] = {
        { readsAsProse, u"This is my favourite weeknight dinner."_s, true },
        { readsAsProse, u"Enjoy!"_s, false },
        { readsAsProse, u"これは美味しい料理。"_s, true },
        { readsAsProse, u"美味しい。"_s, false },
        { readsAsProse, u"This is my favourite weeknight dinner"_s, false },
        { readsAsAmountLine, u"2 cups flour"_s, true },
        { readsAsAmountLine, u"10 minutes"_s, false },
        { readsAsAmountLine, u"About 10 minutes"_s, false },
        { readsAsAmountLine, u"2 Add the flour"_s, false },
        { readsAsAmountLine, u"flour"_s, false },
        { mayEndList, u"Salt and pepper"_s, true },
        { mayEndList, u"Salt and pepper."_s, false },
        { mayEndList, u"Stir in the salt"_s, false },
        { mayEndList, u"Is it done?"_s, false },
        { mayEndList, u"1 2 3"_s, false },
        { mayEndList, u"one two three four five six seven eight"_s, false },
        { mayEndList, QString(60, u'a'), false },
        { mayEndList, QString(59, u'a'), true },
        { numberedWithoutStop, u"2 Add the flour and stir"_s, true },
        { numberedWithoutStop, u"2 Eggs"_s, false },
        { numberedWithoutStop, u"2 eggs"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.reading(c.text), c.expected);
    }
}

TEST(InstructionScoreTest, AddsLengthVerbsTimesAndTemperatures)
{
    struct Case
    {
        QString text;
        double score;
    };
    // An order of 18 characters already gets 0.7, while a storage remark of 27 characters gets 0.1
    // and one of 62 only 0.3. Length alone must not lift a remark to the level of an order.
    const Case cases[] = {
        { u"Bake at 350°F for 25 minutes until golden."_s, 1.0 },
        { u"Salt"_s, 0.0 },
        { u"Stir in the cheese"_s, 0.7 },
        { u"Serve with rice and a green salad on the side"_s, 0.9 },
        { u"The sauce keeps for a week."_s, 0.1 },
        { u"The sauce keeps well in the fridge, Covered, for a week or two"_s, 0.3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The scores are fractions that a double cannot hold exactly, so a sum such as 0.7 may be
        // off in its last digits and an exact comparison could fail.
        EXPECT_NEAR(instructionScore(c.text), c.score, 1e-9);
    }
    EXPECT_TRUE(looksLikeInstruction(u"Stir in the cheese"_s));
    // The same line is put to both questions, since a step that also passed as an ingredient could
    // land in either list.
    EXPECT_FALSE(looksLikeIngredient(u"Stir in the cheese"_s));
    EXPECT_TRUE(looksLikeIngredient(u"2 cups flour"_s));
}

TEST(GoesOnStepTest, JoinsLinesThatContinueASentence)
{
    struct Case
    {
        QString previous;
        QString line;
        // A blank line between the two. The first three rows show what still joins across it: an
        // open sentence followed by a lower-case start. A full stop before it or a capital after
        // it is enough to part them.
        bool paragraphBreak;
        bool numberedRun;
        bool continues;
    };
    // Long and without a closing stop, so it looks like a line wrapped in the middle of a
    // sentence. After it even a capital goes on, as in "Smooth the top", unless the new line reads
    // as a step of its own like "Bake for 20 minutes". The short "Mix the two" gets no such
    // benefit.
    const QString longOpen = u"Pour the batter into the prepared tin"_s;
    // "2 cups water" continues the long open step, but "3 eggs" does not continue a line that
    // itself starts with an amount, since two such lines look like a list. "then set aside" joins
    // even after a full stop, while "stir in the sugar" is a new order despite its small letter.
    const Case cases[] = {
        { u"Add the flour"_s, u"and stir well."_s, true, false, true },
        { u"Add the flour."_s, u"and stir well."_s, true, false, false },
        { u"Add the flour"_s, u"Stir well."_s, true, false, false },
        // Inside numbered steps any unnumbered line belongs to the step above.
        { u"Add the flour."_s, u"Bake it."_s, false, true, true },
        { u"Whisk the eggs with"_s, u"Sugar"_s, false, false, true },
        { u"Whisk the eggs."_s, u"then set aside"_s, false, false, true },
        { u"Whisk the eggs."_s, u"stir in the sugar"_s, false, false, false },
        { u"Stir"_s, u"well"_s, false, false, true },
        { longOpen, u"Smooth the top"_s, false, false, true },
        { longOpen, u"Bake for 20 minutes"_s, false, false, false },
        { longOpen, u"Then bake"_s, false, false, false },
        { longOpen, u"2 cups water"_s, false, false, true },
        { u"2 cups of the flour go into the bowl"_s, u"3 eggs"_s, false, false, false },
        { u"Mix the two"_s, u"Something"_s, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.previous + u" | "_s + c.line).toStdString());
        EXPECT_EQ(goesOnStep(c.previous, c.line, c.paragraphBreak, c.numberedRun), c.continues);
    }
}

// Stricter than goesOnStep: a closed sentence, a capital or a new order each stops the join. "stir
// again" starts in lower case after an open "Mix" and still stands alone because it opens with a
// verb.
TEST(RunsOnTest, NeedsALowerCaseStartAfterAnOpenSentence)
{
    struct Case
    {
        QString previous;
        QString line;
        bool continues;
    };
    const Case cases[] = {
        { u"Cook the onions until"_s, u"soft."_s, true },
        { u"Cook the onions over a low"_s, u"heat"_s, true },
        { u"Mix"_s, u"stir again"_s, false },
        { u"Mix"_s, u"well"_s, true },
        { u"Mix."_s, u"well"_s, false },
        { u"Is it ready?"_s, u"nearly"_s, false },
        { u"Mix"_s, u"Well"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.previous + u" | "_s + c.line).toStdString());
        EXPECT_EQ(runsOn(c.previous, c.line), c.continues);
    }
}

TEST(GoesOnIngredientTest, JoinsTailsAndOpenBrackets)
{
    struct Case
    {
        QString previous; // also the last ingredient line
        QString line;
        bool paragraphBreak;
        bool continues;
    };
    // An open bracket does not swallow whatever comes next: "2 carrots" stays apart, while "2
    // cups, halved)" joins because it brings the closing bracket, amount or not. A trailing comma
    // likewise joins "finely chopped" but not "2 eggs". Across a blank line only the strong signs
    // hold, the open bracket and the hanging "of".
    const Case cases[] = {
        { u"1 onion,"_s, u"finely chopped"_s, false, true },
        { u"1 onion (large"_s, u"2 carrots"_s, false, false },
        { u"1 onion (large"_s, u"diced)"_s, false, true },
        { u"1 onion (large"_s, u"diced)"_s, true, true },
        { u"1 onion (large"_s, u"2 cups, halved)"_s, false, true },
        { u"2 cups all-purpose"_s, u"flour"_s, false, true },
        { u"2 cups all-purpose"_s, u"flour, sifted and then measured"_s, false, false },
        // The blank before the describing word must not follow a comma.
        { u"2 onions, sliced, red"_s, u"ones"_s, false, false },
        { u"1 onion, diced"_s, u"salt"_s, false, false },
        { u"1 onion, diced"_s, u"to taste"_s, false, true },
        { u"1 onion, diced"_s, u"plus more for the pan"_s, false, true },
        { u"2 cups of"_s, u"flour"_s, true, true },
        { u"1 onion"_s, u"finely chopped"_s, true, false },
        { u"1 cup oil,"_s, u"2 eggs"_s, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.previous + u" | "_s + c.line).toStdString());
        // The same text is passed for the previous line and for the last ingredient, so these rows
        // do not cover an ingredient that already spans several lines.
        EXPECT_EQ(goesOnIngredient(c.previous, c.previous, c.line, c.paragraphBreak), c.continues);
    }
    EXPECT_TRUE(closesBracket(u"diced)"));
    // What counts is a closing bracket with none open before it. In "a) (b" the first one is
    // unmatched, so the later opening does not matter; in "(a)" the pair is complete.
    EXPECT_TRUE(closesBracket(u"a) (b"));
    EXPECT_FALSE(closesBracket(u"(a)"));
    EXPECT_FALSE(closesBracket(u"none"));
}

TEST(JoinWrappedTest, JoinsBrokenWordsAndKeepsCompoundHyphens)
{
    struct Case
    {
        QString previous;
        QString line;
        QString joined;
    };
    // The hyphen goes when it only broke a word, "choco-" and "late", and stays in known compounds
    // and after a number, "1-" and "inch". A capital on the next line rules out a broken word, so
    // a blank is put between and the hyphen is left. The row with 50 filler letters is 57
    // characters before the join, longer than the searched part, and must still find "Sugar-" at
    // its end.
    const Case cases[] = {
        { u"choco-"_s, u"late chips"_s, u"chocolate chips"_s },
        { u"sugar-"_s, u"free"_s, u"sugar-free"_s },
        { u"Add the well-"_s, u"seasoned broth"_s, u"Add the well-seasoned broth"_s },
        { u"Cut into 1-"_s, u"inch cubes"_s, u"Cut into 1-inch cubes"_s },
        { u"a ½-"_s, u"cup scoop"_s, u"a ½-cup scoop"_s },
        { u"Mix"_s, u"well"_s, u"Mix well"_s },
        { u"choco-"_s, u"Late"_s, u"choco- Late"_s },
        // Only the last 40 characters are searched, and a hyphen after a blank breaks no word.
        { QString(50, u'x') + u" Sugar-"_s, u"free"_s, QString(50, u'x') + u" Sugar-free"_s },
        { u"Stir -"_s, u"then serve"_s, u"Stir - then serve"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.previous + u" | "_s + c.line).toStdString());
        EXPECT_EQ(joinWrapped(c.previous, c.line), c.joined);
    }
}

TEST(LineReadingPatternTest, MatchWhatTheyNameOnly)
{
    struct Case
    {
        // A reference, so the table holds no copies of the patterns.
        const EcmaRegExp &pattern;
        QString text;
        bool expected;
    };
    // "Ready?" parts the first two patterns: it closes a sentence but is not the ending that
    // sentenceEnding wants. Word borders matter too, as "Brand" must not count as a hanging "and".
    // Tails are matched in lower case and to their end, so "chopped onion" is no tail, because a
    // new ingredient follows the describing word.
    const Case cases[] = {
        { sentenceEnding(), u"Serve hot."_s, true },
        { sentenceEnding(), u"He said \u201CEnjoy!\u201D"_s, true },
        { sentenceEnding(), u"(see note.)"_s, true },
        { sentenceEnding(), u"Done.))"_s, false },
        { sentenceEnding(), u"Ready?"_s, false },
        { sentenceClosed(), u"Ready?"_s, true },
        { sentenceClosed(), u"You need:"_s, true },
        { sentenceClosed(), u"終わり？"_s, true },
        { hangingEnd(), u"Mix the flour and"_s, true },
        { hangingEnd(), u"Mix the flour (or"_s, true },
        { hangingEnd(), u"salt &"_s, true },
        { hangingEnd(), u"Mix the Brand"_s, false },
        { opensWithDuration(), u"10 minutes"_s, true },
        { opensWithDuration(), u"about 1 hr 20 mins"_s, true },
        { opensWithDuration(), u"1 1/2 hours"_s, true },
        { opensWithDuration(), u"10-15 min, until soft"_s, true },
        { opensWithDuration(), u"2 cups"_s, false },
        { ingredientTail(), u"finely chopped"_s, true },
        { ingredientTail(), u"peeled and diced."_s, true },
        { ingredientTail(), u"plus more for dusting"_s, true },
        { ingredientTail(), u"at room temperature"_s, true },
        { ingredientTail(), u"Finely chopped"_s, false },
        { ingredientTail(), u"chopped onion"_s, false },
        { describingEnd(), u"2 cups all-purpose"_s, true },
        { describingEnd(), u"1 cup,fresh"_s, false },
        { orderGoesOn(), u"for at least 2 hours"_s, true },
        { orderGoesOn(), u"for a few minutes"_s, true },
        { orderGoesOn(), u"salt"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.pattern.test(c.text), c.expected);
    }
}

} // namespace
} // namespace bw::recipetext
