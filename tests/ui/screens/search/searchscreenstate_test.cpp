/*
 * Checks how text from the route travels through the state: the field shows it at once, while the
 * shared query receives it only when the first frame is drawn.
 */
#include "app/ui/screens/search/searchscreenstate.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(SearchScreenState, AnEmptyRouteQueryIsLikeNone)
{
    // The state keeps writing to this object after construction, so it is declared first and
    // outlives the state.
    SearchQuery query;
    SearchScreenState withEmpty(query, QString());
    withEmpty.firstFrameDrawn();

    EXPECT_EQ(withEmpty.fieldText(), QString());
    EXPECT_EQ(query.text(), QString());
    EXPECT_TRUE(withEmpty.isReady());
}

TEST(SearchScreenState, TheRouteQueryIsPublishedOnlyAfterTheFirstFrame)
{
    SearchQuery query;
    SearchScreenState state(query, u"pasta"_s);
    QSignalSpy focus(&state, &SearchScreenState::focusRequested);

    EXPECT_EQ(state.fieldText(), u"pasta"_s);
    EXPECT_EQ(state.shownQuery(), u"pasta"_s);
    EXPECT_FALSE(state.isReady());
    EXPECT_TRUE(state.holdsResultsBack());
    EXPECT_EQ(query.text(), QString());

    state.firstFrameDrawn();

    EXPECT_EQ(query.text(), u"pasta"_s);
    EXPECT_TRUE(state.isReady());
    EXPECT_FALSE(state.holdsResultsBack());
    EXPECT_EQ(focus.size(), 1);

    // A second frame changes nothing; typing then searches.
    state.firstFrameDrawn();
    // Once ready, an edit reaches the query within the same call, with no further frame needed.
    state.setFieldText(u"pasta bake"_s);
    EXPECT_EQ(focus.size(), 1);
    EXPECT_EQ(query.text(), u"pasta bake"_s);
    EXPECT_EQ(state.shownQuery(), u"pasta bake"_s);
}

} // namespace
} // namespace bw
