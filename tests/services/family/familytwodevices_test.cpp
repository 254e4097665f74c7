/*
 * Plays one long scenario in which two signed-in devices, a and b, and a few extra accounts talk
 * to the same FakeBackend. What one device changes reaches the other only when that one asks the
 * backend again, so the test reads on both sides after a change. The steps build on each other:
 * the invite code, the membership and the grants left by one block are the starting point of the
 * next, so a block cannot be moved or dropped alone. Calls run one at a time, since wait()
 * finishes each before the next starts.
 */
#include "app/services/family/familyservice.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/signindevice.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <list>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::family {
namespace {

using test::FakeBackend;
using test::SignInDevice;

// Runs the event loop until the task is done and returns its result. A task can only be moved,
// hence the std::move into waitFor().
template<typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// A device signed in through the browser sign-in, as the program signs in, with its family client.
struct FamilyDevice
{
    // The consent names the account to sign in as, so it has to be set before signInWithGoogle().
    // Both devices share the backend, and each sets its own consent right before its own sign-in.
    FamilyDevice(FakeBackend &backend, const QString &userId) : device(backend), service(device.service())
    {
        backend.setConsent({ .userId = userId });
        QCoro::waitFor(device.notifier().signInWithGoogle());
    }

    // Has to stay above service: members are built in the order of declaration, and service is
    // made from device.service().
    SignInDevice device;
    BackendFamilyService service;
};

// An account that only joins: a session adopted with a token the backend issued.
struct Joiner
{
    Joiner(FakeBackend &backend, const QString &userId) : client(backend.client()), session(*client, backend.baseUrl()), service(session.service())
    {
        backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
        session.signIn(userId, backend.issueToken(userId));
    }

