/*
 * Checks how servings and times are collected from headings, prose and summary boxes. Headings and
 * sentences are searched for a count of people or portions, while boxes list their labels first
 * and the values after them. For a box, bareLabel() describes the label lines, labelWithValue()
 * describes which value fits which label, and summaryBox() pairs them in order. The refused cases
 * matter as much as the accepted ones, because a wrong match would turn amounts or steps into
 * servings.
 */
#include "app/services/import/engine/text/servingsyields.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// Also used for the bare labels further down, where the second field holds the expected label
// instead of a count.
struct ServingsCase
{
    QString text;
    std::optional<QString> servings;
};

TEST(ServingsInHeaderTest, ReadsBracketsAndForeignWords)
{
    // Words for ranges become a hyphen, so "2 to 3" gives "2-3" and "4 bis 6" gives "4-6", and
    // words such as "ca." or "about" are skipped. A count outside the range gives nothing, as with
    // 250. Decimals must not be read by their whole part: "2.5" is neither 2 nor 5.
    const ServingsCase cases[] = {
        { u"Ingredients (serves 4)"_s, u"4"_s },
        { u"Ingredients (4-6 servings)"_s, u"4-6"_s },
        { u"Ingredients （makes 12）"_s, u"12"_s },
        { u"Ingredients (for 2 to 3)"_s, u"2-3"_s },
        // A quantity in brackets is the answer; the words outside them are not asked.
        { u"Ingredients (for 2 cups) für 4 Personen"_s, std::nullopt },
        { u"Ingredients (serves 2.5)"_s, std::nullopt },
        { u"Ingredients (serves 250)"_s, std::nullopt },
        { u"Zutaten für 4 Personen"_s, u"4"_s },
        { u"Zutaten fuer ca. 4 Portionen"_s, u"4"_s },
        { u"Zutaten für 4 bis 6"_s, u"4-6"_s },
        { u"Ingrédients pour 6 personnes"_s, u"6"_s },
        { u"Ingredientes para 4"_s, u"4"_s },
        { u"Ingredients for 6 to 8"_s, u"6-8"_s },
        { u"Ingredients for about 6"_s, u"6"_s },
        { u"Ингредиенты на 4 порции"_s, u"4"_s },
        { u"材料（2人分）"_s, u"2"_s },
        { u"재료 2인분"_s, u"2"_s },
        { u"Składniki dla 4 osób"_s, u"4"_s },
        // Metric quantities, decimals, longer numbers and a trailing "-" are no servings.
        { u"Ingredients for 500 g of dough"_s, std::nullopt },
        { u"Ingredients for 1 kg"_s, std::nullopt },
        { u"Ingredients for 1.5 litres"_s, std::nullopt },
        { u"Ingredients for 1000 guests"_s, std::nullopt },
        { u"Ingredients for 9-inch pan"_s, std::nullopt },
        { u"Ingredients for 1100 servings"_s, std::nullopt },
        { u"Ingredients for the sauce"_s, std::nullopt },
        { u"Ingredients"_s, std::nullopt },
    };
    for (const ServingsCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(servingsInHeader(testCase.text), testCase.servings);
    }
}

TEST(ServingsNamedTest, ProseYieldsGiveServingsUnlessAUnitFollows)
{
    // The word behind the number decides. "2 cups" measures an amount and gives nothing, but "4
    // pint jars" counts jars, with the unit merely describing them, and gives 4.
    const ServingsCase cases[] = {
        { u"This salad serves 6 as a side."_s, u"6"_s },
        { u"It feeds about 4-6 hungry people."_s, u"4-6"_s },
        { u"Enough for 8 portions."_s, u"8"_s },
        { u"This recipe makes 2 cups of sauce."_s, std::nullopt },
        { u"It makes 4 pint jars."_s, u"4"_s },
    };
    for (const ServingsCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        const QRegularExpressionMatch match = proseYield().match(testCase.text);
        // A failed match has no captures to read, so the test stops here instead of going on with
        // the remaining cases.
        ASSERT_TRUE(match.hasMatch());
        // Takes the text as well as the match, as the unit that rules a count out stands after the
        // number.
        EXPECT_EQ(servingsNamed(match, testCase.text), testCase.servings);
    }
    // A decimal makes the pattern fail altogether, so no part of the number is taken.
    EXPECT_FALSE(proseYield().test(u"Serves 2.5 people"_s));
    // "Observes" ends in "serves", so the verb has to begin at the start of a word.
    EXPECT_FALSE(proseYield().test(u"Observes 4 rules"_s));
}

