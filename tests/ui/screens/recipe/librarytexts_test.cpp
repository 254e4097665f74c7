/*
 * Checks the text, grid and route helpers of the recipe library screens against fixed expected
 * values. The time cases are a parameterized suite that sends one pair of times through three
 * formatters, so their differences stand side by side in a row. The other tests call their helpers
 * directly, with no database or widget; the card counts read the English catalogue.
 */
#include "app/ui/screens/recipe/browse/browseroutes.h"
#include "app/ui/screens/recipe/quickaccess/quickaccesstexts.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"

#include "tests/support/englishcatalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct TimeCase
{
    std::optional<int> prep;
    std::optional<int> cook;
    // An empty expected text means the view shows no time, as for two missing times or two zeros.
    QString grid;
    QString largeCard;
    QString uncategorizedRow;
};

class TimeTexts : public testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeTexts, EachViewWritesTheTotalInItsOwnForm)
{
    const TimeCase &row = GetParam();
    // Prep and cook are added first: 59 and 1 make 60, which the cards write as "1h" and the
    // uncategorized row as "1 hr".
    EXPECT_EQ(cardTimeText(row.prep, row.cook, CardTimeForm::Grid), row.grid);
    EXPECT_EQ(cardTimeText(row.prep, row.cook, CardTimeForm::LargeCard), row.largeCard);
    EXPECT_EQ(uncategorizedTimeText(row.prep, row.cook), row.uncategorizedRow);
}

INSTANTIATE_TEST_SUITE_P(Minutes,
    TimeTexts,
    testing::Values(TimeCase { std::nullopt, std::nullopt, {}, {}, {} },
        TimeCase { 0, 0, {}, {}, {} },
        TimeCase { 45, 0, u"45m"_s, u"45 min"_s, u"45 min"_s },
        TimeCase { 30, std::nullopt, u"30m"_s, u"30 min"_s, u"30 min"_s },
        TimeCase { 60, 30, u"1h 30m"_s, u"1h 30m"_s, u"1h 30m"_s },
        TimeCase { 120, std::nullopt, u"2h"_s, u"2h"_s, u"2 hr"_s },
        TimeCase { std::nullopt, 75, u"1h 15m"_s, u"1h 15m"_s, u"1h 15m"_s },
        TimeCase { 59, 1, u"1h"_s, u"1h"_s, u"1 hr"_s },
        // A corrupt negative time counts as none rather than taking minutes off the other.
        TimeCase { -30, 45, u"45m"_s, u"45 min"_s, u"45 min"_s }));

TEST(QuickAccessGrid, ColumnsFollowTheAvailableWidth)
{
    // The widths lie on both sides of each step: 599 still gives 2 columns, 600 gives 3.
    const std::pair<double, int> rows[] = { { 0, 2 }, { 599, 2 }, { 600, 3 }, { 899, 3 }, { 900, 4 }, { 1199, 4 }, { 1200, 5 }, { 2400, 5 } };
    for (const auto &[width, columns] : rows) {
        EXPECT_EQ(quickAccessGridColumns(width), columns) << width;
    }
}

TEST(Taxonomy, AnEmptyIdCountsAsNone)
{
    EXPECT_TRUE(lacksTaxonomyId(std::nullopt));
    EXPECT_TRUE(lacksTaxonomyId(u""_s));
    EXPECT_FALSE(lacksTaxonomyId(u"main"_s));
}

TEST(BrowseRoutes, EncodeTheShownNameAndKeepPlainIds)
{
    EXPECT_EQ(browseEntryRoute(u"starter"_s, BrowseMode::Courses, u"main"_s, u"Main Dish"_s), u"/recipes?cookbook=starter&course=main&title=Main%20Dish"_s);
    // An unencoded & would end the title and start another parameter, so it becomes %26.
    EXPECT_EQ(browseEntryRoute(u"cookbook_17"_s, BrowseMode::Categories, u"burrito-taco"_s, u"Soups & Stews (Mom's)"_s),
        u"/recipes?cookbook=cookbook_17&category=burrito-taco&title=Soups%20%26%20Stews%20(Mom's)"_s);
    // An id with query characters stays one value.
    EXPECT_EQ(browseEntryRoute(u"a&b"_s, BrowseMode::Courses, u"x=y#"_s, u"T"_s), u"/recipes?cookbook=a%26b&course=x%3Dy%23&title=T"_s);
    EXPECT_EQ(uncategorizedRoute(u"starter"_s, BrowseMode::Categories), u"/recipes/uncategorized?cookbook=starter&type=category"_s);
    EXPECT_EQ(uncategorizedRoute(u"starter"_s, BrowseMode::Courses), u"/recipes/uncategorized?cookbook=starter&type=course"_s);
}

TEST(BrowseCards, TheWideCardShowsThePlainCount)
{
    // The last argument selects the wide card, whose zero stays a digit instead of becoming "No
    // recipes".
    EXPECT_EQ(browseCardCount(test::englishCatalogue(), 0, true), u"0"_s);
    EXPECT_EQ(browseCardCount(test::englishCatalogue(), 0, false), u"No recipes"_s);
    EXPECT_EQ(browseCardCount(test::englishCatalogue(), 1, false), u"1 recipe"_s);
    EXPECT_EQ(browseCardCount(test::englishCatalogue(), 12, false), u"12 recipes"_s);
}

} // namespace
} // namespace bw