    // The order of the three members matters: session is built from *client, and service from
    // session. Destruction runs the other way round, so neither loses what it was built on.
    std::unique_ptr<http::HttpClient> client;
    test::TestAuthService session;
    BackendFamilyService service;
};

// Lists the ids in the order the service gave, so comparing the result checks the order of the
// members too. No family gives an empty list.
QStringList memberIds(const std::optional<FamilyInfo> &family)
{
    QStringList ids;
    for (const FamilyMemberInfo &member : family ? family->members : QList<FamilyMemberInfo>()) {
        ids.append(member.userId);
    }
    return ids;
}

// Finds the first received grant of the type, or nullptr if there is none. The pointer leads into
// shares, so it holds only while that object lives unchanged.
const FamilyShareInfo *receivedOf(const AllShares &shares, QStringView type)
{
    for (const FamilyShareInfo &grant : shares.received) {
        if (grant.resourceType == type) {
            return &grant;
        }
    }
    return nullptr;
}

TEST(FamilyTwoDevicesTest, AnOwnerAndAMemberShareAFamilyAListAndACookbook)
{
    // Stands before everything else so that it also captures what the sign-ins log; the last line
    // of the test looks at the whole run.
    test::DiagnosticCapture log;
    FakeBackend backend;
    // The probe's client, without the session, as the program's root hands it over.
    const std::unique_ptr<http::HttpClient> anonymous = backend.client();
    backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
    // Bo gets no name on purpose: displayName() then falls back on the part of the address before
    // the @, bo.lee.
    backend.addAccount({ .id = u"bo"_s, .email = u"bo.lee@example.org"_s });
    FamilyDevice a(backend, u"ann"_s);
    FamilyDevice b(backend, u"bo"_s);
    ASSERT_TRUE(a.device.service().isSignedIn());
    ASSERT_TRUE(b.device.service().isSignedIn());

    // A makes the family; B opens its invite, sees whose it is, and joins.
    const CreateFamilyResult created = wait(a.service.createFamily(u"Smiths"_s));
    ASSERT_TRUE(created.success());
    // Kept for the whole scenario: it lets B in three times and the others once, and after the
    // renewal it serves as the outdated code.
    const QString code = created.family->inviteCode;
    EXPECT_TRUE(created.family->shareLink().endsWith(u"/family/join/"_s + code));
    const InvitePreviewResult preview = wait(b.service.previewFamilyInvite(code));
    ASSERT_TRUE(preview.preview);
    EXPECT_EQ(preview.preview->familyName, u"Smiths"_s);
    EXPECT_EQ(preview.preview->ownerName, u"Ann"_s);
    // Looking at an invite does not join: Ann is still the only member.
    EXPECT_EQ(preview.preview->memberCount, 1);
    ASSERT_TRUE(wait(b.service.joinFamily(code)).success);
    // B's join happened on the other device, so A has to read the family again to see it.
    const std::optional<FamilyInfo> seenByA = wait(a.service.getFamily());
    EXPECT_EQ(memberIds(seenByA), (QStringList { u"ann"_s, u"bo"_s }));
    ASSERT_TRUE(seenByA);
    EXPECT_EQ(seenByA->otherMembers(u"ann"_s).first().displayName(), u"bo.lee"_s);
    // B has not called getFamily() yet, so this family came into the cache through joinFamily()
    // itself.
    EXPECT_FALSE(b.service.cachedFamily().value()->isAdmin());

    // A removes B; B joins again and leaves.
    ASSERT_TRUE(wait(a.service.removeMember(u"bo"_s)));
    // The removal updates A's own cache without another read, while B learns of it below only by
    // asking.
    EXPECT_EQ(memberIds(a.service.cachedFamily().value()), QStringList { u"ann"_s });
    EXPECT_EQ(wait(b.service.getFamily()), std::nullopt);
    // Being removed neither bars B nor outdates the code.
    ASSERT_TRUE(wait(b.service.joinFamily(code)).success);
    ASSERT_TRUE(wait(b.service.leaveFamily()));
    EXPECT_EQ(b.service.cachedFamily().value(), std::nullopt);
    EXPECT_EQ(memberIds(wait(a.service.getFamily())), QStringList { u"ann"_s });

    // Five accounts fill the family; a sixth is refused as full.
    ASSERT_TRUE(wait(b.service.joinFamily(code)).success);
    // A std::list never moves its elements. A Joiner has to stay where it was built, because its
    // service was made from the session beside it.
    std::list<Joiner> joiners;
    for (const QString &id : { u"c1"_s, u"c2"_s, u"c3"_s }) {
        ASSERT_TRUE(wait(joiners.emplace_back(backend, id).service.joinFamily(code)).success);
    }
    // ann, bo, c1, c2 and c3 make five.
    EXPECT_EQ(wait(a.service.getFamily())->members.size(), 5);
    Joiner sixth(backend, u"c4"_s);
    const InvitePreviewResult fullPreview = wait(sixth.service.previewFamilyInvite(code));
    ASSERT_TRUE(fullPreview.preview);
    EXPECT_TRUE(fullPreview.preview->isFull);
    // The preview of a full family still succeeds and only flags it; the refusal comes with the
    // join.
    EXPECT_EQ(wait(sixth.service.joinFamily(code)).error->kind, InviteErrorKind::FamilyFull);

    // A new code: B's old one is not known any more.
    const std::optional<QString> renewed = wait(a.service.regenerateInviteCode());
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, code);
    EXPECT_EQ(wait(b.service.previewFamilyInvite(code)).error, InviteErrorKind::NotFound);
    // The family is still full, yet the answer changes from FamilyFull to NotFound: an unknown
    // code leads to no family whose size could matter.
    EXPECT_EQ(wait(sixth.service.joinFamily(code)).error->kind, InviteErrorKind::NotFound);

