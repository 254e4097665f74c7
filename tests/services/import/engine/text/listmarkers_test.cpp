/*
 * Checks how list markers are recognised and removed, how single lines are told apart by shape,
 * and how text is cut into lines of bounded length. The shape patterns are first tested against
 * fixed answers. Several functions answer the same questions as those patterns but look at the
 * first character before they search, so a later test runs both over one shared set of lines and
 * demands equal answers. The two belong together: a change to a pattern has to be matched in its
 * quick counterpart, and the reverse.
 */
#include "app/services/import/engine/text/listmarkers.h"

#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/linevalidity.h"
#include "app/services/import/engine/text/recipemetadata.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(CleanListMarkersTest, RemovesEachKindOfMarkerOnceInItsOrder)
{
    struct Case
    {
        QString line;
        QString cleaned;
    };
    // Markers of different kinds are taken off one after another, so "- 1. Mix" loses its bullet
    // and then its number, and "- [x] Salt" its bullet and then its box. Each kind gets one turn,
    // so the order decides what is left. The blanks after "Flour" include a no-break space, which
    // is trimmed too.
    const Case cases[] = {
        { u"- 1. Mix"_s, u"Mix"_s },
        { u"☐ 2 eggs"_s, u"2 eggs"_s },
        { u"- [x] Salt"_s, u"Salt"_s },
        { u"③ Bake"_s, u"Bake"_s },
        { u"3\uFE0F\u20E3 Bake"_s, u"Bake"_s },
        { u"Step 2: Stir"_s, u"Stir"_s },
        { u"12) Bake until golden"_s, u"Bake until golden"_s },
        { u"＊ sugar"_s, u"sugar"_s },
        { u"\u2014 a note"_s, u"a note"_s },
        { u"• Flour \u00A0"_s, u"Flour"_s },
        // A check box comes last, so a bullet behind it stays.
        { u"[ ] - salt"_s, u"- salt"_s },
        // A bullet needs a blank after it.
        { u"-Mix"_s, u"-Mix"_s },
        { u"2 eggs"_s, u"2 eggs"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(cleanListMarkers(c.line), c.cleaned);
    }
}

TEST(IsNumberedTest, KnowsListNumbersEmojiNumbersAndStepMarkers)
{
    struct Case
    {
        QString line;
        bool numbered;
    };
    // A number needs its full stop or bracket and then a blank, so "1.Mix" and "1 Mix" both fail.
    // A keycap emoji is a digit, an optional variation selector U+FE0F and the enclosing keycap
    // U+20E3; without the keycap the digit does not count. The circled numbers are tested at both
    // ends of their ranges, U+2460 to U+2473 and U+2776 to U+2793, with the next code point after
    // each one rejected.
    const Case cases[] = {
        { u"1) Mix"_s, true },
        { u"12. Bake"_s, true },
        { u"1.Mix"_s, false },
        { u"1 Mix"_s, false },
        { u"Step 3 - Stir"_s, true },
        { u"step 3: stir"_s, true },
        { u"STEP 4 \u2013 Serve"_s, true },
        // Nothing follows the marker.
        { u"Step 3"_s, false },
        { u"Step 3:"_s, false },
        { u"⓷ Bake"_s, true },
        { u"3\uFE0F\u20E3 Bake"_s, true },
        { u"3\u20E3 Bake"_s, true },
        { u"3\uFE0F Bake"_s, false },
        { u"\u2460 Mix"_s, true },
        { u"\u2473 Mix"_s, true },
        { u"\u2474 Mix"_s, false },
        { u"\u2776 Mix"_s, true },
        { u"\u2793 Mix"_s, true },
        { u"\u2794 Mix"_s, false },
        // Case is folded without Unicode: LONG S is no "s".
        { u"\u017Ftep 3: Stir"_s, false },
        { u"- Mix"_s, false },
        { u""_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(isNumbered(c.line), c.numbered);
    }
}

TEST(LineShapeTest, TellsTheShapeOfALine)
{
    struct Case
    {
        // A reference, so each row uses the very pattern the function hands out and not a copy of
        // it.
        const EcmaRegExp &pattern;
        QString line;
        bool expected;
    };
    // A number without punctuation is a step only before a capital and with at most two digits: "2
    // Add the flour" passes, "2 eggs" and "123 Add" do not. The rule, scale and hashtag patterns
    // must cover the whole line, so trailing words such as "flour" in "2x flour" make them fail.
    // The calorie pattern wants the number first and allows text after the unit.
    const Case cases[] = {
        { bulletMarker(), u"- Mix"_s, true },
        { bulletMarker(), u"-Mix"_s, false },
        { bareStepNumber(), u"2 Add the flour"_s, true },
        { bareStepNumber(), u"2 eggs"_s, false },
        { bareStepNumber(), u"123 Add"_s, false },
        { startsWithAmount(), u".5 cup"_s, true },
        { startsWithAmount(), u"⅞ cup"_s, true },
        { startsWithAmount(), u"a cup"_s, false },
        { nonLatinLetter(), u"饭"_s, true },
        { nonLatinLetter(), u"Борщ"_s, true },
        { nonLatinLetter(), u"crème"_s, false },
        { ruleLine(), u"---"_s, true },
        { ruleLine(), u"* * *"_s, true },
        { ruleLine(), u"___"_s, true },
        { ruleLine(), u"=-=-="_s, true },
        { ruleLine(), u"--"_s, false },
        { ruleLine(), u"--- x"_s, false },
        { pictureLine(), u"![[photo.jpg]]"_s, true },
        { pictureLine(), u"![cake](cake.png)"_s, true },
        { pictureLine(), u"Look: ![cake](cake.png)"_s, false },
        { scaleButtonsLine(), u"1x 2x 3x"_s, true },
        { scaleButtonsLine(), u"Scale 1/2x 1x"_s, true },
        { scaleButtonsLine(), u"2x"_s, true },
        { scaleButtonsLine(), u"1× 2×"_s, true },
        { scaleButtonsLine(), u"2x flour"_s, false },
        { hashtagLine(), u"#dinner #pasta"_s, true },
        { hashtagLine(), u"#café, #früh_stück"_s, true },
        { hashtagLine(), u"#dinner and more"_s, false },
        { followLine(), u"Follow me on Instagram for daily bakes @anna_cooks"_s, true },
        { followLine(), u"Follow for more!"_s, true },
        { followLine(), u"follow along for more recipes"_s, true },
        { followLine(), u"Subscribe us for more"_s, true },
        { followLine(), u"Recipe link in bio"_s, true },
        { followLine(), u"Full recipe: link in my bio"_s, true },
        { followLine(), u"Follow the recipe below"_s, false },
        // An address is no handle, and only the first at sign after the opening word counts.
        { followLine(), u"Follow me at anna@example.com"_s, false },
        { followLine(), u"Follow anna@example.com or @anna"_s, false },
        { followLine(), u"Followers @anna"_s, false },
        { calorieLine(), u"250 kcal per serving"_s, true },
        { calorieLine(), u"120 Calories"_s, true },
        { calorieLine(), u"90cal"_s, true },
        { calorieLine(), u"Calories: 250"_s, false },
        { calorieLine(), u"12345 kcal"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(c.pattern.test(c.line), c.expected);
    }
}

TEST(HasLetterTest, CountsLettersOfAnyScript)
{
    // A Chinese character has no upper or lower case and still counts as a letter; digits,
    // fractions and an empty string do not.
    EXPECT_TRUE(hasLetter(u"a"_s));
    EXPECT_TRUE(hasLetter(u"饭"_s));
    EXPECT_FALSE(hasLetter(u"123 ½"_s));
    EXPECT_FALSE(hasLetter(QString()));
}

std::vector<qsizetype> sizesOf(const QStringList &lines)
{
    std::vector<qsizetype> sizes;
    for (const QString &line : lines) {
        // Sizes count UTF-16 units, so an emoji adds two.
        sizes.push_back(line.size());
    }
    return sizes;
}

TEST(LinesOfTest, CutsOverlongLinesAtSentencesBlanksOrTheLimit)
{
    struct Case
    {
        const char *name;
        QString text;
        std::vector<qsizetype> sizes;
    };
    // Repeated 500 times this makes 5000 units. The last full stop below the limit is at index
    // 3998, so the first chunk has 3999 units, and the other 1001 begin with the blank that
    // followed it.
    const QString sentence = u"Whisk it. "_s; // ". " at 8, 18, 28 ...
    // A line of up to 4000 units stays whole. A longer one is cut after a sentence, else after a
    // blank, else at the limit, and cut points are sought only in the second half of the chunk.
    // With 2500 letters, a blank and 3000 letters the cut follows the blank, giving 2501 and 3000.
    // With the blank at 1000 it is ignored, and the 6000 units split into 4000 and 2000. Empty
    // lines are kept, also the one after a final line break.
    const Case cases[] = {
        { "ShortLinesAsTheyAre", u"a\n\n b \n"_s, { 1, 0, 3, 0 } },
        { "ExactlyTheLimit", QString(4000, u'x'), { 4000 } },
        { "NoBlanks", QString(9000, u'x'), { 4000, 4000, 1000 } },
        // The last ". " that lies in the window from 2000 to 4000 ends the chunk after its full stop.
        { "AfterTheLastSentence", sentence.repeated(500), { 3999, 1001 } },
        { "AfterTheLastBlank", QString(2500, u'x') + u' ' + QString(3000, u'x'), { 2501, 3000 } },
        // A blank before the window does not count.
        { "BlankBeforeTheWindow", QString(1000, u'x') + u' ' + QString(4999, u'x'), { 4000, 2000 } },
        { "EachPieceOnItsOwn", QString(4001, u'x') + u'\n' + QString(10, u'y'), { 4000, 1, 10 } },
        // A cut at exactly 4000 units would part the halves of the emoji.
        { "SurrogatePairStaysWhole", QString(3999, u'x') + u"😀"_s + QString(100, u'x'), { 3999, 102 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = linesOf(c.text);
        EXPECT_EQ(sizesOf(lines), c.sizes);
        // Nothing is lost or trimmed: the chunks put together give the text back.
        EXPECT_EQ(lines.join(u'\n').remove(u'\n'), QString(c.text).remove(u'\n'));
    }
    // Sizes alone do not show where the emoji went. The cut has to fall before it, at 3999, so
    // that the second chunk opens with both halves: 2 units and 100 letters make 102.
    const QStringList emoji = linesOf(QString(3999, u'x') + u"😀"_s + QString(100, u'x'));
    // An assertion that ends the test here, because reading the second chunk would be out of range
    // if there were only one.
    ASSERT_EQ(emoji.size(), 2);
    EXPECT_TRUE(emoji[1].startsWith(u"😀"_s));
}

// The line tests that look at the first character before they search answer as their patterns do,
// also for lines whose first character alone decides.
TEST(LineShapeTest, FirstCharacterTestsAgreeWithTheirPatterns)
{
    struct Predicate
    {
        const char *name;
        // A plain function pointer; the lambdas in the table convert to it only as long as they
        // capture nothing.
        bool (*test)(const QString &);
        const EcmaRegExp &pattern;
    };
    // Most rows compare a complete answer with its pattern. The "bare step number" and "servings
    // abroad" rows join a quick check with the pattern itself, so they fail only if the check
    // turns away a line that the pattern accepts. Such a check may let too many lines through, but
    // never too few.
    const Predicate predicates[] = {
        { "rule", isRuleLine, ruleLine() },
        { "picture", isPictureLine, pictureLine() },
        { "scale buttons", isScaleButtonsLine, scaleButtonsLine() },
        { "calories", opensWithCalories, calorieLine() },
        { "follow", isFollowLine, followLine() },
        { "bare duration", isBareDuration, bareDuration() },
        { "amount", [](const QString &line) { return opensWithAmount(line); }, startsWithAmount() },
        { "digit or fraction", [](const QString &line) { return holdsDigitOrFraction(line); }, digitOrFraction() },
        { "bare step number", [](const QString &line) { return mayOpenWithBareStepNumber(line) && bareStepNumber().test(line); }, bareStepNumber() },
        { "fact word", holdsFactWord, factWord() },
        { "servings abroad", [](const QString &line) { return mayBeYieldAbroad(line) && yieldAbroad().test(line); }, yieldAbroad() },
    };
    // No expected answers are given, as the pattern supplies them. Many lines aim at shortcuts
    // that look at one character: a leading blank, a lone surrogate, a letter beyond the basic
    // plane, and characters that resemble or case-fold to ASCII letters, such as the long s
    // U+017F, the Kelvin sign U+212A and the dotted and dotless i. A new shortcut needs lines here
    // that begin with the characters it decides on.
    const QString lines[] = {
        u""_s,
        u"---"_s,
        u"* * *"_s,
        u"___"_s,
        u"=-=-="_s,
        u" ---"_s,
        u"--- x"_s,
        u"![[photo.jpg]]"_s,
        u"![cake](cake.png)"_s,
        u" ![cake](cake.png)"_s,
        u"1x 2x 3x"_s,
        u"Scale 1/2x 1x"_s,
        u"SCALE 2x"_s,
        u"scale: 2x"_s,
        u"\u017Fcale 2x"_s,
        u"2x flour"_s,
        u"250 kcal per serving"_s,
        u"120 Calories"_s,
        u" 120 Calories"_s,
        u"Calories: 250"_s,
        u"1. Mix"_s,
        u"12) Bake"_s,
        u"1 Mix"_s,
        QChar(0xD800) + u" lone"_s,
        u"1 cup flour"_s,
        u"1\u00BD cups milk"_s,
        u"- 2 garlic cloves"_s,
        u"Salt to taste"_s,
        u"2 eggs"_s,
        u"2 Add the flour"_s,
        u"12\u00A0Mix"_s,
        u"2 \u00C9tendre la p\u00E2te"_s,
        u"3 \U0001D400 bold"_s,
        u"123 Add"_s,
        u"2Add"_s,
        u"2 add"_s,
        u"2 "_s,
        u".5 cup"_s,
        u". 5 cup"_s,
        u"\u215E cup"_s,
        u"a cup, 2 eggs"_s,
        u"25 minutes"_s,
        u"1 hr 15 mins"_s,
        u"about 2 HOURS"_s,
        u"\u00BD hour"_s,
        u"2 Days"_s,
        u"30 M"_s,
        u"250kcal"_s,
        u"250 \u2003CAL"_s,
        u"250 \u212Acal"_s,
        u"5 x 2"_s,
        u"2 \u00D7 3"_s,
        u"1X 2X"_s,
        u"Follow @cook for more"_s,
        u"SUBSCRIBE for more"_s,
        u"\u017Fubscribe for more"_s,
        u"Recipe LINK in bio"_s,
        u"Recipe lin\u212A in bio"_s,
        u"Recipe l\u0131nk in bio"_s,
        u"Recipe l\u0130nk in bio"_s,
        u"Step 2: Mix"_s,
        u"STEP 12 - Bake"_s,
        u"\u017Ftep 2: Mix"_s,
        u"3\uFE0F\u20E3 Mix"_s,
        u"Serves 4"_s,
        u"\u017Ferves 4"_s,
        u"PREP 10 min"_s,
        u"Ready in 20"_s,
        u"2 hands"_s,
        u"F\u00FCr 4 Personen"_s,
        u"(f\u00DCr 4 PERSONEN)"_s,
        u"4 personas"_s,
        u"Porciones: 6"_s,
        u"Porciones\uFF1A6"_s,
        u"\u043D\u0430 4 \u041F\u041E\u0420\u0426\u0418\u0418"_s,
        u"4 \u043F\u0435\u0440\u0441\u043E\u043D\u0430"_s,
        u"4 \u0447\u0435\u043B\u043E\u0432\u0435\u043A"_s,
        u"4 \u4EBA\u5206"_s,
        u"4 \uC778\uBD84"_s,
        u"2 os\u00F3b"_s,
    };
    // Every test sees every line, also those written with another pattern in mind, because a wrong
    // yes is as much a mismatch as a wrong no.
    for (const Predicate &predicate : predicates) {
        for (const QString &line : lines) {
            SCOPED_TRACE(std::string(predicate.name) + ": " + line.toStdString());
            EXPECT_EQ(predicate.test(line), predicate.pattern.test(line));
        }
    }
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        // This function stands for three patterns at once: it must say yes exactly when at least
        // one of them matches.
        EXPECT_EQ(isNumbered(line), numberMarker().test(line) || emojiNumberMarker().test(line) || stepMarker().test(line));
        // The same holds for the two letter patterns, whichever of them finds the letter.
        EXPECT_EQ(hasLetter(line), plainLetter().test(line) || anyLetter().test(line));
    }
}

} // namespace
} // namespace bw::recipetext
