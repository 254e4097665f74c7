/*
 * Drives the community screen's state and its filter sheet on a simulated device whose fake
 * backend logs the requests it gets. The tests act on the state, wait until it no longer loads,
 * and compare the logged targets with what the state then shows. Faults are queued per path with
 * failNext() and hit the next request there, so they must be set after the loads that should
 * succeed and before the one that should not. Debounce waits and tap times move only when a test
 * advances the device's timers or clock, while answers arrive through the real event loop and have
 * to be waited for. The last test lets three devices share one backend.
 */
#include "app/ui/screens/community/communityfiltersheetmodel.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::Fault;

// A feed screen's state on one device over the fake backend.
class CommunityFeedStateTest : public ::testing::Test
{
protected:
    // The state as a new screen makes it, loaded.
    std::unique_ptr<CommunityScreenState> open()
    {
        // setServices() starts the first load by itself, so anything that load should find, such
        // as seeded publications, a stored view mode or a signed-in account, has to be in place
        // before open() is called.
        auto state = std::make_unique<CommunityScreenState>();
        state->setServices(&device.screens);
        settle(*state);
        return state;
    }

    // Waits for success and failure alike, so the caller still has to check how the load ended. It
    // returns at once if nothing is loading, which is why it can also follow actions that are
    // expected to send no request.
    static void settle(const CommunityScreenState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 10000));
    }

    // Returns only the feed requests logged while act ran, by cutting off those counted before it.
    // An act that loads should settle inside the callback, so that its request is logged before
    // the list is read.
    QStringList targetsAfter(const std::function<void()> &act)
    {
        const qsizetype before = device.feedTargets().size();
        act();
        return device.feedTargets().mid(before);
    }

    // Call it before open(), which loads at once. The second argument makes every n-th publication
    // a single recipe; 0 leaves them all cookbooks.
    void seed(int publications, int singleEvery = 0)
    {
        device.backend.community().seedCatalogue({ .publications = publications, .singleRecipeEvery = singleEvery });
    }

    test::CommunityFeedDevice device;
};

TEST_F(CommunityFeedStateTest, OpensOnTheRecentFirstPageOfRecipes)
{
    seed(45);
    const auto state = open();
    // Comparing the whole list proves that opening sends exactly one request. Of the 45 seeded
    // publications' recipes a page holds 20, so more remain and the state has to say so.
    EXPECT_EQ(device.feedTargets(), QStringList { u"/v1/community/recipes?sort=recent&page=1&limit=20"_s });
    EXPECT_EQ(state->recipes()->count(), 20);
    EXPECT_TRUE(state->hasMore());
    EXPECT_EQ(state->content(), CommunityScreenState::Feed);
    EXPECT_EQ(state->footer(), CommunityScreenState::NoFooter);
}

TEST_F(CommunityFeedStateTest, TopRatedStaysChosenWhileTheRecipeFeedIsAskedForPopular)
{
    seed(5);
    const auto state = open();
    QStringList sent = targetsAfter([&] {
        // Only the request is translated to "popular"; sort() has to keep "top_rated", or the chip
        // would jump to another choice and the later change to cookbooks would ask for the wrong
        // order.
        state->chooseSort(u"top_rated"_s);
        settle(*state);
    });
    EXPECT_EQ(sent, QStringList { u"/v1/community/recipes?sort=popular&page=1&limit=20"_s });
    EXPECT_EQ(state->sort(), u"top_rated"_s);
    sent = targetsAfter([&] {
        state->chooseMode(true);
        settle(*state);
    });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(u"/v1/community?sort=top_rated&page=1"_s)) << sent.first().toStdString();
    EXPECT_EQ(state->sort(), u"top_rated"_s);
}

TEST_F(CommunityFeedStateTest, SortChipsAlwaysReloadWhileTheChosenSegmentAndSlowSwipesDoNothing)
{
    seed(5);
    const auto state = open();
    // The cases run in order on one state, and each starts where the one before left it: the swipe
    // to the left turns to cookbooks, so the unknown sort key after it still expects them. A fast
    // swipe towards the current mode reloads, unlike a tap on the chosen segment. A width of 899
    // still accepts swipes, 900 no longer does.
    const struct
    {
        const char *why;
        std::function<void()> act;
        int requests;
        bool cookbooks;
    } cases[] = {
        { "the chosen sort chip", [&] { state->chooseSort(u"recent"_s); }, 1, false },
        { "the chosen segment", [&] { state->chooseMode(false); }, 0, false },
        { "a fast swipe towards the current mode", [&] { state->swipeEnded(300.0, 400); }, 1, false },
        { "a slow swipe", [&] { state->swipeEnded(-250.0, 400); }, 0, false },
        { "no velocity", [&] { state->swipeEnded(QVariant(), 400); }, 0, false },
        { "a fast swipe on a wide window", [&] { state->swipeEnded(-900.0, 900); }, 0, false },
        { "a fast swipe to the left", [&] { state->swipeEnded(-301.0, 899); }, 1, true },
        { "an unknown sort key", [&] { state->chooseSort(u"newest"_s); }, 0, true },
    };
    for (const auto &each : cases) {
        const QStringList sent = targetsAfter([&] {
            each.act();
            settle(*state);
        });
        EXPECT_EQ(sent.size(), each.requests) << each.why;
        EXPECT_EQ(state->cookbooks(), each.cookbooks) << each.why;
    }
}

