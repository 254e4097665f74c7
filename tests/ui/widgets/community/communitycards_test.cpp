/*
 * Checks the rules that turn community recipes, cookbooks and ratings into what their cards show,
 * without building any widget. The card tests fill an item, pass it with the English catalogue to
 * feedCardTexts() or cookbookCardTexts(), and compare the fields of the result. Lines with
 * emphasis are lists of MetaPiece, which joined() flattens into one string. The recipe cards also
 * depend on the time, so their fixture holds a fixed clock.
 */
#include "app/ui/widgets/community/communitycardrules.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

using Kind = MetaPiece::Kind;

// Writes bold pieces between asterisks so that emphasis shows in a plain comparison: a bold 37
// followed by a plain " saves" becomes "*37* saves". Separators are added as they are.
QString joined(const QList<MetaPiece> &pieces)
{
    QString text;
    for (const MetaPiece &piece : pieces) {
        text += piece.kind == Kind::Bold ? u"*"_s + piece.text + u"*"_s : piece.text;
    }
    return text;
}

TEST(MetaLine, SegmentsSplitAtTheFirstOccurrenceOfTheirBoldPart)
{
    // The second row holds the bold part twice: "3 of 3 saves" gives a bold "3" and a plain " of 3
    // saves", with no empty piece in front. The last row has an absent segment in the middle and
    // still gets a single separator.
    const struct
    {
        const char *why;
        QList<std::optional<MetaSeg>> segments;
        QList<MetaPiece> pieces;
    } cases[] = {
        { "nothing present", { std::nullopt, std::nullopt }, {} },
        { "bold in the middle, first occurrence", { MetaSeg { u"3 of 3 saves"_s, u"3"_s } }, { { u"3"_s, Kind::Bold }, { u" of 3 saves"_s, Kind::Plain } } },
        { "bold at the end", { MetaSeg { u"saves 12"_s, u"12"_s } }, { { u"saves "_s, Kind::Plain }, { u"12"_s, Kind::Bold } } },
        { "a bold part not in the text is drawn plain", { MetaSeg { u"12 saves"_s, u"13"_s } }, { { u"12 saves"_s, Kind::Plain } } },
        { "an empty bold part is drawn plain", { MetaSeg { u"12 saves"_s, u""_s } }, { { u"12 saves"_s, Kind::Plain } } },
        { "absent segments drop out between separators",
            { MetaSeg { u"a"_s, std::nullopt }, std::nullopt, MetaSeg { u"b"_s, std::nullopt } },
            { { u"a"_s, Kind::Plain }, { u"  \u00B7  "_s, Kind::Separator }, { u"b"_s, Kind::Plain } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(metaPieces(c.segments), c.pieces);
    }
    // A missing text gives no segment, even when there is a bold part.
    EXPECT_FALSE(MetaSeg::maybe(std::nullopt, u"1"_s));
}

TEST(CommunityCards, TheFirstTagIsTheTrimmedTextBeforeTheFirstComma)
{
    // An empty first tag does not pass the turn to the second: ",quick" gives no tag, not "quick".
    const struct
    {
        std::optional<QString> tags;
        std::optional<QString> first;
    } cases[] = {
        { std::nullopt, std::nullopt },
        { u"   "_s, std::nullopt },
        { u" vegan, quick"_s, u"vegan"_s },
        { u",quick"_s, std::nullopt },
        { u" ,quick"_s, std::nullopt },
        { u"one pot"_s, u"one pot"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tags.value_or(u"(none)"_s).toStdString());
        EXPECT_EQ(firstTag(c.tags), c.first);
    }
}

class FeedCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock has to stand at now before texts() is called, since the age of a recipe is
        // measured against it.
        clock.setDateTime(now);
    }

    [[nodiscard]] FeedCardTexts texts(const CommunityRecipeFeedItem &item) const
    {
        return feedCardTexts(catalogue.texts(), clock, item);
    }

    // Headings come first and differ from real ingredients by their notes, not by their name.
    static QList<CommunityIngredient> rows(int plain, int headings)
    {
        QList<CommunityIngredient> list;
        for (int i = 0; i < headings; ++i) {
            list.append({ .name = u"Section"_s, .notes = u"__header__"_s });
        }
        for (int i = 0; i < plain; ++i) {
            list.append({ .name = u"salt"_s });
        }
        return list;
    }

    const QDateTime now { QDate(2026, 5, 10), QTime(12, 0), Qt::UTC };
    Catalogue catalogue { u"en"_s };
    FakeClock clock;
};

