/*
 * Checks how share grants become a list of people for each resource, and how SharedMembers reads
 * and keeps these lists for the account that is signed in. The rules are tested on hand-made
 * AllShares values. The fixture instead runs the real BackendFamilyService against a local TLS
 * server, with a counting service in between, so a test can tell reads asked, reads answered and
 * requests received apart. A read starts with watch(), and a change of the session has to be
 * followed by accountChanged() before the held members go.
 */
#include "app/services/family/sharedmembers.h"

#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::family {
namespace {

using test::LocalHttpServer;
using test::Response;

// The id and the permission are the same for all grants made here, so only the type, the resource
// and the people tell them apart.
FamilyShareInfo grant(QString type,
    QString resource,
    std::optional<QString> ownerName,
    std::optional<QString> ownerAvatar,
    std::optional<QString> otherName,
    std::optional<QString> otherAvatar)
{
    return { .id = u"g"_s,
        .resourceType = std::move(type),
        .resourceId = std::move(resource),
        .permission = u"full"_s,
        .ownerName = std::move(ownerName),
        .ownerAvatarUrl = std::move(ownerAvatar),
        .sharedWithName = std::move(otherName),
        .sharedWithAvatarUrl = std::move(otherAvatar) };
}

// Writes each member as name|picture with a dash for a missing part, so a missing picture (Me|-)
// and an empty one (Me|) would read differently.
QStringList namesOf(const QList<SharedMember> &members)
{
    QStringList names;
    for (const SharedMember &member : members) {
        names.append(member.name.value_or(u"-"_s) + u'|' + member.avatarUrl.value_or(u"-"_s));
    }
    return names;
}

// A person is known by name and picture together. Of the grants on list l1 the first gives Me and
// Ann, the second adds Bo, the third adds the Ann with a picture, and the received one adds its
// owner Zed; the repeated Me is dropped each time.
TEST(SharedMemberRules, PeopleOncePerResourceGrantedBeforeReceivedOwnerFirst)
{
    const std::optional<QString> none;
    AllShares shares;
    shares.granted = {
        grant(u"shopping_list"_s, u"l1"_s, u"Me"_s, none, u"Ann"_s, none),
        grant(u"shopping_list"_s, u"l1"_s, u"Me"_s, none, u"Bo"_s, none),
        // The same person with another picture counts again.
        grant(u"shopping_list"_s, u"l1"_s, u"Me"_s, none, u"Ann"_s, u"https://a.example/ann2.png"_s),
        // Neither name nor picture: nobody.
        grant(u"shopping_list"_s, u"l2"_s, u"Me"_s, none, none, u""_s),
        grant(u"cookbook"_s, u"l1"_s, u"Cook"_s, none, none, none),
    };
    shares.received = { grant(u"shopping_list"_s, u"l1"_s, u"Zed"_s, none, u"Me"_s, none) };

    const MembersByResource lists = membersOf(shares, shoppingListResource);
    EXPECT_EQ(namesOf(lists.value(u"l1"_s)), (QStringList { u"Me|-"_s, u"Ann|-"_s, u"Bo|-"_s, u"Ann|https://a.example/ann2.png"_s, u"Zed|-"_s }));
    // An empty picture address counts as none, so the nameless other side of this grant adds
    // nobody and only the owner is left.
    EXPECT_EQ(namesOf(lists.value(u"l2"_s)), (QStringList { u"Me|-"_s }));
    // The cookbook has the same id, l1, as the list, yet its people stay apart because the type is
    // matched first.
    EXPECT_EQ(namesOf(membersOf(shares, cookbookResource).value(u"l1"_s)), (QStringList { u"Cook|-"_s }));
}

// The last case lies outside the 16-bit range, so its first character takes two QChars; cutting
// after one would leave half a character. Names that are missing or blank after trimming give a
// question mark.
TEST(SharedMemberRules, TheInitialIsTheTrimmedNamesFirstCharacterUpperCased)
{
    const QList<std::pair<std::optional<QString>, QString>> cases {
        { u" émile "_s, u"É"_s },
        { u"bo"_s, u"B"_s },
        { u"   "_s, u"?"_s },
        { std::nullopt, u"?"_s },
        { u"𝒜lex"_s, u"𝒜"_s },
    };
    for (const auto &[name, initial] : cases) {
        EXPECT_EQ(SharedMember { .name = name }.initial(), initial) << name.value_or(u"(none)"_s).toStdString();
    }
}

// The backend's service, counting the reads of every share as they are asked and as they are answered,
// so a test knows at once whether a watch asked, and when an answer has been handed over.
class CountingFamilyService final : public FamilyService
{
public:
    // Keeps only a reference, so inner has to outlive this object.
    explicit CountingFamilyService(FamilyService &inner) : m_inner(inner)
    {
    }

