#include "app/services/import/engine/text/linescoring.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// A text of the given length without digits, cooking verbs, units or sentence breaks.
QString filler(qsizetype length)
{
    QString text;
    while (text.size() < length) {
        text += u"lorem ipsum "_s;
    }
    return text.first(length);
}

TEST(IngredientScoreTest, AddsItsStepsInOrder)
{
    struct Case
    {
        QString line;
        double score;
    };
    const Case cases[] = {
        // short (0.2), digit first, unit beside the amount, one sentence, no verb
        { u"2 cups flour"_s, 1.0 },
        // short (0.2) and one sentence; the verb adds nothing
        { u"Preheat the oven to 350°F."_s, 0.3 },
        // long, no amount: 0 - 0.3 + 0.1 + 0.1, clamped
        { filler(160), 0.0 },
        { filler(59), 0.4 },
        { filler(60), 0.3 },
        { filler(99), 0.3 },
        { filler(100), 0.2 },
        { filler(150), 0.2 },
        { filler(151), 0.0 },
        // A fraction first and anywhere; no unit beside it.
        { u"½ onion"_s, 0.9 },
        // A leading full stop before the digit still opens with an amount.
        { u".5 cup milk"_s, 1.0 },
        // An opening quantity word makes any unit word in the line count.
        { u"A pinch of salt"_s, 0.7 },
        // A size word and a word, or a unit and "of", at the start.
        { u"large eggs"_s, 0.7 },
        { u"cups of flour"_s, 0.7 },
        // An amount with a unit later in the line; the verb costs the last 0.1.
        { u"Add 2 cups flour"_s, 0.6 },
        // A capital after a full stop is a second sentence.
        { u"Mix well. Then bake."_s, 0.2 },
        { u"1/2 cup sugar"_s, 1.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_NEAR(ingredientScore(c.line), c.score, 1e-9);
    }
}

TEST(IsLikelyIngredientLineTest, NeedsAnAmountFirstAndAUnitOrAShortPhrase)
{
    struct Case
    {
        QString line;
        bool expected;
    };
    const Case cases[] = {
        { u"Salt"_s, false },
        { u"2 eggs"_s, true },
        { u"  2 eggs  "_s, true },
        // A unit wins over the sentence test.
        { u"1 tbsp olive oil, plus more for the pan. Divide."_s, true },
        { u"2 eggs. Beat them well"_s, false },
        { u"Add 2 cups flour"_s, false },
        { u"2 cups "_s + QString(73, u'x'), true },
        { u"2 cups "_s + QString(74, u'x'), false },
        { u"2 "_s + QString(42, u'x'), true },
        { u"2 "_s + QString(43, u'x'), false },
        { u"ab"_s, false },
        { u"Half an onion"_s, true },
        { u"Seven apples"_s, true },
        { u"Nine apples"_s, false },
        { u"½ onion"_s, true },
        { u".5 cup milk"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(isLikelyIngredientLine(c.line), c.expected);
    }
}

TEST(ActionVerbTest, ComparesBareWords)
{
    struct Case
    {
        QString text;
        bool starts;
        bool contains;
    };
    const Case cases[] = {
        { u"add salt"_s, true, true },
        { u"add, then stir"_s, true, true },
        // A text that begins with a blank has an empty first word.
        { u" add salt"_s, false, true },
        // Inner punctuation goes too: "stir-fry" is "stirfry", no verb.
        { u"stir-fry the vegetables"_s, false, false },
        { u"sauté the onions"_s, true, true },
        { u"saute the onions"_s, true, true },
        { u"adding salt"_s, false, false },
        // Only the containing test lower-cases.
        { u"Then STIR well"_s, false, true },
        { QString(), false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(startsWithActionVerb(c.text), c.starts);
        EXPECT_EQ(containsActionVerb(c.text), c.contains);
    }
    EXPECT_EQ(bareWord(u"(Add,"), u"Add");
    EXPECT_EQ(bareWord(u"crème_brûlée!"), u"crème_brûlée");
}

TEST(UnitPatternTest, FindsUnitsAsWholeWords)
{
    struct Case
    {
        const EcmaRegExp &pattern;
        QString text;
        bool expected;
    };
    const Case cases[] = {
        // "fl. oz" is escaped: its full stop is no wildcard.
        { unitInText(), u"2 fl. oz milk"_s, true },
        { unitInText(), u"2 flxoz milk"_s, false },
        { unitInText(), u"2 CUPS"_s, true },
        { unitInText(), u"the cupboard"_s, false },
        { amountWithUnit(), u"1-cup"_s, true },
        { amountWithUnit(), u"½tsp"_s, true },
        { amountWithUnit(), u"2 cupcakes"_s, false },
        { opensWithUnit(), u"t of sugar"_s, true },
        { opensWithUnit(), u"small onion"_s, true },
        { opensWithUnit(), u"small"_s, false },
        { opensWithQuantity(), u"Handful of nuts"_s, true },
        { opensWithQuantity(), u"seven apples"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.pattern.test(c.text), c.expected);
    }
}

} // namespace
} // namespace bw::recipetext
