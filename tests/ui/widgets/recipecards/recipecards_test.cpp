/*
 * Checks the short texts on recipe cards and the arithmetic that lays the cards out in columns.
 * The text functions take the catalogue as an argument, so the same call can be checked in English
 * and in German. The grid function takes the available width, the largest card width and the
 * spacing, and its result is compared as a whole.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/ui/widgets/recipecards/recipegridmetrics.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const AppLocalizations &english()
{
    // Looked up on the first call and kept until the program ends, so the reference stays valid in
    // all tests.
    static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
    return *catalogue;
}

struct ServingsCase
{
    std::optional<QString> servings;
    // Empty when there is nothing to show, which is not the same as an empty text.
    std::optional<QString> label;
};

class ServingsLabel : public testing::TestWithParam<ServingsCase>
{
};

TEST_P(ServingsLabel, SuffixesOnlyBareNumbersAndRanges)
{
    EXPECT_EQ(servingsLabel(english(), GetParam().servings), GetParam().label);
}

// Blank text counts as none. Outer spaces are dropped before the unit is added, so " 4 " gives "4
// servings", while text with words of its own stays as it is.
INSTANTIATE_TEST_SUITE_P(Texts,
    ServingsLabel,
    testing::Values(ServingsCase { std::nullopt, std::nullopt },
        ServingsCase { u""_s, std::nullopt },
        ServingsCase { u"  \t"_s, std::nullopt },
        ServingsCase { u"4"_s, u"4 servings"_s },
        ServingsCase { u" 4 "_s, u"4 servings"_s },
        ServingsCase { u"4-6"_s, u"4-6 servings"_s },
        ServingsCase { u"2 \u2013 3"_s, u"2 \u2013 3 servings"_s },
        ServingsCase { u"1/2"_s, u"1/2 servings"_s },
        ServingsCase { u"~8"_s, u"~8 servings"_s },
        ServingsCase { u"Serves 4"_s, u"Serves 4"_s },
        ServingsCase { u"4 people"_s, u"4 people"_s }));

TEST(RecipeMetaLine, JoinsTheTotalTimeAndTheServings)
{
    EXPECT_EQ(recipeMetaLine(english(), { .prepTimeMinutes = 10, .cookTimeMinutes = 20, .servings = u"4"_s }), u"30 min \u00B7 4 servings"_s);
    EXPECT_EQ(recipeMetaLine(english(), { .prepTimeMinutes = std::nullopt, .cookTimeMinutes = 90, .servings = std::nullopt }), u"1 hr 30 min"_s);
    // A total of zero minutes is left out, and the separator with it.
    EXPECT_EQ(recipeMetaLine(english(), { .prepTimeMinutes = 0, .cookTimeMinutes = 0, .servings = u"Serves 2"_s }), u"Serves 2"_s);
    EXPECT_EQ(recipeMetaLine(english(), {}), u""_s);
    EXPECT_EQ(recipeMetaLine(english(), { .prepTimeMinutes = 0, .cookTimeMinutes = std::nullopt, .servings = u" "_s }), u""_s);
}

TEST(RecipeMetaLine, SpeaksTheCataloguesLanguage)
{
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    const QString line = recipeMetaLine(*german, { .prepTimeMinutes = 10, .cookTimeMinutes = 20, .servings = u"4"_s });
    EXPECT_EQ(line, german->durationMinutes(30) + u" \u00B7 4 "_s + german->servingsUnit());
}

struct GridCase
{
    double available;
    double maxCard;
    double spacing;
    RecipeGridCells cells;
};

class RecipeGrid : public testing::TestWithParam<GridCase>
{
};

TEST_P(RecipeGrid, FitsCardsNoWiderThanTheLargest)
{
    EXPECT_EQ(recipeGridCells(GetParam().available, GetParam().maxCard, GetParam().spacing), GetParam().cells);
}

// In the first case 1000 / (250 + 12) is about 3.8, so four columns, each (1000 - 3 * 12) / 4 =
// 241 wide. The third number fits 241 * 0.75 + 84 = 264.75. At 9972 the limit of twelve columns
// applies, and the cards grow past the largest: (9972 - 11 * 12) / 12 = 820. No width at all still
// gives one column.
INSTANTIATE_TEST_SUITE_P(Widths,
    RecipeGrid,
    testing::Values(GridCase { 1000, 250, 12, { 4, 241, 264.75, 12, 16 } },
        GridCase { 250, 250, 12, { 1, 250, 271.5, 12, 16 } },
        GridCase { 200, 250, 12, { 1, 200, 234, 12, 16 } },
        // Just past the largest card: two columns, each narrower than it.
        GridCase { 251, 250, 0, { 2, 125.5, 178.125, 0, 4 } },
        GridCase { 9972, 250, 12, { 12, 820, 699, 12, 16 } },
        GridCase { 0, 250, 12, { 1, 0, 84, 12, 16 } }));

TEST(RecipeGrid, NeverHasMoreThanTwelveColumns)
{
    // By width alone this would be 39 columns, and the next 1000.
    EXPECT_EQ(recipeGridCells(10000, 250, 12).columns, 12);
    EXPECT_EQ(recipeGridCells(100000, 100, 0).columns, 12);
}

} // namespace
} // namespace bw
