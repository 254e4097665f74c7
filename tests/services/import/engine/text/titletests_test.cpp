#include "app/services/import/engine/text/titletests.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(CanBeTitleTest, DecidesWhetherALineMayBeTheTitle)
{
    const struct
    {
        QString line;
        bool headingNext;
        bool title;
    } cases[] = {
        { u"Grandma's Apple Pie"_s, false, true },
        // A step is a title only when it is written in title case.
        { u"Bake Sale Brownies"_s, false, true },
        { u"Bake the cake for 20 minutes."_s, false, false },
        { u"**Bake Sale Brownies**"_s, false, true },
        // A line that opens with an amount needs a heading below, or capitalised words and no unit first.
        { u"12 Days of Christmas Cookies"_s, true, true },
        { u"12 Days of Christmas Cookies"_s, false, true },
        { u"2 cups flour"_s, false, false },
        { u"2 Cups Flour"_s, false, false },
        { u"2 cups flour"_s, true, true },
        { u"3 Tbsp Butter"_s, false, false },
        { u"5 Ingredient Pasta"_s, false, true },
        { u"5 ingredient pasta"_s, false, false },
        { u"10 Minute"_s, false, false },
        { u"Recipe 3"_s, false, false },
        { u"recipe #12:"_s, false, false },
        { u"Recipe No. 4"_s, true, false },
        { u"Recipe for Success Soup"_s, false, true },
        // Without a letter, or a single Latin letter, there is no title; one letter of another script is one.
        { u"*"_s, false, false },
        { u"—"_s, false, false },
        { u"1234"_s, true, false },
        { u"A"_s, false, false },
        { u"饭"_s, false, true },
        { u"炒饭"_s, false, true },
        { u"🍲 Beef Stew"_s, false, true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.line.toStdString());
        EXPECT_EQ(canBeTitle(testCase.line, testCase.headingNext), testCase.title);
    }
}

TEST(TitleCasedTest, AllButSmallJoiningWordsStartWithACapitalOrDigit)
{
    const struct
    {
        QString text;
        bool titleCased;
    } cases[] = {
        { u"Spaghetti alla Carbonara"_s, false },
        { u"Pasta e Fagioli"_s, true },
        { u"Tarte aux Pommes"_s, true },
        { u"The Best Chili"_s, true },
        { u"the best chili"_s, false },
        // The first word is never skipped.
        { u"of Mice and Men"_s, false },
        { u"Pasta (Vegan)"_s, false },
        { u"Pasta – Vegan"_s, true },
        { u"3 Bean Salad"_s, true },
        { u"Crème Brûlée"_s, true },
        { u"Éclairs au Chocolat"_s, true },
        { u"🎂 Birthday Cake"_s, true },
        { u"🎂 ✨"_s, false },
        { QString(), false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(titleCased(testCase.text), testCase.titleCased);
    }
}

TEST(TitlePatternsTest, CounterAndLeadingSymbols)
{
    EXPECT_TRUE(recipeCounter().test(u"RECIPE 3"_s));
    EXPECT_TRUE(recipeCounter().test(u"Recipe No 4)"_s));
    EXPECT_FALSE(recipeCounter().test(u"Recipe 12345"_s));
    EXPECT_FALSE(recipeCounter().test(u"Recipe three"_s));
    EXPECT_EQ(leadingSymbols().replace(u"🥣 → Serves"_s, QString()), u"Serves"_s);
    EXPECT_EQ(leadingSymbols().replace(u"• (4)"_s, QString()), u"(4)"_s);
}

} // namespace
} // namespace bw::recipetext
