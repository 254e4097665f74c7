/*
 * Checks how the rail of followed creators loads from a fake backend, signed out, with follows and
 * without. Signed out, load() ends within the call; signed in, the answer comes later and is
 * announced by creatorsChanged, so those tests wait for the signal before they look at the
 * creators. The backend's request log shows how often the follows were asked for.
 */
#include "app/ui/widgets/community/creatorcontrols.h"

#include "app/platform/clock.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/http/httpclient.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// The rail over the one fake backend, as Ben.
class CreatorControlsTest : public ::testing::Test
{
protected:
    void addAccount(const QString &id, const QString &name, std::optional<QString> avatar = std::nullopt)
    {
        backend.addAccount({ .id = id, .email = id + u"@example.org"_s, .name = name, .avatarUrl = std::move(avatar) });
    }

    void signInAsBen()
    {
        addAccount(u"ben"_s, u"Ben"_s);
        // The account is added first, and the session carries the same id and address that
        // addAccount() gave it.
        session.service().adoptSession({ .id = u"ben"_s, .email = u"ben@example.org"_s, .role = u"user"_s }, backend.issueToken(u"ben"_s));
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const test::LoggedRequest &request : backend.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    // The order matters: members are built from top to bottom and destroyed in reverse. The client
    // comes from the backend, the session needs the client, and the community service needs the
    // session, the preferences and the clock.
    FakeClock clock;
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
};

TEST_F(CreatorControlsTest, SignedOutTheRailIsEmptyAtOnceAndAsksNothing)
{
    CreatorsRailState rail;
    QSignalSpy changed(&rail, &CreatorsRailState::creatorsChanged);
    rail.load(session.service(), community);

    EXPECT_TRUE(rail.loaded());
    EXPECT_TRUE(rail.creators().isEmpty());
    // Counted without waiting, so the signal must have been sent from within load().
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(requestsTo(u"/v1/community/me/follows"_s), 0);
}

TEST_F(CreatorControlsTest, TheRailLoadsTheFollowedCreatorsOnce)
{
    signInAsBen();
    addAccount(u"ana"_s, u"Ana"_s, u"ana/face.jpg"_s);
    // An id with a slash and an empty name: such a creator must still be listed.
    addAccount(u"cy/1"_s, u""_s);
    backend.community().addFollow(u"ben"_s, u"ana"_s);
    backend.community().addFollow(u"ben"_s, u"cy/1"_s);

    CreatorsRailState rail;
    QSignalSpy changed(&rail, &CreatorsRailState::creatorsChanged);
    rail.load(session.service(), community);
    // load() has returned, but the answer is not there yet.
    EXPECT_FALSE(rail.loaded());
    ASSERT_TRUE(changed.wait(5000));
    // Loading again once the creators are there must send no second request; the count below stays
    // at 1.
    rail.load(session.service(), community);

    ASSERT_EQ(rail.creators().size(), 2);
    QStringList ids;
    for (const FollowedCreator &creator : rail.creators()) {
        ids.append(creator.id);
    }
    EXPECT_EQ(ids, (QStringList { u"ana"_s, u"cy/1"_s }));
    EXPECT_EQ(requestsTo(u"/v1/community/me/follows"_s), 1);
}

TEST_F(CreatorControlsTest, TheRailOfAnAccountFollowingNobodyIsEmpty)
{
    signInAsBen();
    CreatorsRailState rail;
    QSignalSpy changed(&rail, &CreatorsRailState::creatorsChanged);
    rail.load(session.service(), community);
    ASSERT_TRUE(changed.wait(5000));
    // An empty answer still counts as loaded, which tells a rail with nobody in it from one that
    // is waiting.
    EXPECT_TRUE(rail.loaded());
    EXPECT_TRUE(rail.creators().isEmpty());
}

} // namespace
} // namespace bw::community