TEST_F(FeedCardTest, TheTimeChipShowsOnlyForATimeAbove0)
{
    // Preparation and cooking are added up, and a missing one counts as nothing: 30 and 45 make 75
    // minutes, shown as "1 hr 15 min". A sum of 0 hides the chip just as two missing times do.
    const struct
    {
        std::optional<int> prep;
        std::optional<int> cook;
        std::optional<QString> time;
    } cases[] = {
        { std::nullopt, std::nullopt, std::nullopt },
        { 0, 0, std::nullopt },
        { 15, std::nullopt, u"15 min"_s },
        { 30, 45, u"1 hr 15 min"_s },
    };
    for (const auto &c : cases) {
        CommunityRecipeFeedItem item;
        item.prepTimeMinutes = c.prep;
        item.cookTimeMinutes = c.cook;
        EXPECT_EQ(texts(item).timeText, c.time);
    }
}

TEST_F(FeedCardTest, TheFactsAreTheIngredientRowsWholeServingsAndSaves)
{
    // Servings count only as a whole number above 0, so "a few", "4-6", "0" and an empty text add
    // nothing. A fact that drops out takes its separator along, which leaves the line empty when
    // none remains. With rows(10, 2) the list has 12 entries, but the line says 10.
    const struct
    {
        const char *why;
        QList<CommunityIngredient> ingredients;
        std::optional<QString> servings;
        int saves;
        QString meta;
    } cases[] = {
        { "no facts at all", {}, u"a few"_s, 0, u""_s },
        { "headings are not counted", rows(10, 2), std::nullopt, 0, u"10 ingredients"_s },
        { "one ingredient", rows(1, 0), std::nullopt, 0, u"1 ingredient"_s },
        { "whole servings", {}, u"4"_s, 0, u"4 servings"_s },
        { "a range", {}, u"4-6"_s, 0, u""_s },
        { "zero servings", {}, u"0"_s, 0, u""_s },
        { "empty servings", {}, u""_s, 0, u""_s },
        { "saves with their number emphasised", rows(2, 0), u"1"_s, 37, u"2 ingredients  \u00B7  1 serving  \u00B7  *37* saves"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        CommunityRecipeFeedItem item;
        item.ingredients = c.ingredients;
        item.servings = c.servings;
        item.downloadCount = c.saves;
        EXPECT_EQ(joined(texts(item).meta), c.meta);
    }
}

TEST_F(FeedCardTest, NewThisWeekHoldsForSevenDaysToTheSecond)
{
    // The limit itself is included: an age of exactly 604'800 seconds is still new and one second
    // more is not. A creation time ahead of the clock counts as new too.
    const struct
    {
        const char *why;
        std::optional<QDateTime> createdAt;
        bool isNew;
    } cases[] = {
        { "exactly 7 days", now.addDays(-7), true },
        { "7 days and 1 second", now.addDays(-7).addSecs(-1), false },
        { "in the future", now.addDays(1), true },
        { "no time", std::nullopt, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        CommunityRecipeFeedItem item;
        item.createdAt = c.createdAt;
        EXPECT_EQ(texts(item).newThisWeek, c.isNew);
    }
}

TEST_F(FeedCardTest, OnlyACookbooksBylineNamesItsTitleAndOpensIt)
{
    CommunityRecipeFeedItem single;
    single.cookbook = { .id = u"p/1"_s, .title = u"Soup"_s, .publisherName = u"Ann"_s, .kind = u"recipe"_s };
    const FeedCardTexts recipe = texts(single);
    // The publication does have a title here, but for a single recipe the byline leaves it out and
    // keeps the author.
    EXPECT_EQ(recipe.bylineTitle, u""_s);
    EXPECT_EQ(recipe.bylineAuthor, u"by Ann"_s);
    EXPECT_FALSE(recipe.bylineOpens);

    // The copy changes just the kind and the title, so the different byline comes from those two.
    // The id, slash included, has to come through unchanged.
    CommunityRecipeFeedItem inBook = single;
    inBook.cookbook.kind = u"cookbook"_s;
    inBook.cookbook.title = u"Winter"_s;
    const FeedCardTexts book = texts(inBook);
    EXPECT_EQ(book.bylineTitle, u"Winter"_s);
    EXPECT_EQ(book.bylineAuthor, u"by Ann"_s);
    EXPECT_TRUE(book.bylineOpens);
    EXPECT_EQ(book.publicationId, u"p/1"_s);
}

TEST_F(FeedCardTest, TheTitleLosesItsQualifierToTheLineUnderIt)
{
    CommunityRecipeFeedItem item;
    item.title = u"Soup (for two)"_s;
    const FeedCardTexts card = texts(item);
    EXPECT_EQ(card.title, u"Soup"_s);
    EXPECT_TRUE(card.qualifier.has_value());
    // Text that looks like markup stays in the title character by character; nothing is stripped
    // or escaped at this step.
    item.title = u"<b>x</b><img src=x>"_s;
    EXPECT_EQ(texts(item).title, u"<b>x</b><img src=x>"_s);
}

TEST(CookbookCard, SavesOrTheFirstTagFollowTheRecipeCount)
{
    Catalogue catalogue { u"en"_s };
    // A card shows either the saves or a tag. The tag gets its place at 0 saves, and with 3 saves
    // it is dropped although the item has one.
    const struct
    {
        const char *why;
        int saves;
        std::optional<QString> tags;
        QString savesText;
        std::optional<QString> tag;
    } cases[] = {
        { "no saves, a first tag", 0, u" vegan, quick"_s, u""_s, u"vegan"_s },
        { "no saves, an empty first tag", 0, u",quick"_s, u""_s, std::nullopt },
        { "saves win over the tag", 3, u"vegan"_s, u"*3* saves"_s, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        CommunityListItem item;
        item.recipeCount = 5;
        item.downloadCount = c.saves;
        item.tags = c.tags;
        item.publisher.name = u"Ann"_s;
        const CookbookCardTexts card = cookbookCardTexts(catalogue.texts(), item);
        EXPECT_EQ(joined(card.recipes), u"5 recipes"_s);
        EXPECT_EQ(joined(card.saves), c.savesText);
        EXPECT_EQ(card.tag, c.tag);
        EXPECT_EQ(card.publisher, u"Ann"_s);
    }
    for (const std::optional<QString> &name : { std::optional<QString>(), std::optional<QString>(u""_s) }) {
        CommunityListItem item;
        item.publisher.name = name;
        EXPECT_EQ(cookbookCardTexts(catalogue.texts(), item).publisher, u"Anonymous Chef"_s);
    }
}

TEST(StarRating, EachStarIsFullHalfOrEmptyByTheRating)
{
    using enum StarFill;
    // A star is half filled from a remainder of 0.5, with no rounding before that: 3.5 gives a
    // half fourth star and 3.49 an empty one. Not-a-number and minus infinity still give a list of
    // five empty stars.
    const struct
    {
        double rating;
        QList<StarFill> stars;
    } cases[] = {
        { 3.5, { Full, Full, Full, Half, Empty } },
        { 3.49, { Full, Full, Full, Empty, Empty } },
        { 0, { Empty, Empty, Empty, Empty, Empty } },
        { 5, { Full, Full, Full, Full, Full } },
        { 0.5, { Half, Empty, Empty, Empty, Empty } },
        { std::nan(""), { Empty, Empty, Empty, Empty, Empty } },
        { -std::numeric_limits<double>::infinity(), { Empty, Empty, Empty, Empty, Empty } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(starFills(c.rating), c.stars);
    }
    EXPECT_EQ(ratingCountText(1), u"(1)"_s);
    // With no ratings the count is left out altogether and does not read "(0)".
    EXPECT_EQ(ratingCountText(0), u""_s);
}

TEST(CommunityImage, TheFallbackIconIsLargeWithoutAHeightOrFrom80)
{
    // No height at all is treated like a large one. The step lies at exactly 80, and 79.5 is not
    // rounded up to it.
    EXPECT_EQ(photoFallbackIconSize(std::nullopt), 40);
    EXPECT_EQ(photoFallbackIconSize(160), 40);
    EXPECT_EQ(photoFallbackIconSize(80), 40);
    EXPECT_EQ(photoFallbackIconSize(79.5), 24);
    EXPECT_EQ(photoFallbackIconSize(56), 24);
}

} // namespace
} // namespace bw::community