TEST_F(CommunityFeedStateTest, TheSearchIsAppliedOnSubmitAndClearedOnlyWhenOneIsApplied)
{
    seed(5);
    const auto state = open();
    // These cases build on each other, too: the last one reloads only because the one before it
    // applied "soup". Submitting always asks the backend, even for spaces, which leave no q in the
    // request. Typing by itself sends nothing and leaves the applied search alone.
    const struct
    {
        const char *why;
        std::function<void()> act;
        QStringList sent;
        QString applied;
    } cases[] = {
        { "spaces only", [&] { state->submitSearch(u"  "_s); }, { u"/v1/community/recipes?sort=recent&page=1&limit=20"_s }, u""_s },
        { "emptied with none applied", [&] { state->searchEdited(u""_s); }, {}, u""_s },
        { "typing alone", [&] { state->searchEdited(u"sou"_s); }, {}, u""_s },
        { "a trimmed text", [&] { state->submitSearch(u" soup "_s); }, { u"/v1/community/recipes?sort=recent&page=1&limit=20&q=soup"_s }, u"soup"_s },
        { "emptied while applied", [&] { state->searchEdited(u""_s); }, { u"/v1/community/recipes?sort=recent&page=1&limit=20"_s }, u""_s },
    };
    for (const auto &each : cases) {
        const QStringList sent = targetsAfter([&] {
            each.act();
            settle(*state);
        });
        EXPECT_EQ(sent, each.sent) << each.why;
        EXPECT_EQ(state->appliedSearch(), each.applied) << each.why;
    }
}

TEST_F(CommunityFeedStateTest, ScrollingNearTheEndLoadsTheNextPageOnce)
{
    seed(100);
    const auto state = open();
    // 850 of 1000 is 150 before the end and so within the 200 that start paging, giving page 2.
    // Below, 750 is 250 before the end and asks nothing, and the next 850 brings page 3. Three
    // pages of 20 make the 60 rows.
    state->scrolled(850, 1000, 400);
    settle(*state);
    ASSERT_EQ(state->page(), 2);
    const QStringList sent = targetsAfter([&] {
        state->scrolled(750, 1000, 400);
        settle(*state);
        state->scrolled(850, 1000, 400);
        settle(*state);
    });
    EXPECT_EQ(sent, QStringList { u"/v1/community/recipes?sort=recent&page=3&limit=20"_s });
    EXPECT_EQ(state->recipes()->count(), 60);
    EXPECT_TRUE(state->hasMore());
}

TEST_F(CommunityFeedStateTest, NothingPagesWhileAFirstPageLoads)
{
    seed(100);
    const auto state = open();
    const QStringList sent = targetsAfter([&] {
        // No settle() between these calls, so both attempts to page meet a first page still on its
        // way. Neither the scroll to the very end nor the direct loadMore() may add a request, or
        // a second page could be joined to a list about to be replaced.
        state->load();
        state->scrolled(1000, 1000, 400);
        state->loadMore();
        settle(*state);
    });
    EXPECT_EQ(sent, QStringList { u"/v1/community/recipes?sort=recent&page=1&limit=20"_s });
    EXPECT_EQ(state->page(), 1);
}

TEST_F(CommunityFeedStateTest, AFailedPageWaitsForRetryAndKeepsWhatIsListed)
{
    seed(100);
    const auto state = open();
    // Queued only now, as the load in open() would otherwise have used it up.
    device.backend.failNext(u"/v1/community/recipes", Fault::status(500));
    state->scrolled(900, 1000, 400);
    settle(*state);
    EXPECT_TRUE(state->loadMoreFailed());
    EXPECT_EQ(state->footer(), CommunityScreenState::FooterFailed);
    EXPECT_EQ(state->page(), 1);
    EXPECT_EQ(state->recipes()->count(), 20);
    // Even at the very end, scrolling doesn't repeat a failed page; otherwise each further scroll
    // event would send another request while the backend is failing. Only loadMore(), the retry,
    // gets past the failure.
    EXPECT_TRUE(targetsAfter([&] {
        state->scrolled(1000, 1000, 400);
        settle(*state);
    }).isEmpty());

    state->loadMore();
    // Checked before settle(), so the failed footer has to give way to the spinner as soon as the
    // retry starts, not when its answer comes. As page() stayed at 1, the retry asks for page 2
    // again and nothing is skipped.
    EXPECT_EQ(state->footer(), CommunityScreenState::FooterSpinner);
    settle(*state);
    EXPECT_EQ(state->page(), 2);
    EXPECT_EQ(state->recipes()->count(), 40);
    EXPECT_EQ(state->footer(), CommunityScreenState::NoFooter);
}

