/*
 * Checks the functions behind the dinner cards, with no database or services: the strip's measures
 * for a width, the tone of a reason's chip and the row that a suggestion becomes. Each test hands
 * in values and compares the results with figures written out beside them.
 */
#include "app/ui/screens/pantrycooking/dinner/dinnercards.h"

#include "app/l10n/catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(DinnerCardsTest, TheStripFitsThreeToSixCards)
{
    // The count is the width plus one gap of 16, over steps of 246, rounded up and held between 3
    // and 6: 2000 gives 8.2, so 9, cut to 6, and 400 gives 1.7, so 2, raised to 3. The cards then
    // share what the gaps between them leave: (1000 - 4 * 16) / 5 = 187.2.
    struct Case
    {
        double width;
        int cards;
        double cardWidth;
    };
    // (1000 + 16) / 246 = 4.13, rounded up.
    const Case cases[] = { { 1000, 5, 187.2 },
        { 400, 3, (400 - 32) / 3.0 },
        { 2000, 6, (2000 - 80) / 6.0 },
        { 230, 3, (230 - 32) / 3.0 },
        // Three cards of the narrowest step exactly, and a little more.
        { 722, 3, (722 - 32) / 3.0 },
        { 722.5, 4, (722.5 - 48) / 4 } };
    for (const Case &row : cases) {
        const DinnerStripLayout strip = dinnerStripLayout(row.width);
        EXPECT_EQ(strip.cards, row.cards) << row.width;
        EXPECT_NEAR(strip.cardWidth, row.cardWidth, 1e-9) << row.width;
        // For the width of 1000 that is 187.2 * 0.75 + 80 = 220.4, and 224.4 for the row.
        EXPECT_NEAR(strip.cardHeight, row.cardWidth * 0.75 + 80, 1e-9) << row.width;
        EXPECT_NEAR(strip.rowHeight, strip.cardHeight + 4, 1e-9) << row.width;
    }
}

TEST(DinnerCardsTest, ChipsTakeTheColoursOfTheirKindsGroup)
{
    using Kind = pantry::DinnerReasonKind;
    const std::pair<Kind, DinnerReasonTone> cases[] = { { Kind::FavouriteNotLately, DinnerReasonTone::Danger },
        { Kind::Favourite, DinnerReasonTone::Danger },
        { Kind::AllInPantry, DinnerReasonTone::Primary },
        { Kind::AlmostInPantry, DinnerReasonTone::Primary },
        { Kind::Quick, DinnerReasonTone::Neutral },
        { Kind::LastMade, DinnerReasonTone::Neutral },
        { Kind::NotOpened, DinnerReasonTone::Neutral },
        { Kind::HighlyRated, DinnerReasonTone::Neutral },
        { Kind::NotTriedYet, DinnerReasonTone::Neutral },
        { Kind::FromLibrary, DinnerReasonTone::Neutral } };
    for (const auto &[kind, tone] : cases) {
        EXPECT_EQ(dinnerReasonTone(kind), tone) << int(kind);
    }
}

TEST(DinnerCardsTest, ACardOpensItsRecipeByTheIdAsOneSegment)
{
    // Ids arrive from sync and imports.
    const pantry::DinnerSuggestion suggestion { { .libraryRecipe = std::make_shared<const pantry::LibraryRecipe>(pantry::LibraryRecipe {
                                                      .recipe = Recipe({ .id = u"a/b?c"_s, .cookbookId = u"starter"_s, .title = u"1. Soup"_s }) }) },
        { pantry::DinnerReasonKind::Quick, 20 } };
    // A bare slash would split the id into two path segments and a bare question mark would start
    // a query, so both have to come out percent-encoded.
    const DinnerCardRow row = dinnerCardRow(Catalogue::unconnected(), suggestion);
    EXPECT_EQ(row.location, u"/recipe/a%2Fb%3Fc"_s);
    EXPECT_EQ(row.reasonText, u"Quick: 20 min"_s);
    EXPECT_EQ(row.reasonIcon, u"bolt"_s);
}

} // namespace
} // namespace bw
