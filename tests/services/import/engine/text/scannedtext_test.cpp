/*
 * Checks the cleaning of text read from screenshots and scanned pages. Single lines are tested
 * first, for being screen clutter and for the marks in front of them, and then whole texts run
 * through cleanOcrText(), which has to drop the clutter without losing recipe lines. The last test
 * covers the short lines in capitals that can repeat as page headings.
 */
#include "app/services/import/engine/text/scannedtext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(ScannedText, ClutterLines)
{
    // The two "Jump to" rows differ by one accent, and the accented one is not recognised. A
    // number alone is clutter, but one with words behind it, as in "2 cups flour", is not.
    const struct
    {
        QString line;
        bool clutter;
    } cases[] = {
        { u"9:41 5G 87%"_s, true },
        { u"www.example.com/recipes/pie"_s, true },
        { u"Jump to Recipe · Print · Pin"_s, true },
        { u"Jump to Récipe · Print · Pin"_s, false },
        { u"1.2k shares"_s, true },
        { u"4.8 from 120 votes"_s, true },
        { u"No reviews yet"_s, true },
        { u"Home > Recipes > Pies"_s, true },
        { u"Accept all cookies"_s, true },
        { u"This site uses cookies to improve your experience."_s, true },
        { u"© 2024 Pie Blog"_s, true },
        { u"Advertisement"_s, true },
        { u"Page 3 of 10"_s, true },
        { u"The image could not be found."_s, true },
        { u"12"_s, true },
        { u"2 cups flour"_s, false },
        { u"Bake until golden."_s, false },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(isScreenClutter(testCase.line), testCase.clutter) << testCase.line.toStdString();
    }
}

TEST(ScannedText, LeadingMarks)
{
    // Bullets, dashes and a closing guillemet go, but characters that belong to the text stay:
    // opening quotes, brackets and the point of ".5", without which the amount would become 5.
    EXPECT_EQ(withoutLeadingMarks(u"• 2 cups flour"_s), u"2 cups flour"_s);
    EXPECT_EQ(withoutLeadingMarks(u"“Nonna’s” sauce"_s), u"“Nonna’s” sauce"_s);
    EXPECT_EQ(withoutLeadingMarks(u"(optional) herbs"_s), u"(optional) herbs"_s);
    EXPECT_EQ(withoutLeadingMarks(u"— .5 cup milk"_s), u".5 cup milk"_s);
    EXPECT_EQ(withoutLeadingMarks(u"» \"Quoted\" pie"_s), u"\"Quoted\" pie"_s);
}

TEST(ScannedText, CleanUp)
{
    const QString screenshot = u"9:41 5G 87%\n"
                               "www.example.com/recipes/pie\n"
                               "Apple Pie\n"
                               "Jump to Recipe · Print · Pin\n"
                               "1.2k shares\n"
                               "\n"
                               "Serves\n"
                               "4\n"
                               "• 2 cups flour\n"
                               "“Nonna’s” sauce\n"
                               "(optional) cream\n"
                               "12\n"
                               "Mix it well and\n"
                               "in\n"
                               "\n"
                               "x\n"
                               "Bake."_s;
    // The 4 below "Serves" survives while the lone 12 is dropped. The single letter "x" goes too,
    // but the two-letter "in" is kept, as it may finish the line before it. Blank lines between
    // the parts remain.
    EXPECT_EQ(cleanOcrText(screenshot), u"Apple Pie\n\nServes\n4\n2 cups flour\n“Nonna’s” sauce\n(optional) cream\nMix it well and\nin\n\nBake."_s);

    const QString twoPages = u"SOUPS\nLeek Soup\n2 leeks\n\n12\n---\nSOUPS\nSimmer the leeks.\n"_s;
    // The first "SOUPS" stays and its repeat on the second page goes, together with the page
    // number and the rule. One blank line is left between the pages, and the break at the end is
    // removed.
    EXPECT_EQ(cleanOcrText(twoPages), u"SOUPS\nLeek Soup\n2 leeks\n\nSimmer the leeks."_s);
}

TEST(ScannedText, ShortCapitalLines)
{
    EXPECT_TRUE(isShortCapsLine(u"SOUPS"_s));
    // Capitals alone are not enough: a section heading, a line with a number and a word of three
    // letters are all refused.
    EXPECT_FALSE(isShortCapsLine(u"INGREDIENTS"_s));
    EXPECT_FALSE(isShortCapsLine(u"PAGE 12"_s));
    EXPECT_FALSE(isShortCapsLine(u"ABC"_s));
}

} // namespace
} // namespace bw::recipetext