TEST_F(CommunityFeedStateTest, AFirstPageOvertakenByANewerLoadIsDropped)
{
    seed(30);
    const auto state = open();
    // The plain page waits until the searched one has been answered, and then answers 20 recipes.
    device.backend.failNext(u"/v1/community/recipes", Fault::reorder(5s));
    state->load();
    state->submitSearch(u"recipe 7-1"_s);
    // Read once both loads have been started, so the comparison below shows that neither the
    // accepted answer nor the late one changes it.
    const int generation = state->generation();
    // Three requests are expected: the one from open(), the plain reload and the search. Waiting
    // for loading() alone wouldn't show that all of them had reached the backend.
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.feedTargets().size() == 3 && !state->loading(); }, 10000));
    // Let the overtaken answer arrive, too.
    QTest::qWait(300);
    EXPECT_EQ(state->generation(), generation);
    // The search matches one recipe. Had the held plain answer been taken, there would be 20 rows
    // here under a search that doesn't fit them.
    ASSERT_EQ(state->recipes()->count(), 1);
    EXPECT_EQ(state->recipes()->at(0)->id, u"gen-r7-1"_s);
}

TEST_F(CommunityFeedStateTest, AFailedReloadClearsTheListAndShowsTheFailedView)
{
    seed(30);
    const auto state = open();
    device.backend.failNext(u"/v1/community/recipes", Fault::status(500));
    state->load();
    settle(*state);
    // A failed first page empties the list, whereas a failed further page keeps it. The fault
    // covers one request only, so the same load() succeeds right afterwards and leads back to the
    // feed.
    EXPECT_EQ(state->recipes()->count(), 0);
    EXPECT_TRUE(state->loadFailed());
    EXPECT_EQ(state->content(), CommunityScreenState::Failed);
    state->load();
    settle(*state);
    EXPECT_EQ(state->content(), CommunityScreenState::Feed);
}

TEST_F(CommunityFeedStateTest, AnAnswerWithAWrongKindAnywhereFailsAsAWhole)
{
    seed(30);
    const auto state = open();
    // Each body is well-formed JSON with one field of the wrong type or missing, so parsing
    // succeeds and reading the fields has to fail. The first has only its title wrong, yet the
    // whole answer counts as failed and no partial row is listed.
    const struct
    {
        const char *why;
        const char *body;
    } cases[] = {
        { "a title that is a number", R"({"recipes": [{"id": "a", "title": 7}], "page": 1, "total": 1, "totalPages": 1})" },
        { "a page that is text", R"({"recipes": [], "page": "1", "total": 0, "totalPages": 1})" },
        { "no list at all", R"({"page": 1, "total": 0, "totalPages": 1})" },
    };
    for (const auto &each : cases) {
        device.backend.failNext(u"/v1/community/recipes", Fault::answer(test::FakeBackend::jsonAnswer(Json::parse(each.body))));
        state->load();
        settle(*state);
        EXPECT_EQ(state->content(), CommunityScreenState::Failed) << each.why;
        EXPECT_EQ(state->recipes()->count(), 0) << each.why;
    }
    // A further page of the wrong kind keeps what is listed and offers its retry.
    state->load();
    settle(*state);
    // The reload just before has brought back 20 rows, since the failed cases left none. The body
    // that failed as a first page is now the answer to page 2 and may cost only the footer, not
    // the rows.
    device.backend.failNext(u"/v1/community/recipes", Fault::answer(test::FakeBackend::jsonAnswer(Json::parse(cases[0].body))));
    state->loadMore();
    settle(*state);
    EXPECT_EQ(state->footer(), CommunityScreenState::FooterFailed);
    EXPECT_EQ(state->recipes()->count(), 20);
}

