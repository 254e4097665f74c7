/*
 * Pins down the shared building blocks of the recipe text parser: trimming and splitting, cutting
 * by length, the word lists, and the patterns for servings, facts, units and durations. The text
 * helpers are held to JavaScript's idea of white space, which differs from Qt's. Most tests walk a
 * table of cases under SCOPED_TRACE, so a failure names its row while the remaining rows still
 * run.
 */
#include "app/services/import/engine/text/parservocabulary.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/linevalidity.h"
#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(TextBasicsTest, TrimsAndSplitsAsJavaScriptDoes)
{
    // The byte order mark, the ideographic space and the no-break space all count as white space
    // at the ends.
    EXPECT_EQ(trimmed(u"\uFEFF a b\u3000\u00A0\n"), u"a b");
    // NEXT LINE is no white space to JavaScript, though QChar::isSpace() says it is.
    EXPECT_EQ(trimmed(u"\u0085x"), u"\u0085x");
    EXPECT_EQ(trimmedStart(u"  a  "), u"a  ");
    EXPECT_EQ(wordsOf(u"a \u00A0b\tc"), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    // White space at either end leaves an empty word there, as JavaScript's split does, so callers
    // must expect empty entries.
    EXPECT_EQ(wordsOf(u" a "), (QStringList { QString(), u"a"_s, QString() }));
    // An empty text gives one empty word, not an empty list.
    EXPECT_EQ(wordsOf(u""), QStringList { QString() });
}

TEST(TextBasicsTest, CountsAndCutsWithoutPartingSurrogatePairs)
{
    // Four UTF-16 units, but the surrogate pair counts once.
    EXPECT_EQ(codePointCount(u"a😀b"), 3);
    // Half a pair on its own still counts as one.
    EXPECT_EQ(codePointCount(u"\xD800"), 1);
    // The limit is in UTF-16 units. Three would cut the emoji in half, so the result is one unit
    // shorter than asked for.
    EXPECT_EQ(leftKeepingPairs(u"ab😀"_s, 3), u"ab");
    EXPECT_EQ(leftKeepingPairs(u"ab😀"_s, 4), u"ab😀");
    EXPECT_EQ(leftKeepingPairs(u"abc"_s, 0), QString());
    EXPECT_EQ(rightKeepingPairs(u"😀ab"_s, 3), u"ab");
    EXPECT_EQ(rightKeepingPairs(u"x😀ab"_s, 4), u"😀ab");
}

TEST(WordListTest, ListsHaveTheirStatedSizes)
{
    struct Case
    {
        const char *name;
        const WordList &list;
        qsizetype size;
        QString first;
        QString last;
    };
    // Size, first word and last word fix each list's length and ends, so adding a word or
    // reordering the ends means updating the row here.
    const Case cases[] = {
        { "ActionVerbs", actionVerbs(), 125, u"add"_s, u"wrap"_s },
        { "MeasurementUnits", measurementUnits(), 104, u"cup"_s, u"small"_s },
        { "Connectives", connectives(), 24, u"in"_s, u"quickly"_s },
        { "NounLikeVerbs", nounLikeVerbs(), 36, u"bread"_s, u"whip"_s },
        { "CompoundPrefixes", compoundPrefixes(), 27, u"all"_s, u"free"_s },
        { "SectionWords", sectionWords(), 15, u"ingredients"_s, u"nutrition"_s },
        { "DescriptorWords", descriptorWords(), 16, u"medium"_s, u"or more"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.size(), c.size);
        EXPECT_EQ(c.list.words().front(), c.first);
        EXPECT_EQ(c.list.words().back(), c.last);
        for (const QString &word : c.list.words()) {
            EXPECT_TRUE(c.list.contains(word)) << word.toStdString();
        }
    }
    EXPECT_EQ(unicodeFractions().size(), 15);
    // Every noun-like verb is a cooking verb.
    for (const QString &verb : nounLikeVerbs().words()) {
        EXPECT_TRUE(isActionVerb(verb)) << verb.toStdString();
    }
    EXPECT_TRUE(measurementUnits().contains(u"fl. oz"));
    EXPECT_TRUE(measurementUnits().contains(u"mL"));
    // The lookup is case-sensitive: "add" is in the list, "Add" is not.
    EXPECT_FALSE(actionVerbs().contains(u"Add"));
}

TEST(ServingsFromTest, JoinsEveryCountFromOneTo200)
{
    struct Case
    {
        QString text;
        bool dozens;
        std::optional<QString> servings;
    };
    // One count out of range refuses the whole text, as in "4-6-250". Dozens are multiplied before
    // the check: 2 gives 24, while 17 gives 204 and is over the limit. The row of nines does not
    // fit a 64-bit integer and must come back empty, not wrapped round into the range.
    const Case cases[] = {
        { u"4 to 6"_s, false, u"4-6"_s },
        { u"2"_s, true, u"24"_s },
        { u"1"_s, false, u"1"_s },
        { u"200"_s, false, u"200"_s },
        { u"17"_s, true, std::nullopt },
        { u"0"_s, false, std::nullopt },
        { u"250"_s, false, std::nullopt },
        { u"300"_s, false, std::nullopt },
        { u"4-6-250"_s, false, std::nullopt },
        { u"007"_s, false, u"7"_s },
        { u"99999999999999999999999"_s, false, std::nullopt },
        { u"no digits"_s, false, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(servingsFrom(c.text, c.dozens), c.servings);
    }
}

TEST(FactPatternTest, FindsFactWordsAndUnitsBehindCounts)
{
    EXPECT_TRUE(factWord().test(u"Serves 4"_s));
    EXPECT_TRUE(factWord().test(u"BAKING"_s));
    EXPECT_FALSE(factWord().test(u"Flour"_s));

    struct Case
    {
        // The text straight after a number, with the blank or hyphen that separates them.
        QString afterCount;
        bool unit;
    };
    const Case cases[] = {
        { u" cups"_s, true },
        { u"-cup"_s, true },
        { u" L of stock"_s, true },
        { u" fl oz"_s, true },
        { u" grams"_s, true },
        { u" pint jars"_s, false },
        { u" oz cans"_s, false },
        { u" gallon-bags"_s, false },
        { u" cupcakes"_s, false },
        { u" servings"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.afterCount.toStdString());
        const QRegularExpressionMatch match = measureUnit().match(c.afterCount);
        // A unit found further along does not belong to the count, so the match has to start at
        // the first character.
        EXPECT_EQ(match.hasMatch() && match.capturedStart() == 0, c.unit);
    }
    // The duration pattern is passed as an expression to compile, so a mistake in it would show
    // only when a regular expression is built from it.
    EXPECT_TRUE(EcmaRegExp(durationExpression(), EcmaFlag::IgnoreCase).isValid());
}

} // namespace
} // namespace bw::recipetext
