/*
 * Feeds lists of amounts into an AmountSum and checks the two texts it gives back. An added amount
 * joins a part it fits, opens a new part or, if blank, changes nothing, and joined() puts " + "
 * between the parts. Display parts may move to a larger unit for reading, while running parts do
 * not take that step.
 */
#include "app/utils/ingredient/amountsum.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

struct SumCase
{
    const char *rule;
    std::vector<std::pair<QString, QString>> amounts;
    QString shown;
    QString stored;
};

TEST(AmountSum, KeepsEveryAmount)
{
    // Converted sums are rounded for the text: 250 ml and 1 cup are 486.588 ml, or 2.0567 cup,
    // written 2.06. A single number counts for both ends of a range, so 2-3 and 1 give 3-4. A
    // written amount that repeats, such as "to taste", appears once.
    const std::vector<SumCase> cases {
        { "the same unit adds", { { u"2"_s, u"cup"_s }, { u"1"_s, u"cup"_s } }, u"3 cup"_s, u"3 cup"_s },
        { "units are compared after normalising", { { u"2"_s, u"cups"_s }, { u"1"_s, u"cup"_s } }, u"3 cup"_s, u"3 cup"_s },
        { "no unit on either side adds", { { u"2"_s, u""_s }, { u"3"_s, u""_s } }, u"5"_s, u"5"_s },
        { "units that do not convert stay side by side", { { u"2"_s, u"cup"_s }, { u"100"_s, u"g"_s } }, u"2 cup + 100 g"_s, u"2 cup + 100 g"_s },
        { "a count beside a weight", { { u"2"_s, u""_s }, { u"100"_s, u"g"_s } }, u"2 + 100 g"_s, u"2 + 100 g"_s },
        { "ranges add end by end", { { u"2-3"_s, u"cup"_s }, { u"1"_s, u"cup"_s } }, u"3-4 cup"_s, u"3-4 cup"_s },
        { "two ranges", { { u"1-2"_s, u""_s }, { u"2 to 3"_s, u""_s } }, u"3-5"_s, u"3-5"_s },
        { "the preview moves to a larger unit", { { u"3"_s, u"tsp"_s }, { u"3"_s, u"tsp"_s } }, u"2 tbsp"_s, u"6 tsp"_s },
        { "volumes convert", { { u"1"_s, u"cup"_s }, { u"4"_s, u"tbsp"_s } }, u"1 ¼ cup"_s, u"1 ¼ cup"_s },
        { "millilitres and cups", { { u"250"_s, u"ml"_s }, { u"1"_s, u"cup"_s } }, u"2.06 cup"_s, u"2.06 cup"_s },
        { "weights convert", { { u"500"_s, u"g"_s }, { u"1"_s, u"kg"_s } }, u"3.31 lb"_s, u"3.31 lb"_s },
        { "an empty amount adds nothing", { { u"2"_s, u""_s }, { u""_s, u""_s } }, u"2"_s, u"2"_s },
        { "an empty amount first adds nothing", { { u""_s, u""_s }, { u"2"_s, u""_s } }, u"2"_s, u"2"_s },
        { "a written amount is kept beside the numbers", { { u"a pinch"_s, u""_s }, { u"1"_s, u"tsp"_s } }, u"a pinch + 1 tsp"_s, u"a pinch + 1 tsp"_s },
        { "a written amount after the numbers",
            { { u"1"_s, u"tsp"_s }, { u"to taste"_s, u""_s }, { u"to taste"_s, u""_s } },
            u"1 tsp + to taste"_s,
            u"1 tsp + to taste"_s },
        { "a later amount joins the first part it can be added to",
            { { u"1"_s, u"cup"_s }, { u"100"_s, u"g"_s }, { u"1"_s, u"cup"_s } },
            u"2 cup + 100 g"_s,
            u"2 cup + 100 g"_s },
    };
    for (const SumCase &given : cases) {
        // Every row needs a fresh sum, since amounts pile up in the object with each add.
        AmountSum sum;
        for (const auto &[amount, unit] : given.amounts) {
            sum.add(amount, unit);
        }
        EXPECT_EQ(AmountSum::joined(sum.displayParts()), given.shown) << given.rule;
        EXPECT_EQ(AmountSum::joined(sum.runningParts()), given.stored) << given.rule;
    }
}

TEST(AmountSum, NothingButEmptyAmountsIsEmpty)
{
    AmountSum sum;
    sum.add(u""_s, u"cup"_s);
    sum.add(u"  "_s, u""_s);
    EXPECT_TRUE(sum.isEmpty());
    // QString() compares equal to an empty string as well, so this holds whether joined() returns
    // a null or an empty one.
    EXPECT_EQ(AmountSum::joined(sum.displayParts()), QString());
}

} // namespace
} // namespace bw