TEST_F(CommunityFeedStateTest, ACookbookPageOfSingleRecipesAddsNothingButAdvances)
{
    // The first 20 are cookbooks, the next 20 single recipes.
    device.backend.community().seedCatalogue({ .publications = 20 });
    // Its own id prefix keeps the second batch apart from the first, and starting 30 days earlier
    // places it behind the first 20 in the recent order. Page 2 therefore holds nothing but single
    // recipes, which the cookbook list leaves out.
    device.backend.community().seedCatalogue(
        { .publications = 20, .singleRecipeEvery = 1, .idPrefix = u"single-"_s, .newest = device.backend.serverTime().addDays(-30) });
    const auto state = open();
    state->chooseMode(true);
    settle(*state);
    EXPECT_EQ(state->publications()->count(), 20);
    state->loadMore();
    settle(*state);
    EXPECT_EQ(state->publications()->count(), 20);
    // The page has to advance although no row was added, or loadMore() would ask for the same page
    // again. Likewise hasMore() is false because page 2 of 40 entries is the last, not because the
    // list stopped growing.
    EXPECT_EQ(state->page(), 2);
    EXPECT_FALSE(state->hasMore());
    EXPECT_EQ(state->footer(), CommunityScreenState::NoFooter);
}

TEST_F(CommunityFeedStateTest, TheEmptyViewFollowsTheModeAndTheSearch)
{
    const auto state = open();
    EXPECT_EQ(state->content(), CommunityScreenState::Empty);
    EXPECT_FALSE(state->hasMore());
    state->chooseMode(true);
    // Sent while the load for the new mode is still running; settle() then waits for the later
    // one, whose search matches nothing either, as no publications were seeded.
    state->submitSearch(u"x"_s);
    settle(*state);
    EXPECT_EQ(state->content(), CommunityScreenState::Empty);
    EXPECT_EQ(state->appliedSearch(), u"x"_s);
    state->clearSearch();
    EXPECT_EQ(state->appliedSearch(), u""_s);
    // The applied search was checked before any answer; this lets the reload that clearing started
    // finish before the state goes away.
    settle(*state);
}

TEST_F(CommunityFeedStateTest, TheViewModeIsStoredAndReadBack)
{
    // Only the exact text "list" gives the list view. Nothing stored, other capitalisation and
    // unreadable text all fall back to the grid.
    const struct
    {
        std::optional<QString> stored;
        bool list;
    } cases[] = { { std::nullopt, false }, { u"list"_s, true }, { u"Grid"_s, false }, { u"List"_s, false }, { u"{broken"_s, false } };
    for (const auto &each : cases) {
        if (each.stored) {
            device.preferences.setString(u"community_view_mode"_s, *each.stored);
        } else {
            // All cases share one device, so a value stored by an earlier case has to be removed
            // for the one that expects none.
            device.preferences.remove(u"community_view_mode"_s);
        }
        EXPECT_EQ(open()->listView(), each.list) << each.stored.value_or(u"(none)"_s).toStdString();
    }
    // The last case left unreadable text stored, so this state opens as a grid. The first toggle
    // therefore writes "list" and the second "grid", and neither asks for the feed again.
    const auto state = open();
    const QStringList sent = targetsAfter([&] { state->toggleViewMode(); });
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(device.preferences.string(u"community_view_mode"_s), u"list"_s);
    state->toggleViewMode();
    EXPECT_EQ(device.preferences.string(u"community_view_mode"_s), u"grid"_s);
}

TEST_F(CommunityFeedStateTest, FiveTapsOfAModeratorOpenModerationAndThePillShowsTheCount)
{
    device.signInAs(u"mod"_s, u"admin"_s);
    device.backend.admin().addPublication({ .title = u"Waiting"_s, .publisherId = u"ana"_s });
    const auto state = open();
    // The count comes from a request of its own that loading() doesn't cover, so settling in
    // open() isn't enough and it needs its own wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->pendingReviewCount() == 1; }, 10000));
    for (int tap = 1; tap <= 4; ++tap) {
        state->titleTapped();
        device.clock.advanceMillis(500);
    }
    EXPECT_TRUE(device.actions.calls.isEmpty());
    EXPECT_EQ(state->moderatorTaps(), 4);
    // Added before the fifth tap but not expected in the pill until moderationClosed() asks for
    // the count again; one further stats request then has to bring it from 1 to 2.
    device.backend.admin().addPublication({ .title = u"Also waiting"_s, .publisherId = u"ana"_s });
    // Four taps with 500 ms after each put this one 2 s after the first, inside the 3 s window. It
    // opens moderation once and sets the count back to 0.
    state->titleTapped();
    EXPECT_EQ(device.actions.calls, QStringList { u"moderation"_s });
    EXPECT_EQ(state->moderatorTaps(), 0);
    // The pill's count is asked again when the moderation page closes, after its decisions.
    const qsizetype statsAsked = device.backend.requestsTo(u"/v1/admin/stats").size();
    state->moderationClosed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->pendingReviewCount() == 2; }, 10000));
    EXPECT_EQ(device.backend.requestsTo(u"/v1/admin/stats").size(), statsAsked + 1);

    state->titleTapped();
    // One millisecond past the window, so the next tap starts a series of its own and the count is
    // 1, not 2.
    device.clock.advanceMillis(3001);
    state->titleTapped();
    EXPECT_EQ(state->moderatorTaps(), 1);
}