    // A shares a list and a cookbook live; B joins each link.
    const std::optional<ShareLinkInfo> listLink
        = wait(a.service.createCollabLink(u"shopping_list"_s, u"list_a1"_s, u"full"_s, Json { { "name", "Groceries" } }));
    // The list is shared as full and with a snapshot, the cookbook as edit and without one, so
    // mixed-up links would show in the checks of the joins.
    const std::optional<ShareLinkInfo> cookbookLink = wait(a.service.createCollabLink(u"cookbook"_s, u"cb_a1"_s, u"edit"_s, std::nullopt));
    ASSERT_TRUE(listLink);
    ASSERT_TRUE(cookbookLink);
    EXPECT_EQ(wait(b.service.probeShareCode(listLink->code)), std::nullopt) << "no probe attached";
    // From here on a probe answers with the HTTP status, 200 for a live code, instead of nullopt.
    // The client was declared before b, so it outlives the service it is handed to.
    b.service.attachProbe(*anonymous, backend.baseUrl());
    EXPECT_EQ(wait(b.service.probeShareCode(listLink->code)), 200);
    const JoinShareResult joinedList = wait(b.service.joinShareLink(listLink->code));
    const JoinShareResult joinedCookbook = wait(b.service.joinShareLink(cookbookLink->code));
    ASSERT_TRUE(joinedList.joined);
    ASSERT_TRUE(joinedCookbook.joined);
    EXPECT_EQ(joinedList.joined->resourceId, u"list_a1"_s);
    EXPECT_EQ(joinedList.joined->permission, u"full"_s);
    EXPECT_EQ(joinedCookbook.joined->resourceId, u"cb_a1"_s);
    EXPECT_EQ(joinedCookbook.joined->permission, u"edit"_s);

    // A sees B among the people with access, changes B's permission and revokes the list's grant.
    const QList<FamilyShareInfo> cookbookGrants = wait(a.service.getSharesForResource(u"cookbook"_s, u"cb_a1"_s));
    // Just one grant, B's: c1, c2 and c3 are in the same family but did not join the link.
    ASSERT_EQ(cookbookGrants.size(), 1);
    EXPECT_EQ(cookbookGrants.first().sharedWithEmail, u"bo.lee@example.org"_s);
    EXPECT_EQ(cookbookGrants.first().ownerName, u"Ann"_s);
    // The id of a grant comes from the owner's listing; B's join result is not needed for it.
    ASSERT_TRUE(wait(a.service.updateSharePermission(cookbookGrants.first().id, u"read"_s)));
    const QList<FamilyShareInfo> listGrants = wait(a.service.getSharesForResource(u"shopping_list"_s, u"list_a1"_s));
    ASSERT_EQ(listGrants.size(), 1);
    ASSERT_TRUE(wait(a.service.revokeShare(listGrants.first().id)));
    const AllShares seenByB = wait(b.service.getAllShares());
    ASSERT_FALSE(seenByB.failed);
    // The list's grant is gone altogether, while the cookbook's is still there with edit turned
    // into read.
    EXPECT_EQ(receivedOf(seenByB, shoppingListResource), nullptr);
    ASSERT_NE(receivedOf(seenByB, cookbookResource), nullptr);
    EXPECT_EQ(receivedOf(seenByB, cookbookResource)->permission, u"read"_s);

    // B leaves A's cookbook; A's listing of it is empty, and A's own grants are untouched.
    ASSERT_TRUE(wait(b.service.leaveSharedResource(u"cb_a1"_s)));
    // B leaves by the id of the resource, not of the grant, and the grant disappears on both
    // sides.
    EXPECT_TRUE(wait(a.service.getSharesForResource(u"cookbook"_s, u"cb_a1"_s)).isEmpty());
    EXPECT_TRUE(wait(b.service.getAllShares()).received.isEmpty());
    // The refusals for a full family and an unknown code are ordinary answers, so they must not
    // leave a Family line either. On a failure all captured lines are printed.
    EXPECT_TRUE(log.linesOf(u"Family").isEmpty()) << log.lines().join(u'\n').toStdString();
}

} // namespace
} // namespace bw::family