    // A QCoro task starts running when it is called, so asked has already risen when the call
    // returns. answered rises once the inner read is done, and the awaiting caller then resumes
    // without a turn of the event loop in between; code that polls answered therefore finds the
    // answer already processed.
    QCoro::Task<AllShares> getAllShares() override
    {
        ++asked;
        QCoro::Task<AllShares> reading = m_inner.getAllShares();
        AllShares shares = co_await std::move(reading);
        ++answered;
        co_return shares;
    }

    // Hands the inner task straight through without counting; only getAllShares() keeps count.
    QCoro::Task<QList<FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) override
    {
        return m_inner.getSharesForResource(std::move(resourceType), std::move(resourceId));
    }

    QCoro::Task<bool> revokeShare(QString shareId) override
    {
        return m_inner.revokeShare(std::move(shareId));
    }

    QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(
        QString resourceType, QString resourceId, std::optional<Json> snapshot, std::chrono::milliseconds timeout) override
    {
        return m_inner.createShareLink(std::move(resourceType), std::move(resourceId), std::move(snapshot), timeout);
    }

    QCoro::Task<bool> updateSharePermission(QString shareId, QString permission) override
    {
        return m_inner.updateSharePermission(std::move(shareId), std::move(permission));
    }

    QCoro::Task<std::optional<ShareLinkInfo>> createCollabLink(
        QString resourceType, QString resourceId, QString permission, std::optional<Json> snapshot) override
    {
        return m_inner.createCollabLink(std::move(resourceType), std::move(resourceId), std::move(permission), std::move(snapshot));
    }

    QCoro::Task<JoinShareResult> joinShareLink(QString code) override
    {
        return m_inner.joinShareLink(std::move(code));
    }

    // Answers with an empty result and does not reach the inner service, as does
    // sharePhotoAddress() below.
    QCoro::Task<family::ShareRead> readShare(QString) override
    {
        co_return family::ShareRead {};
    }
    std::optional<QUrl> sharePhotoAddress(const QString &, const QString &) const override
    {
        return std::nullopt;
    }
    QCoro::Task<std::optional<int>> probeShareCode(QString code) override
    {
        return m_inner.probeShareCode(std::move(code));
    }

    QCoro::Task<std::optional<Json>> collabCookbookPush(QList<Json> recipes) override
    {
        return m_inner.collabCookbookPush(std::move(recipes));
    }

    QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime> since) override
    {
        return m_inner.getSharedContent(std::move(since));
    }

    QCoro::Task<bool> leaveSharedResource(QString cookbookId) override
    {
        return m_inner.leaveSharedResource(std::move(cookbookId));
    }

    int asked = 0;
    int answered = 0;

private:
    FamilyService &m_inner;
};