TEST_F(CommunityFeedStateTest, NoTapCountsAndNoStatsAreAskedForOtherAccounts)
{
    device.signInAs(u"bob"_s);
    const auto state = open();
    // Six taps are more than the five that would open moderation, so the result can't be due to
    // too few of them. Without the admin role not even the counter moves.
    for (int tap = 0; tap < 6; ++tap) {
        state->titleTapped();
    }
    EXPECT_EQ(state->moderatorTaps(), 0);
    EXPECT_TRUE(device.actions.calls.isEmpty());
    EXPECT_TRUE(device.backend.requestsTo(u"/v1/admin/stats").isEmpty());
}

TEST_F(CommunityFeedStateTest, MyPublicationsAndAPublicationReloadTheFeedOnReturn)
{
    seed(3);
    const auto state = open();
    state->openMyPublications();
    EXPECT_EQ(device.router.location(), u"/community/my-publications"_s);
    QStringList sent = targetsAfter([&] {
        device.router.pop();
        settle(*state);
    });
    EXPECT_EQ(sent.size(), 1);
    // The id goes into the path percent-encoded. Unencoded, its "/" would start another path
    // segment, "?" a query and "#" a fragment, and the route would point somewhere else.
    state->openPublication(u"a/b?c#d"_s);
    EXPECT_EQ(device.router.location(), u"/community/a%2Fb%3Fc%23d"_s);
}

// A way out whose screen this build lacks is left out, and calling it anyway opens nothing.
TEST_F(CommunityFeedStateTest, WaysOutToScreensNotBuiltAreLeftOut)
{
    seed(2, 2);
    // Accepts the community screen itself and everything outside it, but no page below it, which
    // is where publishing, own publications and creators are expected to lead.
    device.built = [](const QString &location) { return location == u"/community"_s || !location.startsWith(u"/community/"_s); };
    const auto state = open();
    EXPECT_FALSE(state->publishAvailable());
    EXPECT_FALSE(state->myPublicationsAvailable());
    EXPECT_FALSE(state->creatorsAvailable());
    const QString before = device.router.location();
    state->openPublish();
    state->openMyPublications();
    state->openCreator(u"ana"_s);
    EXPECT_TRUE(device.actions.calls.isEmpty());
    EXPECT_EQ(device.router.location(), before);

    // An empty function means that nothing is held back. A new state is opened so that it reads
    // the availability afresh.
    device.built = {};
    const auto built = open();
    EXPECT_TRUE(built->publishAvailable());
    EXPECT_TRUE(built->myPublicationsAvailable());
    EXPECT_TRUE(built->creatorsAvailable());
}

TEST_F(CommunityFeedStateTest, CardsReachTheirWaysOut)
{
    seed(2, 2);
    const auto state = open();
    ASSERT_EQ(state->recipes()->count(), 2);
    state->openRecipe(0);
    state->saveRecipe(1);
    // There are only rows 0 and 1, so row 7 must be ignored without an action. That leaves three
    // calls: opening, saving and publishing.
    state->openRecipe(7);
    state->openPublish();
    ASSERT_EQ(device.actions.calls.size(), 3);
    EXPECT_EQ(device.actions.calls.at(2), u"publish"_s);
    // The byline of a single-recipe publication's recipe opens nothing; a cookbook's opens it.
    const QString before = device.router.location();
    for (int row = 0; row < 2; ++row) {
        if (state->recipes()->at(row)->cookbook.isSingleRecipe()) {
            state->openRecipePublication(row);
            EXPECT_EQ(device.router.location(), before);
        }
    }
}

// The filter sheet over the same device.
class CommunityFilterSheetTest : public CommunityFeedStateTest
{
protected:
    // The sheet goes on using the state it is given, as apply() acts on it without an argument.
    // Declare the sheet after the state, so that it is destroyed first.
    std::unique_ptr<CommunityFilterSheetModel> openSheet(CommunityScreenState &state)
    {
        auto sheet = std::make_unique<CommunityFilterSheetModel>();
        sheet->setScreen(&state);
        return sheet;
    }

