/*
 * Checks, from tables of input and expected text, how nutrition fields and scales turn into text
 * and how typed text is cut down to a number.
 */
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(NutritionFieldText, WholeNumbersRoundHalvesAwayFromZero)
{
    const struct
    {
        std::optional<double> value;
        QString text;
    } cases[] = {
        { std::nullopt, QString() },
        { 12.5, u"13"_s },
        { 12.49, u"12"_s },
        { 0.5, u"1"_s },
        { -0.4, u"0"_s },
        { 2e21, u"2e+21"_s },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(nutrition::wholeNumberText(each.value), each.text);
    }
}

TEST(NutritionFieldText, AFieldKeepsOnlyTheLeadingDecimalNumber)
{
    const struct
    {
        QString typed;
        QString kept;
    } cases[] = {
        { u"12.5"_s, u"12.5"_s },
        { u"12.5g"_s, u"12.5"_s },
        { u"1.2.3"_s, u"1.2"_s },
        { u".5"_s, u".5"_s },
        { u"-3"_s, QString() },
        { u"abc"_s, QString() },
        { u"\u0661\u0662"_s, QString() },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(nutrition::leadingDecimalOf(each.typed), each.kept) << each.typed.toStdString();
    }
}

TEST(NutritionFieldText, AScaleIsTheShortestDecimalWithAPointAndAnX)
{
    const struct
    {
        double scale;
        QString text;
    } cases[] = {
        { 0.25, u"0.25x"_s },
        { 0.5, u"0.5x"_s },
        { 1.0, u"1.0x"_s },
        { 2.0, u"2.0x"_s },
        { 1.5, u"1.5x"_s },
        { 3.0, u"3.0x"_s },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(nutrition::scaleText(each.scale), each.text);
    }
}

} // namespace
} // namespace bw::test
