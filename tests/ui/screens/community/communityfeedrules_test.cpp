/*
 * Runs the feed's decision functions against tables of inputs and expected results, then exercises
 * the two list models behind the feed. The functions get everything they decide on as arguments,
 * so a case is one plain call, with no screen or backend. The model tests start from replace(),
 * which sets a first page, and go on with append(), which returns how many rows it really added.
 * Signal spies are attached after that first replace(), so they count only what the step under
 * test tells the views.
 */
#include "app/ui/screens/community/communityfeedmodels.h"
#include "app/ui/screens/community/communityfeedrules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using communityfeed::SwipeChoice;

// Only one pairing is rewritten: "top_rated" for the recipe feed goes out as "popular". The
// cookbook feed gets "top_rated" unchanged, and the other keys listed pass through as they are,
// whichever mode they are paired with.
TEST(CommunityFeedRules, TopRatedAsksTheRecipeFeedForPopular)
{
    const struct
    {
        QString key;
        bool cookbooks;
        QString sent;
    } cases[] = {
        { u"top_rated"_s, false, u"popular"_s },
        { u"top_rated"_s, true, u"top_rated"_s },
        { u"recent"_s, false, u"recent"_s },
        { u"downloads"_s, true, u"downloads"_s },
        { u"popular"_s, false, u"popular"_s },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(communityfeed::sortSent(each.key, each.cookbooks), each.sent) << each.key.toStdString() << " " << each.cookbooks;
    }
}

TEST(CommunityFeedRules, OnlyAFastSwipeChoosesAMode)
{
    // The sign gives the direction and the size gives the speed, with 300 itself fast enough:
    // 300.0 chooses Recipes, -300.0 Cookbooks, while 299.9 chooses nothing. A NaN compares false
    // with any number, so it has to end up as None just as a missing velocity does.
    const struct
    {
        std::optional<double> velocity;
        SwipeChoice choice;
    } cases[] = {
        { 300.0, SwipeChoice::Recipes },
        { -300.0, SwipeChoice::Cookbooks },
        { 299.9, SwipeChoice::None },
        { -250.0, SwipeChoice::None },
        { std::nullopt, SwipeChoice::None },
        { std::numeric_limits<double>::quiet_NaN(), SwipeChoice::None },
        { 4000.0, SwipeChoice::Recipes },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(communityfeed::swipeChoice(each.velocity), each.choice) << each.velocity.value_or(-1);
    }
}

TEST(CommunityFeedRules, ThePublishButtonHidesGoingDownPastFiftyAndShowsGoingUp)
{
    // Direction is judged from the last offset to the new one. Going down hides the button once
    // the new offset is past 50, so 0 to 40 keeps it and 40 to 60 hides it. Going up shows it at
    // once, even at 59, which is still past 50. At widths of 600 and 700 the previous value comes
    // back unchanged in both directions.
    const struct
    {
        const char *why;
        bool shown;
        double last;
        double offset;
        double width;
        bool after;
    } cases[] = {
        { "down to 40 keeps it", true, 0, 40, 400, true },
        { "down from 40 to 60 hides it", true, 40, 60, 400, false },
        { "the first scroll back shows it", false, 60, 59, 400, true },
        { "further down stays hidden", false, 60, 80, 400, false },
        { "standing still changes nothing", false, 60, 60, 400, false },
        { "navigation-rail widths never hide it", true, 40, 60, 700, true },
        { "nor show it", false, 60, 10, 600, false },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(communityfeed::publishButtonShown(each.shown, each.last, each.offset, each.width), each.after) << each.why;
    }
}

TEST(CommunityFeedRules, PagingStartsTwoHundredPixelsBeforeTheEnd)
{
    // The scroll range ends at 1000 in each case, so paging begins at 1000 - 200 = 800, that
    // position included. The last three cases sit at the very end and still must not page: a
    // running load, a reached last page or a failed page each blocks it alone.
    const struct
    {
        const char *why;
        double position;
        bool loading;
        bool hasMore;
        bool failed;
        bool pages;
    } cases[] = {
        { "150 before the end", 850, false, true, false, true },
        { "exactly 200 before", 800, false, true, false, true },
        { "250 before the end", 750, false, true, false, false },
        { "while a page loads", 1000, true, true, false, false },
        { "after the last page", 1000, false, false, false, false },
        { "after a failed page", 1000, false, true, true, false },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(communityfeed::pagesAt(each.position, 1000, each.loading, each.hasMore, each.failed), each.pages) << each.why;
    }
}