    // Moves the waits on and lets the answers come.
    void advance(std::chrono::milliseconds by, const std::function<bool()> &until = {})
    {
        // Advancing the timers only ends the debounce wait and sends the request. Its answer comes
        // through the event loop, which until has to wait for in real time.
        device.timers.advance(by);
        if (until) {
            EXPECT_TRUE(QTest::qWaitFor(until, 10000));
        }
    }

    // Counting asks the same path as the recipe feed, so the screen's own loads are in this list
    // as well. Note its size first and look only at what follows.
    QList<test::LoggedRequest> countRequests() const
    {
        return device.backend.requestsTo(u"/v1/community/recipes");
    }
};

TEST_F(CommunityFilterSheetTest, OpensWithTheSelectedFiltersPendingAndCountsOncePerBurst)
{
    seed(25);
    const auto state = open();
    state->applyFilters({ u"vegan"_s, u"mytag"_s }, false);
    state->submitSearch(u"soup"_s);
    settle(*state);
    const auto sheet = openSheet(*state);
    EXPECT_EQ(sheet->pendingTags(), (QStringList { u"vegan"_s, u"mytag"_s }));
    const QVariantList chips = sheet->pendingChips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.at(0).toMap().value(u"label"_s), u"🌱 Vegan"_s);
    EXPECT_EQ(chips.at(1).toMap().value(u"label"_s), u"#mytag"_s);
    EXPECT_EQ(sheet->applyLabel(), CommunityFilterSheetModel::ShowCount);
    EXPECT_TRUE(sheet->counting());

    const qsizetype before = countRequests().size();
    sheet->toggleTag(u"keto"_s);
    // Each edit starts the 300 ms wait anew. After this come 100 ms, more edits, 299 ms and one
    // last edit: 399 ms in all, yet no request. Only 300 quiet milliseconds after the last edit
    // send a single one.
    device.timers.advance(100ms);
    sheet->toggleTag(u"keto"_s);
    sheet->togglePhotosOnly();
    sheet->toggleTag(u"vegan"_s);
    device.timers.advance(299ms);
    sheet->toggleTag(u"mytag"_s);
    EXPECT_EQ(countRequests().size(), before);
    advance(300ms, [&] { return !sheet->counting(); });
    const QList<test::LoggedRequest> asked = countRequests().mid(before);
    ASSERT_EQ(asked.size(), 1);
    // The edits cancel out to photos only: "keto" went on and off again, and both tags the sheet
    // opened with were removed. The request carries no q either, although the screen has "soup"
    // applied.
    EXPECT_EQ(QString::fromUtf8(asked.first().target), u"/v1/community/recipes?sort=recent&page=1&limit=20&hasImages=1"_s);
    EXPECT_EQ(sheet->count(), 0);
    // A known count of 0 disables the button, unlike a count that failed, which leaves it enabled.
    EXPECT_EQ(sheet->applyLabel(), CommunityFilterSheetModel::NoMatches);
    EXPECT_FALSE(sheet->applyEnabled());
    // Nothing reached the screen.
    EXPECT_EQ(state->selectedTags(), (QStringList { u"vegan"_s, u"mytag"_s }));
}

TEST_F(CommunityFilterSheetTest, TheTagSearchWaitsForTheLastEditAndClearingAsksNothing)
{
    seed(4);
    const auto state = open();
    device.backend.failNext(u"/v1/community/tags/trending", Fault::answer(test::FakeBackend::jsonAnswer(Json { { "tags", Json::array() } })));
    const auto sheet = openSheet(*state);
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.backend.requestsTo(u"/v1/community/tags/trending").size() == 1; }, 10000));
    // The request being logged doesn't mean its answer has been handled, so the answer gets a
    // moment to arrive before the rows are read.
    QTest::qWait(50);
    // No trending tags: the built-in ones, in their order, without counts.
    QVariantList rows = sheet->rows();
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.first().toMap().value(u"tagName"_s), u"vegan"_s);
    EXPECT_EQ(rows.last().toMap().value(u"tagName"_s), u"drinks"_s);
    EXPECT_EQ(rows.first().toMap().value(u"useCount"_s), 0);
    EXPECT_EQ(
        QString::fromUtf8(device.backend.requestsTo(u"/v1/community/tags/trending").first().target), u"/v1/community/tags/trending?limit=12&context=recipes"_s);

    sheet->searchChanged(u"  veg"_s);
    device.timers.advance(200ms);
    sheet->searchChanged(u"  vegan "_s);
    EXPECT_TRUE(sheet->searching());
    // The second edit came 200 ms after the first and restarted the wait, so 349 ms later, 549 ms
    // after the first edit, nothing has been sent. One more millisecond completes the 350 and
    // sends the trimmed text.
    device.timers.advance(349ms);
    EXPECT_TRUE(device.backend.requestsTo(u"/v1/community/tags/search").isEmpty());
    advance(1ms, [&] { return !sheet->searching(); });
    const QList<test::LoggedRequest> searches = device.backend.requestsTo(u"/v1/community/tags/search");
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(QString::fromUtf8(searches.first().target), u"/v1/community/tags/search?q=vegan&limit=15"_s);
    EXPECT_EQ(sheet->searchText(), u"vegan"_s);
    // A search without hits shows no rows instead of falling back to the built-in tags; those
    // return once the search is cleared, and without another request.
    EXPECT_TRUE(sheet->rows().isEmpty());

    sheet->searchChanged(u""_s);
    device.timers.advance(1000ms);
    EXPECT_EQ(device.backend.requestsTo(u"/v1/community/tags/search").size(), 1);
    EXPECT_EQ(sheet->rows().size(), 20);
}