TEST(BareLabelTest, TakesShortLabelLinesWithoutDigits)
{
    // The label comes back without bullets, bold marks, symbols or the closing colon, but with its
    // own capitals.
    const ServingsCase cases[] = {
        { u"Prep Time"_s, u"Prep Time"_s },
        { u"Cooking time:"_s, u"Cooking time"_s },
        { u"Servings :"_s, u"Servings"_s },
        { u"• **Yield**"_s, u"Yield"_s },
        { u"⏱ Total Time"_s, u"Total Time"_s },
        { u"Hands-on time"_s, u"Hands-on time"_s },
        { u"Ready in"_s, u"Ready in"_s },
        { u"Makes"_s, u"Makes"_s },
        // A digit, a fraction, no fact word or more than 40 characters make no bare label.
        { u"Prep time 10"_s, std::nullopt },
        { u"Serves ½"_s, std::nullopt },
        { u"Difficulty"_s, std::nullopt },
        { u"Servings per container and more words here"_s, std::nullopt },
        { u"Very long chilling and resting time"_s, std::nullopt },
        { u"Preheat the oven"_s, std::nullopt },
    };
    for (const ServingsCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(bareLabel(testCase.text), testCase.servings);
    }
    // 16 letters and blanks of the label, 24 blanks and a colon make 41 characters, one over the
    // limit. Taking one blank away, below, gives 40 and the label is accepted, so the length is
    // measured with the inner blanks and the colon.
    const QString fortyOne = u"Preparation time"_s + QString(24, u' ') + u":"_s;
    ASSERT_EQ(fortyOne.size(), 41);
    EXPECT_EQ(bareLabel(fortyOne), std::nullopt);
    EXPECT_EQ(bareLabel(fortyOne.first(16) + QString(23, u' ') + u":"_s), u"Preparation time"_s);
}

TEST(LabelWithValueTest, TimeLabelsTakeDurationsAndOthersCounts)
{
    // The kind of label decides which values fit: a time label refuses a plain 4, and a count
    // label refuses "20 mins". Bold marks are removed from the value. The last row is a valid 4
    // followed by 40 blanks; at 41 characters it is refused, so blanks count towards the length.
    const struct
    {
        QString label;
        QString value;
        std::optional<QString> line;
    } cases[] = {
        { u"Prep Time"_s, u"15 mins"_s, u"Prep Time: 15 mins"_s },
        { u"Cook Time"_s, u"1 hr 10 mins"_s, u"Cook Time: 1 hr 10 mins"_s },
        { u"Total"_s, u"about 2 hours"_s, u"Total: about 2 hours"_s },
        { u"Servings"_s, u"4"_s, u"Servings: 4"_s },
        { u"Servings"_s, u"**6-8** people"_s, u"Servings: 6-8 people"_s },
        { u"Makes"_s, u"about 12 cookies"_s, u"Makes: about 12 cookies"_s },
        { u"Cook Time"_s, u"4"_s, std::nullopt },
        { u"Servings"_s, u"20 mins"_s, std::nullopt },
        { u"Servings"_s, u"4 large hungry adult people"_s, std::nullopt },
        { u"Servings"_s, u"Preheat the oven"_s, std::nullopt },
        { u"Servings"_s, u"4"_s + QString(40, u' '), std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(QString(testCase.label + u" / "_s + testCase.value).toStdString());
        EXPECT_EQ(labelWithValue(testCase.label, testCase.value), testCase.line);
    }
}

TEST(SummaryBoxTest, UnfoldsLabelsAndTheirValues)
{
    const struct
    {
        const char *name;
        QStringList lines;
        qsizetype start;
        std::optional<SummaryBox> box;
    } cases[] = {
        { "three labels and values after a blank line",
            { u"Prep Time"_s, u"Cook Time"_s, u"Servings"_s, QString(), u"15 mins"_s, u"30 mins"_s, u"4"_s, u"Ingredients"_s },
            0,
            SummaryBox { { u"Prep Time: 15 mins"_s, u"Cook Time: 30 mins"_s, u"Servings: 4"_s }, 6 } },
        { "a box further down", { u"Lasagna"_s, u"Servings"_s, u"4 people"_s }, 1, SummaryBox { { u"Servings: 4 people"_s }, 2 } },
        { "one label without its value", { u"Servings"_s, u"Preheat the oven"_s }, 0, std::nullopt },
        { "one label at the end of the text", { u"Servings"_s, QString() }, 0, std::nullopt },
        // Two labels whose values do not follow are no box; the parser skips them.
        { "two labels without values", { u"Prep Time"_s, u"Cook Time"_s, u"Preheat the oven"_s }, 0, SummaryBox { {}, 1 } },
        { "a time label with a count", { u"Cook Time"_s, u"4"_s }, 0, std::nullopt },
        { "a count label with a duration", { u"Servings"_s, u"20 mins"_s }, 0, std::nullopt },
        { "no label", { u"Preheat the oven"_s, u"Servings"_s, u"4"_s }, 0, std::nullopt },
        { "a start beyond the lines", { u"Servings"_s, u"4"_s }, 5, std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // An empty optional means no box starts here, which is different from a box without lines:
        // that one still has an end index, so the caller knows what to skip.
        EXPECT_EQ(summaryBox(testCase.lines, testCase.start), testCase.box);
    }
}

TEST(SummaryBoxTest, TakesAtMostEightLabels)
{
    QStringList lines;
    for (int i = 0; i < 9; ++i) {
        lines.append(u"Servings"_s);
    }
    for (int i = 0; i < 9; ++i) {
        lines.append(QString::number(i + 1));
    }
    // The ninth label line is taken as the first label's value, and is no count.
    EXPECT_EQ(summaryBox(lines, 0), (SummaryBox { {}, 7 }));
    lines.removeAt(8);
    const std::optional<SummaryBox> box = summaryBox(lines, 0);
    // Must hold before the box is dereferenced below.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->lines.size(), 8);
    EXPECT_EQ(box->lines.last(), u"Servings: 8"_s);
    EXPECT_EQ(box->endIndex, 15);
}

} // namespace
} // namespace bw::recipetext