TEST(CommunityFeedRules, ColumnsFollowTheWidth)
{
    // The breakpoints belong to the wider layout: 599 still has 2 columns and 600 has 3, 899 has 3
    // and 900 has 4. Beyond that the number stays at 4, even at 2400.
    const struct
    {
        double width;
        int columns;
    } cases[] = { { 320, 2 }, { 599, 2 }, { 600, 3 }, { 899, 3 }, { 900, 4 }, { 1200, 4 }, { 2400, 4 } };
    for (const auto &each : cases) {
        EXPECT_EQ(communityfeed::feedColumns(each.width), each.columns) << each.width;
    }
}

TEST(CommunityFeedRules, FiveTitleTapsWithinThreeSecondsOfTheFirstOpen)
{
    // tapTitle() keeps nothing between calls; it hands back the next series, and the caller has to
    // store it or the count stands still. Times are microseconds, so the first four taps come at
    // 1.0, 1.7, 2.4 and 3.1 s.
    communityfeed::TapSeries series;
    qint64 now = 1'000'000;
    for (int tap = 1; tap <= 4; ++tap) {
        const communityfeed::TapStep step = communityfeed::tapTitle(series, now);
        EXPECT_FALSE(step.opens) << tap;
        EXPECT_EQ(step.series.count, tap);
        series = step.series;
        now += 700'000;
    }
    // The fifth comes 2.8 s after the first: within the window, so it opens and resets.
    const communityfeed::TapStep fifth = communityfeed::tapTitle(series, now);
    EXPECT_TRUE(fifth.opens);
    EXPECT_EQ(fifth.series.count, 0);
    EXPECT_FALSE(fifth.series.firstMicros.has_value());

    // A tap more than 3 s after the first of its series starts a new one at 1; later taps do not move
    // the series' start.
    communityfeed::TapSeries late { 3, 1'000'000 };
    // Both sides of the window start from the same series of 3 taps. At 3,000,001 µs after its
    // first tap the count restarts at 1 with a new start time; at exactly 3,000,000 µs the tap
    // still belongs to it, making 4 with the old start.
    const communityfeed::TapStep restarted = communityfeed::tapTitle(late, 1'000'000 + 3'000'001);
    EXPECT_FALSE(restarted.opens);
    EXPECT_EQ(restarted.series.count, 1);
    EXPECT_EQ(restarted.series.firstMicros, 1'000'000 + 3'000'001);
    const communityfeed::TapStep atTheEdge = communityfeed::tapTitle(late, 1'000'000 + 3'000'000);
    EXPECT_EQ(atTheEdge.series.count, 4);
    EXPECT_EQ(atTheEdge.series.firstMicros, 1'000'000);
}

// Active and pending chips agree on built-in tags and differ only for others, where the pending
// one gets a hash. The "budget" case shows that a built-in label can't be made by capitalising the
// key.
TEST(CommunityFeedRules, ChipLabelsNameBuiltInTagsByEmojiAndOthersPlainOrByHash)
{
    EXPECT_EQ(communityfeed::activeChipLabel(u"vegan"_s), u"🌱 Vegan"_s);
    EXPECT_EQ(communityfeed::pendingChipLabel(u"vegan"_s), u"🌱 Vegan"_s);
    EXPECT_EQ(communityfeed::activeChipLabel(u"mytag"_s), u"mytag"_s);
    EXPECT_EQ(communityfeed::pendingChipLabel(u"mytag"_s), u"#mytag"_s);
    EXPECT_EQ(communityfeed::pendingChipLabel(u"budget"_s), u"💰 Budget Friendly"_s);
}

// Titles are equal unless given, so rows in these tests can only be told apart by their id. Pass
// std::nullopt for a recipe that has none.
community::CommunityRecipeFeedItem recipe(std::optional<QString> id, const QString &title = u"Soup"_s)
{
    community::CommunityRecipeFeedItem item;
    item.id = std::move(id);
    item.title = title;
    return item;
}