TEST_F(CommunityFilterSheetTest, AFailedCountIsUnknownAndStillApplies)
{
    seed(4);
    const auto state = open();
    // Opening the sheet starts the count, so the fault has to be queued between the feed's load
    // and the sheet, or it would hit the wrong request.
    device.backend.failNext(u"/v1/community/recipes", Fault::status(500));
    const auto sheet = openSheet(*state);
    advance(300ms, [&] { return !sheet->counting(); });
    EXPECT_TRUE(sheet->countUnknown());
    EXPECT_EQ(sheet->applyLabel(), CommunityFilterSheetModel::ShowResults);
    EXPECT_TRUE(sheet->applyEnabled());

    sheet->toggleTag(u"soups"_s);
    sheet->searchChanged(u"so"_s);
    // Clearing drops the pending tags but leaves the tag search as typed. The count that follows
    // has no filters and so finds all 4 seeded publications' recipes.
    sheet->clear();
    EXPECT_TRUE(sheet->pendingTags().isEmpty());
    EXPECT_EQ(sheet->searchText(), u"so"_s);
    advance(300ms, [&] { return !sheet->counting(); });
    EXPECT_EQ(sheet->count(), 4);
    EXPECT_EQ(sheet->applyLabel(), CommunityFilterSheetModel::ShowCount);

    sheet->toggleTag(u"soups"_s);
    const QStringList sent = targetsAfter([&] {
        // The tag search has waited 300 of its 350 ms by now and the count for "soups" has just
        // begun to wait. Applying has to end both, as advancing the timers by another second below
        // must not send the search.
        sheet->apply();
        settle(*state);
    });
    EXPECT_EQ(state->selectedTags(), QStringList { u"soups"_s });
    EXPECT_EQ(sent, QStringList { u"/v1/community/recipes?sort=recent&page=1&limit=20&tags=soups"_s });
    // The waits still running end without a request.
    device.timers.advance(1000ms);
    EXPECT_EQ(device.backend.requestsTo(u"/v1/community/tags/search").size(), 0);
}

TEST_F(CommunityFilterSheetTest, AFailedTagSearchFindsNothingAndAStaleOneIsDropped)
{
    seed(4, 0);
    const auto state = open();
    const auto sheet = openSheet(*state);
    device.backend.failNext(u"/v1/community/tags/search", Fault::status(500));
    sheet->searchChanged(u"so"_s);
    advance(350ms, [&] { return !sheet->searching(); });
    // A failed search looks like one without hits, and the text stays so that it can be edited
    // further.
    EXPECT_TRUE(sheet->rows().isEmpty());
    EXPECT_EQ(sheet->searchText(), u"so"_s);

    // The answer for "x" comes only after the one for "y" was asked and answered; it is dropped.
    device.backend.community().seedCatalogue({ .publications = 2, .idPrefix = u"t-"_s, .tags = { u"yams"_s } });
    device.backend.failNext(u"/v1/community/tags/search", Fault::reorder(5s));
    sheet->searchChanged(u"x"_s);
    device.timers.advance(350ms);
    sheet->searchChanged(u"yam"_s);
    // The three searches are the failed one, "x" and "yam". The real wait after this lets the held
    // answer for "x" come in, so the single row shows that it didn't replace the newer result.
    advance(350ms, [&] { return device.backend.requestsTo(u"/v1/community/tags/search").size() == 3 && !sheet->searching(); });
    QTest::qWait(200);
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_EQ(sheet->rows().first().toMap().value(u"tagName"_s), u"yams"_s);
}