class SharedMembersTest : public ::testing::Test
{
protected:
    // The members are all built when this body runs. The account and the route are set here,
    // before a test can call watch(), and the request counter is connected before the first
    // request.
    SharedMembersTest()
    {
        signIn(u"tok-a"_s);
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this] { ++requests; });
        server.route("GET", u"/v1/family/shares", Response::json(sharedWithAnn));
    }

    // The user id stays the same and only the token differs. Since the key given to members joins
    // both, a new token is enough to count as another account.
    void signIn(const QString &token)
    {
        session.signIn(u"user"_s, token);
    }

    // Waits for the read that watch() started.
    void watchAndWait()
    {
        // The spy exists before watch(), so a signal sent early is not lost to it.
        QSignalSpy changed(&members, &SharedMembers::changed);
        const int before = requests;
        members.watch();
        // The request may already have been counted during watch(); the event loop is run only if
        // it has not.
        if (requests == before) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests > before; }, 5000));
        }
        // The request reaching the server does not mean that its answer has been read, hence the
        // second wait. Its result is not checked: without a further signal the helper goes on
        // after two seconds and the test's own expectations decide.
        changed.wait(2000);
    }

    // One grant on cookbook cb, which membersOf() turns into two people, Me and Ann, without
    // pictures.
    static constexpr QStringView sharedWithAnn = uR"({"granted": [{"id": "g1", "resourceType": "cookbook", "resourceId": "cb", "permission": "edit",
        "owner": {"name": "Me"}, "sharedWith": {"name": "Ann"}}], "received": []})";

    // From here down to members each object is built on earlier ones, so the order of declaration
    // has to stay.
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The server's address for "/" ends in a slash, and chopped(1) takes it off to leave the bare
    // base address.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    BackendFamilyService backendService { backend };
    CountingFamilyService service { backendService };
    // The function names the current account: user id and token on two lines, or an empty text
    // when signed out.
    SharedMembers members { service, [this] { return session.isSignedIn() ? session.userId() + u'\n' + session.token() : QString(); } };
    int requests = 0;
};

TEST_F(SharedMembersTest, ReadsOnceAndHoldsTheMembers)
{
    watchAndWait();
    EXPECT_EQ(namesOf(members.members(cookbookResource, u"cb"_s)), (QStringList { u"Me|-"_s, u"Ann|-"_s }));
    // The read starts within the watch itself, so a second watch that asked would show here at once.
    members.watch();
    EXPECT_EQ(service.asked, 1);
    EXPECT_EQ(requests, 1);
}

TEST_F(SharedMembersTest, SignedOutNothingIsReadAndTheMembersGo)
{
    watchAndWait();
    QSignalSpy changed(&members, &SharedMembers::changed);
    session.signOut();
    // Signing out of the session alone does not reach members; this call makes it compare the
    // account and drop what it holds.
    members.accountChanged();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(members.members(cookbookResource, u"cb"_s).isEmpty());
    // The read starts within the watch itself, so a second watch that asked would show here at once.
    members.watch();
    // Still the one read from before the sign-out: without an account, watch() asks nothing.
    EXPECT_EQ(service.asked, 1);
    EXPECT_EQ(requests, 1);
}

TEST_F(SharedMembersTest, AnotherAccountsSignInDropsThePreviousMembers)
{
    watchAndWait();
    // The new answer is in place before the second account reads, so Ann showing up afterwards
    // could only be a leftover.
    server.route("GET", u"/v1/family/shares", Response::json(uR"({"granted": [], "received": []})"));
    signIn(u"tok-b"_s);
    members.accountChanged();
    // The old members are gone at once, before the new account's read has begun.
    EXPECT_TRUE(members.members(cookbookResource, u"cb"_s).isEmpty());
    watchAndWait();
    EXPECT_EQ(requests, 2);
    // An empty answer counts as loaded, which sets it apart from the failed read in the next test.
    EXPECT_TRUE(members.isLoaded());
    EXPECT_TRUE(members.members(cookbookResource, u"cb"_s).isEmpty());
}

TEST_F(SharedMembersTest, AFailedReadIsNotKeptAndTheNextWatchAsksAgain)
{
    server.route("GET", u"/v1/family/shares", Response::json(u"{}", 500));
    members.watch();
    // Waits for the answered count, since that shows the failure has been handed over to members
    // and not just sent by the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.answered == 1; }, 5000));
    EXPECT_FALSE(members.isLoaded());

    server.route("GET", u"/v1/family/shares", Response::json(sharedWithAnn));
    watchAndWait();
    // The failed request and the repeated one: a failure does not use up the account's single
    // read.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(members.members(cookbookResource, u"cb"_s).size(), 2);
}

} // namespace
} // namespace bw::family