community::CommunityListItem publication(const QString &id, const QString &kind = u"cookbook"_s)
{
    community::CommunityListItem item;
    item.id = id;
    item.title = id;
    item.kind = kind;
    return item;
}

// The rows' ids in order, with "-" standing in for a recipe without one, so that a single
// comparison checks both content and order.
QStringList idsOf(const CommunityRecipeFeedModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.count(); ++row) {
        ids.append(model.at(row)->id.value_or(u"-"_s));
    }
    return ids;
}

TEST(CommunityFeedModels, AFurtherPageAddsOnlyNewRecipesInOneInsertion)
{
    CommunityRecipeFeedModel model;
    model.replace({ recipe(u"a"_s), recipe(u"b"_s) });
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // "b" is listed already, "c" comes twice within the page, a recipe without id always comes in.
    EXPECT_EQ(model.append({ recipe(u"b"_s), recipe(u"c"_s), recipe(std::nullopt), recipe(u"c"_s), recipe(std::nullopt) }), 3);
    EXPECT_EQ(idsOf(model), (QStringList { u"a"_s, u"b"_s, u"c"_s, u"-"_s, u"-"_s }));
    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row. Two rows were there, so
    // the three added ones are rows 2 to 4.
    EXPECT_EQ(inserted.first().at(1).toInt(), 2);
    EXPECT_EQ(inserted.first().at(2).toInt(), 4);

    // A page of nothing new tells the views nothing.
    EXPECT_EQ(model.append({ recipe(u"a"_s) }), 0);
    EXPECT_EQ(inserted.size(), 1);
}

TEST(CommunityFeedModels, AFirstPageReplacesTheRowsByKeySoStayingRecipesKeepTheirRows)
{
    CommunityRecipeFeedModel model;
    model.replace({ recipe(u"a"_s), recipe(u"b"_s), recipe(u"c"_s) });
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Going from a, b, c to b, c, d takes one removal, for "a", and no reset. A reset would make
    // the views throw away all their rows, including those of "b" and "c", which stay.
    model.replace({ recipe(u"b"_s), recipe(u"c"_s), recipe(u"d"_s) });
    EXPECT_EQ(idsOf(model), (QStringList { u"b"_s, u"c"_s, u"d"_s }));
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(removed.size(), 1);
    // The id set follows the replacement: "a" is new again, "b" is not.
    EXPECT_EQ(model.append({ recipe(u"a"_s), recipe(u"b"_s) }), 1);
}

TEST(CommunityFeedModels, SavedRecipesShowAsSavedOnTheirRows)
{
    CommunityRecipeFeedModel model;
    model.replace({ recipe(u"a"_s), recipe(std::nullopt) });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.markSaved(u"a"_s);
    EXPECT_TRUE(model.data(model.index(0), CommunityRecipeFeedModel::SavedRole).toBool());
    EXPECT_FALSE(model.data(model.index(1), CommunityRecipeFeedModel::SavedRole).toBool());
    EXPECT_EQ(changed.size(), 1);
    model.markSaved(u""_s);
    EXPECT_EQ(changed.size(), 1);
}

TEST(CommunityFeedModels, TheCookbookFeedNeverListsSingleRecipePublications)
{
    CommunityPublicationFeedModel model;
    model.replace({ publication(u"p1"_s), publication(u"s1"_s, u"recipe"_s) });
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.at(0)->id, u"p1"_s);
    // Neither entry comes in, each for its own reason: "s2" is a single recipe and "p1" is listed
    // already. The filter therefore has to work in append() as well as in replace().
    EXPECT_EQ(model.append({ publication(u"s2"_s, u"recipe"_s), publication(u"p1"_s) }), 0);
    // Kind is compared as written: "Recipe" is no single-recipe publication.
    EXPECT_EQ(model.append({ publication(u"p2"_s, u"Recipe"_s), publication(u"p3"_s) }), 2);
    EXPECT_EQ(model.count(), 3);
}

} // namespace
} // namespace bw