TEST_F(CommunityFilterSheetTest, ApplyWithTheSameFiltersStillReloadsAndChipsRemoveOneByOne)
{
    seed(4);
    const auto state = open();
    state->applyFilters({ u"vegan"_s, u"mytag"_s }, true);
    settle(*state);
    const QVariantList chips = state->activeFilters();
    ASSERT_EQ(chips.size(), 3);
    // Photos come first, then the tags in the order chosen, and each chip counts as one filter: 1
    // + 2 = 3.
    EXPECT_EQ(chips.at(0).toMap().value(u"kind"_s), u"photos"_s);
    EXPECT_EQ(chips.at(1).toMap().value(u"label"_s), u"🌱 Vegan"_s);
    EXPECT_EQ(chips.at(2).toMap().value(u"label"_s), u"mytag"_s);
    EXPECT_EQ(state->activeFilterCount(), 3);

    const auto sheet = openSheet(*state);
    QStringList sent = targetsAfter([&] {
        sheet->apply();
        settle(*state);
    });
    // Applying unchanged filters still reloads. The two tags travel in one parameter, with the
    // comma between them encoded as %2C.
    EXPECT_EQ(sent, QStringList { u"/v1/community/recipes?sort=recent&page=1&limit=20&tags=vegan%2Cmytag&hasImages=1"_s });
    sent = targetsAfter([&] {
        state->removeTag(u"vegan"_s);
        settle(*state);
        state->removePhotosOnly();
        settle(*state);
    });
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(state->activeFilterCount(), 1);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Ana's device publishes, a moderator's device approves, and Ben's feed finds it.
TEST(CommunityFeedTwoDevices, AnApprovedPublicationReachesAnotherDevicesFeedsAndItsCreatorTheRail)
{
    // This device owns the backend the other two point to. It is declared first and so destroyed
    // last, which keeps the backend alive for as long as they use it.
    test::CommunityFeedDevice ana;
    test::CommunityFeedDevice moderator(&ana.backend);
    test::CommunityFeedDevice ben(&ana.backend);
    ana.signInAs(u"ana"_s);
    moderator.signInAs(u"mod"_s, u"admin"_s);
    ben.signInAs(u"ben"_s);

    CommunityScreenState benFeed;
    benFeed.setServices(&ben.screens);
    benFeed.chooseMode(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !benFeed.loading(); }, 10000));
    EXPECT_EQ(benFeed.publications()->count(), 0);

    const auto recipe = [](const QString &id, const QString &title) {
        return Json { { "title", jsonString(title) },
            { "ingredients", Json::array({ Json { { "name", "beans" } } }) },
            { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", "Simmer." } } }) },
            { "id", jsonString(id) } };
    };
    // waitFor() runs the event loop until the coroutine has finished, so the answer is complete
    // when the next line reads it. Two recipes go in, so that the search further down has one to
    // find and one to leave out.
    const community::PublishAnswer published = QCoro::waitFor(ana.community.publish(u"Slow food"_s,
        0,
        std::nullopt,
        u"cookbook"_s,
        u"key-1"_s,
        { recipe(u"a1"_s, u"Smoky black beans"_s), recipe(u"a2"_s, u"Green rice"_s) },
        std::nullopt,
        u"Ana's pots"_s,
        0));
    ASSERT_TRUE(published.success);
    // An assertion rather than an expectation, because the id is dereferenced below and the test
    // can't go on without it.
    ASSERT_TRUE(published.publicationId);
    // Waiting for review, it shows nowhere yet.
    benFeed.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !benFeed.loading(); }, 10000));
    EXPECT_EQ(benFeed.publications()->count(), 0);

    ASSERT_TRUE(QCoro::waitFor(moderator.admin.approvePublication(*published.publicationId)));
    // One pull-to-refresh.
    benFeed.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !benFeed.loading(); }, 10000));
    ASSERT_EQ(benFeed.publications()->count(), 1);
    EXPECT_EQ(benFeed.publications()->at(0)->title, u"Ana's pots"_s);

    benFeed.chooseMode(false);
    // Sent without waiting for the mode change to load; the search's answer is the one that
    // counts. "black beans" fits one of the two approved recipes, hence a single row.
    benFeed.submitSearch(u"black beans"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !benFeed.loading(); }, 10000));
    ASSERT_EQ(benFeed.recipes()->count(), 1);
    EXPECT_EQ(benFeed.recipes()->at(0)->title, u"Smoky black beans"_s);
    // Ties the recipe found in the other feed to the publication Ana sent, not merely to one with
    // the same title.
    EXPECT_EQ(benFeed.recipes()->at(0)->publicationId(), *published.publicationId);

    ASSERT_TRUE(QCoro::waitFor(ben.community.followCreator(u"ana"_s)));
    const QList<community::FollowedCreator> follows = QCoro::waitFor(ben.community.getMyFollows());
    ASSERT_EQ(follows.size(), 1);
    EXPECT_EQ(follows.first().id, u"ana"_s);
}

} // namespace
} // namespace bw
