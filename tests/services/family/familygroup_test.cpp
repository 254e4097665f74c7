#include "app/services/family/familyservice.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"

#include <QElapsedTimer>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::family {
namespace {

using test::FakeBackend;
using test::Fault;

// The time-out of the requests, short so that a backend that never answers ends the wait soon.
constexpr std::chrono::milliseconds shortLimit { 150 };

// A socket that never answers, and a server that did nothing (a stall would act first).
Fault silence()
{
    // The pending response is never completed, so the client's own time-out ends the request.
    // Leaving the backend untouched matters to the later steps of the tests: had the silent join
    // in the join test seated "cy", the family would hold three people before m1 to m3 join, and
    // the last of those would be refused.
    return Fault::answer(test::Response::pending(std::make_shared<test::PendingResponse>()));
}

// One account's family client against the fake backend, signed in with a token the backend knows.
struct Account
{
    // Several Account objects may stand for the same user: each brings its own client, session,
    // service and token, while the user's data stays in the one backend. The name is used only if
    // this call is the one that adds the user.
    Account(FakeBackend &backend, const QString &userId, std::optional<QString> name = std::nullopt)
        : client(backend.client()), session(*client, backend.baseUrl(), account::AuthService::Limits { .request = shortLimit }), service(session.service())
    {
        // The user may be there already, added by familyOfAnn() or by an earlier Account of the
        // same id; that entry is then kept as it is and the name given here is dropped.
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = std::move(name) });
        }
        session.signIn(userId, backend.issueToken(userId));
        // The probe is given its client, address and time limit here, apart from the session,
        // since it sends no credentials. A service without this call answers a probe with no value
        // and sends nothing, as the end of the probe test shows.
        service.attachProbe(*client, backend.baseUrl(), 150ms);
    }

    // The order of these three members is a rule: members are initialised as declared, the session
    // takes *client, and the service takes session.service(). Destruction runs the other way, so
    // the service goes before the session and the client it was built on.
    std::unique_ptr<http::HttpClient> client;
    test::TestAuthService session;
    BackendFamilyService service;
};

class FamilyGroupTest : public ::testing::Test
{
protected:
    // Turns a coroutine into a plain call: waitFor() runs an event loop until the task has
    // finished, which lets timers and network replies be handled meanwhile. The task is moved
    // because a QCoro task cannot be copied.
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    // The family of the owner "ann" with the members given, as the backend keeps it; its invite code.
    QString familyOfAnn(const QStringList &members = {})
    {
        // "ann" is not to be listed among the members: she is the owner and takes a seat herself,
        // so { "bo" } makes a family of two. The family is set up on the backend object and not
        // through a service, so a test that needs it in a client's cache must load it first.
        for (const QString &member : members) {
            if (!backend.account(member)) {
                backend.addAccount({ .id = member, .email = member + u"@example.org"_s });
            }
        }
        return backend.family().addFamily(u"ann"_s, u"Smiths"_s, members);
    }

    // Declaration order counts here too. The log stands first, so it is there before the backend
    // and the accounts and goes after them; the backend stands before the accounts because each of
    // them is built from it.
    test::DiagnosticCapture log;
    FakeBackend backend;
    Account ann { backend, u"ann"_s, u"Ann"_s };
    Account bo { backend, u"bo"_s };
};

TEST_F(FamilyGroupTest, SignedOutNothingIsSent)
{
    // How the refusal shows depends on the return type. Calls with an error in their result name
    // SignedOut, while those that give an optional or a bool answer nullopt or false, which a
    // caller cannot tell from other failures. The request log at the end is what proves that they
    // gave up before sending.
    ann.session.signOut();
    EXPECT_EQ(wait(ann.service.createFamily(u"Smiths"_s)).error, InviteError { .kind = InviteErrorKind::SignedOut });
    EXPECT_EQ(wait(ann.service.joinFamily(u"ab12cd34"_s)).error, InviteError { .kind = InviteErrorKind::SignedOut });
    EXPECT_EQ(wait(ann.service.previewFamilyInvite(u"ab12cd34"_s)).error, InviteErrorKind::SignedOut);
    EXPECT_EQ(wait(ann.service.joinShareLink(u"Abc123"_s)).error, InviteError { .kind = InviteErrorKind::SignedOut });
    EXPECT_EQ(wait(ann.service.getFamily()), std::nullopt);
    EXPECT_FALSE(wait(ann.service.updateName(u"x"_s)));
    EXPECT_FALSE(wait(ann.service.leaveFamily()));
    EXPECT_FALSE(wait(ann.service.deleteFamily()));
    EXPECT_FALSE(wait(ann.service.removeMember(u"bo"_s)));
    EXPECT_EQ(wait(ann.service.regenerateInviteCode()), std::nullopt);
    EXPECT_EQ(wait(ann.service.createCollabLink(u"cookbook"_s, u"cb1"_s, u"edit"_s, std::nullopt)), std::nullopt);
    EXPECT_FALSE(wait(ann.service.updateSharePermission(u"g1"_s, u"read"_s)));
    // The log covers the whole test, the fixture's set-up included, so this also holds signing in
    // and out through the test session to sending nothing to the backend.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(FamilyGroupTest, ACreatedFamilyIsCachedAndASecondIsRefused)
{
    int changes = 0;
    // Counts the signals of the cache, not the loads. The count goes from 0 to 1 when the family
    // is created and stays at 1 when getFamily() brings an equal one, so a listener is not woken
    // by a reload without news.
    QObject::connect(&ann.service.cachedFamily(), &CachedFamily::changed, [&changes] { ++changes; });

    const CreateFamilyResult created = wait(ann.service.createFamily(u"Smiths"_s));
    ASSERT_TRUE(created.success());
    EXPECT_EQ(created.family->name, u"Smiths"_s);
    EXPECT_EQ(created.family->ownerId, u"ann"_s);
    EXPECT_TRUE(created.family->isOwner());
    EXPECT_EQ(created.family->maxMembers, 5);
    ASSERT_EQ(created.family->members.size(), 1);
    EXPECT_EQ(created.family->members.first().displayName(), u"Ann"_s);
    EXPECT_EQ(ann.service.cachedFamily().value(), created.family);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/family").last().json, Json::parse(R"({"name": "Smiths"})"));

    // The same family loaded again is no change.
    EXPECT_EQ(wait(ann.service.getFamily()), created.family);
    EXPECT_EQ(changes, 1);

    // This refusal is the backend's own, no fault being armed. It must leave the first family in
    // the cache, unlike a failed load, which empties it.
    const CreateFamilyResult again = wait(ann.service.createFamily(u"Joneses"_s));
    EXPECT_FALSE(again.success());
    EXPECT_EQ(again.error, (InviteError { .kind = InviteErrorKind::AlreadyInFamily, .message = u"You are already in a family"_s }));
    EXPECT_EQ(ann.service.cachedFamily().value(), created.family);
}

TEST_F(FamilyGroupTest, ARefusedOrFailedCreationSaysWhy)
{
    struct Case
    {
        const char *name;
        Fault fault;
        InviteError error;
    };
    // The rows fix how an answer becomes an error. A code in the body outranks the status: 500
    // with "already_in_family" gives AlreadyInFamily, not Other. The server's text is passed on
    // where there is one, and an HTML page leaves the message unset. A 201 whose body holds no
    // usable family counts as Network, the same as no answer, because the caller has nothing to
    // show for it.
    const QList<Case> cases {
        { "the session refused",
            Fault::status(401, R"({"error": "Unauthorized"})"),
            { .kind = InviteErrorKind::SessionExpired, .message = u"Unauthorized"_s } },
        { "a code that contradicts the status",
            Fault::status(500, R"({"error": "x", "code": "already_in_family"})"),
            { .kind = InviteErrorKind::AlreadyInFamily, .message = u"x"_s } },
        { "forbidden", Fault::status(403, R"({"error": "Family is full"})"), { .kind = InviteErrorKind::Other, .message = u"Family is full"_s } },
        { "an HTML page", Fault::nonJson(500), { .kind = InviteErrorKind::Other } },
        { "created, but no family in the answer", Fault::status(201, R"({"family": null})"), { .kind = InviteErrorKind::Network } },
        { "created, but an HTML page", Fault::nonJson(201), { .kind = InviteErrorKind::Network } },
        { "a dropped connection", Fault::dropConnection(), { .kind = InviteErrorKind::Network } },
        { "no answer in time", silence(), { .kind = InviteErrorKind::Network } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        // Armed for two requests, so that a request sent a second time would meet the same fault
        // and not a working backend, which would create the family and spoil the row.
        // clearFaults() drops whichever one was not used.
        backend.failNext("POST", u"/v1/family", c.fault, 2);
        const CreateFamilyResult result = wait(ann.service.createFamily(u"Smiths"_s));
        EXPECT_FALSE(result.success());
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(ann.service.cachedFamily().value(), std::nullopt);
    }
    // Creating writes no line, whatever went wrong.
    EXPECT_TRUE(log.linesOf(u"Family").isEmpty());

    // Once the session is good again, the family is made.
    backend.clearFaults();
    // Armed once only, so the next request gets through. The second call must succeed, which shows
    // two things: a 401 does not make the service treat the account as signed out, and none of the
    // rows above left a family behind, since a second one would be refused.
    backend.failNext("POST", u"/v1/family", Fault::status(401, R"({"error": "Unauthorized"})"));
    EXPECT_EQ(wait(ann.service.createFamily(u"Smiths"_s)).error->kind, InviteErrorKind::SessionExpired);
    EXPECT_TRUE(wait(ann.service.createFamily(u"Smiths"_s)).success());
}

TEST_F(FamilyGroupTest, JoiningSendsTheTrimmedCodeAndReloadsTheFamily)
{
    const QString code = familyOfAnn();
    // The code comes with blanks and a line break around it, as pasted text may. The logged body
    // must hold the bare code, or the backend would be asked for a code it never issued.
    const JoinFamilyResult joined = wait(bo.service.joinFamily(u" "_s + code + u" \n"_s));
    ASSERT_TRUE(joined.success);
    EXPECT_EQ(joined.familyName, u"Smiths"_s);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/family/join").last().json, (Json { { "inviteCode", jsonString(code) } }));
    // The test never calls getFamily() for "bo", so the cached family can only come from the load
    // that joining does itself. Its two members are "ann" and "bo", so it was read after the join
    // took effect.
    ASSERT_TRUE(bo.service.cachedFamily().value());
    EXPECT_EQ(bo.service.cachedFamily().value()->name, u"Smiths"_s);
    EXPECT_EQ(bo.service.cachedFamily().value()->myRole, u"member"_s);
    EXPECT_EQ(bo.service.cachedFamily().value()->members.size(), 2);

    // A code in capitals is the same code to the backend.
    Account cy { backend, u"cy"_s };
    EXPECT_TRUE(wait(cy.service.joinFamily(code.toUpper())).success);
}

TEST_F(FamilyGroupTest, AJoinRefusedSaysWhy)
{
    const QString code = familyOfAnn({ u"bo"_s });
    Account cy { backend, u"cy"_s };
    // Rows where no answer arrives pass 2 for times, so that a repeated request would fail as
    // well; rows that get an answer make do with one.
    const auto join = [this](Fault fault, int times = 1) { backend.failNext("POST", u"/v1/family/join", fault, times); };
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        Account *who;
        QString code;
        InviteError error;
    };
    // A 409 without a code is told apart by its text: "This family is FULL" contains "full" in any
    // case and gives FamilyFull, while "Conflict" does not and falls back to AlreadyInFamily. A
    // 404 gives NotFound even when its body is an HTML page, only without a message. A 200 that
    // cannot be read is Network, not a success.
    const QList<Case> cases {
        { "an unknown code", [] {}, &cy, u"00000000"_s, { .kind = InviteErrorKind::NotFound, .message = u"This invite code is not valid"_s } },
        { "already in this family", [] {}, &bo, code, { .kind = InviteErrorKind::AlreadyInFamily, .message = u"You are already in a family"_s } },
        { "a 409 naming full without a code",
            [&] { join(Fault::status(409, R"({"error": "This family is FULL"})")); },
            &cy,
            code,
            { .kind = InviteErrorKind::FamilyFull, .message = u"This family is FULL"_s } },
        { "a 409 without full",
            [&] { join(Fault::status(409, R"({"error": "Conflict"})")); },
            &cy,
            code,
            { .kind = InviteErrorKind::AlreadyInFamily, .message = u"Conflict"_s } },
        { "a 404 with an HTML page", [&] { join(Fault::nonJson(404)); }, &cy, code, { .kind = InviteErrorKind::NotFound } },
        { "a server error", [&] { join(Fault::status(500, R"({"error": "boom"})")); }, &cy, code, { .kind = InviteErrorKind::Other, .message = u"boom"_s } },
        { "joined, but an HTML page", [&] { join(Fault::nonJson(200)); }, &cy, code, { .kind = InviteErrorKind::Network } },
        { "a dropped connection", [&] { join(Fault::dropConnection(), 2); }, &cy, code, { .kind = InviteErrorKind::Network } },
        { "no answer in time", [&] { join(silence(), 2); }, &cy, code, { .kind = InviteErrorKind::Network } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before arrange(), which arms the fault of this row; the other way round
        // the row would run against the unhindered backend.
        backend.clearFaults();
        c.arrange();
        const JoinFamilyResult result = wait(c.who->service.joinFamily(c.code));
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_TRUE(log.linesOf(u"Family").isEmpty());

    // The fifth seat taken, the next one is refused as full with the backend's own code and text.
    backend.clearFaults();
    // With "ann" and "bo" seated, these three bring the family to 5, its maximum, so "cy" asks for
    // a sixth seat. The sum works only if no row above let "cy" in. Each Account lives for one
    // pass, but the seat stays taken on the backend.
    for (const QString &member : { u"m1"_s, u"m2"_s, u"m3"_s }) {
        Account joining { backend, member };
        ASSERT_TRUE(wait(joining.service.joinFamily(code)).success);
    }
    EXPECT_EQ(backend.family().familyOf(u"ann"_s)->members.size(), 5);
    EXPECT_EQ(wait(cy.service.joinFamily(code)).error, (InviteError { .kind = InviteErrorKind::FamilyFull, .message = u"Family is full"_s }));
    EXPECT_EQ(cy.service.cachedFamily().value(), std::nullopt);
}

TEST_F(FamilyGroupTest, AFailedLoadForgetsTheCachedFamily)
{
    familyOfAnn({ u"bo"_s });
    struct Case
    {
        const char *name;
        Fault fault;
        bool logged;
    };
    // The last column splits the failures in two. An answer that never came or could not be read
    // writes one line; a plain answer from the backend, be it no family, 401 or 500, writes none.
    // Parsing is strict: a missing ownerId or a maxMembers of "5" as text makes the whole family
    // unreadable, with no default put in its place. A stall will do here, as a load changes
    // nothing on the backend.
    const QList<Case> cases {
        { "no answer in time", Fault::stall(), true },
        { "a dropped connection", Fault::dropConnection(), true },
        { "an HTML page", Fault::nonJson(200), true },
        { "a family without its owner", Fault::status(200, R"({"family": {"id": "f", "name": "Smiths", "inviteCode": "ab12cd34"}})"), true },
        { "seats as text", Fault::status(200, R"({"family": {"id": "f", "name": "S", "ownerId": "ann", "inviteCode": "c", "maxMembers": "5"}})"), true },
        { "no family", Fault::status(200, R"({"family": null})"), false },
        { "the session refused", Fault::status(401), false },
        { "a server error", Fault::status(500), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        log.clear();
        // The cache is filled again in every pass. The row before has just emptied it, and without
        // this load the check for an empty cache would pass whatever the service did.
        ASSERT_TRUE(wait(bo.service.getFamily()));
        ASSERT_TRUE(bo.service.cachedFamily().value());
        backend.failNext("GET", u"/v1/family", c.fault, 2);
        EXPECT_EQ(wait(bo.service.getFamily()), std::nullopt);
        EXPECT_EQ(bo.service.cachedFamily().value(), std::nullopt);
        EXPECT_EQ(log.linesOf(u"Family").size(), c.logged ? 1 : 0) << log.lines().join(u'\n').toStdString();
        if (c.logged) {
            EXPECT_TRUE(log.linesOf(u"Family").first().startsWith(u"[Family] getFamily: "_s));
        }
    }
}

TEST_F(FamilyGroupTest, TheOwnersChangesReloadTheFamily)
{
    familyOfAnn({ u"bo"_s });
    ASSERT_TRUE(wait(ann.service.getFamily()));

    // None of the changes below is followed by a getFamily() of "ann", so each check of her cache
    // tests the reload, or for the deletion the clearing, that the service does on its own.
    EXPECT_TRUE(wait(ann.service.updateName(u"The Smiths"_s)));
    EXPECT_EQ(backend.requestsTo("PATCH", u"/v1/family").last().json, Json::parse(R"({"name": "The Smiths"})"));
    EXPECT_EQ(ann.service.cachedFamily().value()->name, u"The Smiths"_s);

    const QString before = ann.service.cachedFamily().value()->inviteCode;
    const std::optional<QString> code = wait(ann.service.regenerateInviteCode());
    ASSERT_TRUE(code);
    EXPECT_NE(*code, before);
    EXPECT_EQ(code->size(), 8);
    EXPECT_EQ(ann.service.cachedFamily().value()->inviteCode, *code);

    EXPECT_TRUE(wait(ann.service.removeMember(u"bo"_s)));
    EXPECT_EQ(ann.service.cachedFamily().value()->members.size(), 1);
    // Nothing tells the removed member's client; "bo" learns of it from his own next load, which
    // finds no family.
    EXPECT_EQ(wait(bo.service.getFamily()), std::nullopt);

    EXPECT_TRUE(wait(ann.service.deleteFamily()));
    EXPECT_EQ(ann.service.cachedFamily().value(), std::nullopt);
    EXPECT_EQ(backend.family().familyOf(u"ann"_s), std::nullopt);
}

TEST_F(FamilyGroupTest, AChangeThatFailsKeepsTheCachedFamilyAndLogsOnlyWhereItShould)
{
    familyOfAnn({ u"bo"_s });
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        // Brings the four calls to one signature so that one loop can run them all; true means the
        // change was made.
        std::function<QCoro::Task<bool>(BackendFamilyService &)> change;
        // The start of the line expected when no answer arrives; empty means that the call fails
        // without writing anything, which holds for every row but "remove".
        QString lineOnDrop;
    };
    const QList<Case> cases {
        { "rename", "PATCH", u"/v1/family"_s, [](BackendFamilyService &s) { return s.updateName(u"X"_s); }, QString() },
        { "delete", "DELETE", u"/v1/family"_s, [](BackendFamilyService &s) { return s.deleteFamily(); }, QString() },
        { "remove", "DELETE", u"/v1/family/members/bo"_s, [](BackendFamilyService &s) { return s.removeMember(u"bo"_s); }, u"[Family] remove: "_s },
        { "regenerate",
            "POST",
            u"/v1/family/regenerate-code"_s,
            [](BackendFamilyService &s) -> QCoro::Task<bool> {
                // Turns the optional code into the bool the table wants, which takes a coroutine
                // of its own. The lambda must stay without captures: a running coroutine does not
                // keep its closure alive. The service it refers to is the fixture's, which
                // outlives the wait.
                QCoro::Task<std::optional<QString>> regenerating = s.regenerateInviteCode();
                co_return (co_await std::move(regenerating)).has_value();
            },
            QString() },
    };
    for (const Case &c : cases) {
        // Four changes times four faults make 16 passes. The flag at the end marks the two faults
        // that give no answer; only together with a lineOnDrop does it lead to a log line, so
        // "remove" logs nothing on a 403 and one line on a dropped connection.
        for (const auto &[faultName, fault, dropped] : { std::tuple { "403", Fault::status(403, R"({"error": "No"})"), false },
                 std::tuple { "500", Fault::status(500), false },
                 std::tuple { "dropped", Fault::dropConnection(), true },
                 std::tuple { "never answered", silence(), true } }) {
            SCOPED_TRACE(std::string(c.name) + " " + faultName);
            backend.clearFaults();
            log.clear();
            // Besides filling the cache, this load proves that the pass before changed nothing:
            // after a failed deletion the family must still be there to be loaded.
            ASSERT_TRUE(wait(ann.service.getFamily()));
            // Taken before the change and compared whole afterwards. A failed change says nothing
            // about the family itself, so what was known stays, whereas a failed load forgets it.
            const std::optional<FamilyInfo> held = ann.service.cachedFamily().value();
            backend.failNext(c.method, c.path, fault, 2);
            EXPECT_FALSE(wait(c.change(ann.service)));
            EXPECT_EQ(ann.service.cachedFamily().value(), held);
            const bool logged = dropped && !c.lineOnDrop.isEmpty();
            EXPECT_EQ(log.linesOf(u"Family").size(), logged ? 1 : 0) << log.lines().join(u'\n').toStdString();
            if (logged) {
                EXPECT_TRUE(log.linesOf(u"Family").first().startsWith(c.lineOnDrop));
            }
        }
    }
    // Nothing changed on the backend.
    EXPECT_EQ(backend.family().familyOf(u"ann"_s)->members.size(), 2);
}

TEST_F(FamilyGroupTest, RolesDecideWhoMayChangeWhat)
{
    familyOfAnn({ u"bo"_s, u"cy"_s, u"di"_s });
    backend.family().setRole(u"bo"_s, u"admin"_s);
    Account cy { backend, u"cy"_s };

    // A member may neither rename, regenerate, delete nor remove; the owner cannot leave.
    EXPECT_FALSE(wait(cy.service.updateName(u"Mine"_s)));
    EXPECT_EQ(wait(cy.service.regenerateInviteCode()), std::nullopt);
    EXPECT_FALSE(wait(cy.service.deleteFamily()));
    EXPECT_FALSE(wait(cy.service.removeMember(u"di"_s)));
    EXPECT_FALSE(wait(ann.service.leaveFamily()));
    // An admin removes a plain member, never the owner.
    const std::optional<FamilyInfo> seenByAdmin = wait(bo.service.getFamily());
    ASSERT_TRUE(seenByAdmin);
    EXPECT_TRUE(seenByAdmin->isAdmin());
    EXPECT_FALSE(wait(bo.service.removeMember(u"ann"_s)));
    // The family began with four people: "ann", "bo", "cy" and "di". Without "di" three are left,
    // and the admin's cache shows it at once, so the reload after a change is not kept for the
    // owner.
    EXPECT_TRUE(wait(bo.service.removeMember(u"di"_s)));
    EXPECT_EQ(bo.service.cachedFamily().value()->members.size(), 3);

    // Leaving clears the cached family; a failed leave keeps it and says so when the request failed.
    ASSERT_TRUE(wait(cy.service.getFamily()));
    backend.failNext("POST", u"/v1/family/leave", Fault::dropConnection(), 2);
    EXPECT_FALSE(wait(cy.service.leaveFamily()));
    EXPECT_TRUE(cy.service.cachedFamily().value());
    // The log is not cleared anywhere in this test, so exactly one line also means that the
    // refusals above, which the backend answered, wrote none.
    ASSERT_EQ(log.linesOf(u"Family").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Family").first().startsWith(u"[Family] leave: "_s));
    // The drop was armed for two requests; one left over would make the second attempt to leave
    // fail as well.
    backend.clearFaults();
    EXPECT_TRUE(wait(cy.service.leaveFamily()));
    EXPECT_EQ(cy.service.cachedFamily().value(), std::nullopt);
    EXPECT_EQ(backend.family().familyOf(u"ann"_s)->members.size(), 2);
}

TEST_F(FamilyGroupTest, APreviewOfAnInvite)
{
    const QString code = familyOfAnn({ u"m1"_s });
    Account cy { backend, u"cy"_s };

    // The blanks are cut off but the capitals are kept: the request target checked below ends in
    // code.toUpper(). Matching regardless of case is thus left to the backend.
    const InvitePreviewResult preview = wait(cy.service.previewFamilyInvite(u"  "_s + code.toUpper() + u" "_s));
    ASSERT_TRUE(preview.preview);
    EXPECT_FALSE(preview.unsupported);
    EXPECT_EQ(preview.error, std::nullopt);
    EXPECT_EQ(preview.preview->familyName, u"Smiths"_s);
    EXPECT_EQ(preview.preview->ownerName, u"Ann"_s);
    EXPECT_EQ(preview.preview->memberCount, 2);
    EXPECT_EQ(preview.preview->maxMembers, 5);
    EXPECT_FALSE(preview.preview->isFull);
    EXPECT_FALSE(preview.preview->alreadyMember);
    EXPECT_EQ(preview.preview->currentFamilyName, std::nullopt);
    EXPECT_EQ(backend.requests().last().target, (u"/v1/family/invite/"_s + code.toUpper()).toUtf8());

    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString code;
        // Compared in all three parts. A row names only the part it expects, and the others keep
        // their defaults, so { .unsupported = true } also demands that there is neither a preview
        // nor an error.
        InvitePreviewResult expected;
    };
    // A 404 has two meanings here, and its body decides. A JSON object with an error means the
    // route exists and the code is unknown, hence NotFound; a JSON array gives unsupported, as
    // does a backend with previews switched off. A code in the body comes first: "family_full"
    // gives FamilyFull in spite of the 404. The faults match by prefix because the invite code is
    // the last part of the path.
    const QList<Case> cases {
        { "an unknown code, a JSON 404", [] {}, u"00000000"_s, { .error = InviteErrorKind::NotFound } },
        { "a backend without previews", [this] { backend.family().setInvitePreviews(false); }, code, { .unsupported = true } },
        { "a 404 of a JSON array is no preview either",
            [this] { backend.failNext("GET", u"/v1/family/invite/", Fault::status(404, "[]"), 1, FakeBackend::PathMatch::Prefix); },
            code,
            { .unsupported = true } },
        { "a 404 with a code",
            [this] {
                backend.failNext(
                    "GET", u"/v1/family/invite/", Fault::status(404, R"({"error": "full", "code": "family_full"})"), 1, FakeBackend::PathMatch::Prefix);
            },
            code,
            { .error = InviteErrorKind::FamilyFull } },
        { "the session refused",
            [this] { backend.failNext("GET", u"/v1/family/invite/", Fault::status(401), 1, FakeBackend::PathMatch::Prefix); },
            code,
            { .error = InviteErrorKind::SessionExpired } },
        { "an unreadable preview",
            [this] {
                backend.failNext("GET", u"/v1/family/invite/", Fault::status(200, R"({"invite": {"memberCount": "2"}})"), 1, FakeBackend::PathMatch::Prefix);
            },
            code,
            { .error = InviteErrorKind::Network } },
        { "no answer in time",
            [this] { backend.failNext("GET", u"/v1/family/invite/", Fault::stall(), 2, FakeBackend::PathMatch::Prefix); },
            code,
            { .error = InviteErrorKind::Network } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        // Previews are a switch of the backend beside the faults, so it is set back separately;
        // otherwise the row that turns them off would decide all those after it.
        backend.family().setInvitePreviews(true);
        c.arrange();
        const InvitePreviewResult result = wait(cy.service.previewFamilyInvite(c.code));
        EXPECT_EQ(result.preview, c.expected.preview);
        EXPECT_EQ(result.unsupported, c.expected.unsupported);
        EXPECT_EQ(result.error, c.expected.error);
    }
    // Only a failure to read the preview or to get an answer is logged.
    EXPECT_EQ(log.linesOf(u"Family").size(), 2);
    for (const QString &line : log.linesOf(u"Family")) {
        EXPECT_TRUE(line.startsWith(u"[Family] previewInvite: "_s));
    }

    // The member of another family, and a member of this one, see so.
    backend.clearFaults();
    backend.family().setInvitePreviews(true);
    // Now "cy" owns a family of another name. The name of the current family is given only when it
    // is a different one; for "m1", who belongs to the inviting family, alreadyMember is set and
    // the name stays unset.
    backend.family().addFamily(u"cy"_s, u"Joneses"_s);
    const InvitePreviewResult fromAnother = wait(cy.service.previewFamilyInvite(code));
    ASSERT_TRUE(fromAnother.preview);
    EXPECT_EQ(fromAnother.preview->currentFamilyName, u"Joneses"_s);
    EXPECT_FALSE(fromAnother.preview->alreadyMember);
    Account m1 { backend, u"m1"_s };
    const InvitePreviewResult fromInside = wait(m1.service.previewFamilyInvite(code));
    ASSERT_TRUE(fromInside.preview);
    EXPECT_TRUE(fromInside.preview->alreadyMember);
    EXPECT_EQ(fromInside.preview->currentFamilyName, std::nullopt);
}

// A stand-in for the collaboration service and the sync engine: the lists marked collaborative, and the
// ids the re-keys answer in turn (the last one again once they run out).
class RecordingRekeying final : public ListRekeying
{
public:
    [[nodiscard]] bool isCollab(const QString &listId) const override
    {
        return collab.contains(listId);
    }
    // The id is taken by value, so the coroutine has its own copy however long it runs. Every
    // request is noted in asked, including those answered with no id.
    [[nodiscard]] QCoro::Task<std::optional<QString>> rekeyList(QString listId) override
    {
        asked.append(listId);
        // With answers { A, B } the first call takes A off the list, the second finds one left and
        // returns B without removing it, and so does every later call. An empty list means no new
        // id and must be tested first, as first() and takeFirst() need an element.
        const std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.size() == 1 ? answers.first() : answers.takeFirst();
        co_return answer;
    }

    QStringList collab;
    QList<std::optional<QString>> answers;
    QStringList asked;
};

TEST_F(FamilyGroupTest, TheSeededDefaultListIsSharedUnderTheAccountsOwnId)
{
    struct Case
    {
        const char *name;
        QString type;
        QString id;
        QStringList collab;
        QList<std::optional<QString>> answers;
        QString shared;
        QStringList asked;
    };
    // A new id is asked for only when three things hold: the type is a shopping list, the id is
    // exactly "list_default", and the list is not collaborative yet. The other rows break one of
    // these each, and their answer "x" would turn up as the shared id if they were re-keyed all
    // the same. When no new id is to be had, the list is still shared, under the seeded id.
    const QList<Case> cases {
        { "the default list", u"shopping_list"_s, u"list_default"_s, {}, { u"list_default~ann"_s }, u"list_default~ann"_s, { u"list_default"_s } },
        { "no own id to be had", u"shopping_list"_s, u"list_default"_s, {}, { std::nullopt }, u"list_default"_s, { u"list_default"_s } },
        { "already collaborative", u"shopping_list"_s, u"list_default"_s, { u"list_default"_s }, { u"x"_s }, u"list_default"_s, {} },
        { "already the account's own", u"shopping_list"_s, u"list_default~ann"_s, {}, { u"x"_s }, u"list_default~ann"_s, {} },
        { "another list", u"shopping_list"_s, u"list_1"_s, {}, { u"x"_s }, u"list_1"_s, {} },
        { "a cookbook of that id", u"cookbook"_s, u"list_default"_s, {}, { u"x"_s }, u"list_default"_s, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRekeying rekeying;
        rekeying.collab = c.collab;
        rekeying.answers = c.answers;
        // A second client for "ann", new in each pass. Declared after the recorder, it is
        // destroyed before it, so its service does not outlive the object attached to it.
        Account owner { backend, u"ann"_s };
        owner.service.attachListRekeying(rekeying);
        const std::optional<ShareLinkInfo> link = wait(owner.service.createCollabLink(c.type, c.id, u"full"_s, Json { { "name", "Groceries" } }));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->resourceId, c.shared);
        EXPECT_EQ(rekeying.asked, c.asked);
        const Json sent = *backend.requestsTo("POST", u"/v1/share").last().json;
        EXPECT_EQ(sent,
            (Json { { "resourceType", jsonString(c.type) },
                { "resourceId", jsonString(c.shared) },
                { "kind", "collab" },
                { "permission", "full" },
                { "snapshot", { { "name", "Groceries" } } } }));
        EXPECT_TRUE(link->url.endsWith(u"/s/"_s + link->code));
    }
}

TEST_F(FamilyGroupTest, AListIdTakenIsRetriedOnceUnderANewId)
{
    struct Case
    {
        const char *name;
        QList<std::optional<QString>> answers;
        int refusals;
        std::optional<QString> shared;
        QStringList sentIds;
    };
    // In the first row "list_9" is refused, the re-key answers "list_9~ann", and the second
    // request succeeds. Getting "list_9" back or no id ends the attempt after one request. In the
    // last row the second refusal ends it too: "list_9~ann2" stands ready but is never sent, so
    // there is one retry at most.
    const QList<Case> cases {
        { "a new id", { u"list_9~ann"_s }, 1, u"list_9~ann"_s, { u"list_9"_s, u"list_9~ann"_s } },
        { "the same id again", { u"list_9"_s }, 1, std::nullopt, { u"list_9"_s } },
        { "no id", { std::nullopt }, 1, std::nullopt, { u"list_9"_s } },
        { "taken twice", { u"list_9~ann"_s, u"list_9~ann2"_s }, 2, std::nullopt, { u"list_9"_s, u"list_9~ann"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The ids sent are read from the backend's request log, which would otherwise still hold
        // the requests of the earlier rows.
        backend.clearLog();
        backend.clearFaults();
        log.clear();
        RecordingRekeying rekeying;
        rekeying.answers = c.answers;
        // Each pass has its own recorder, so it has to be attached before the call that may ask it
        // for an id.
        ann.service.attachListRekeying(rekeying);
        // Only as many refusals as the row needs. If "the same id again" were sent a second time,
        // it would meet no fault, succeed, and give itself away by a link.
        backend.failNext("POST", u"/v1/share", Fault::status(409, R"({"error": "list_id_taken", "code": "list_id_taken"})"), c.refusals);
        const std::optional<ShareLinkInfo> link = wait(ann.service.createCollabLink(u"shopping_list"_s, u"list_9"_s, u"check"_s, std::nullopt));
        EXPECT_EQ(link ? std::optional(link->resourceId) : std::nullopt, c.shared);
        QStringList sentIds;
        for (const test::LoggedRequest &request : backend.requestsTo("POST", u"/v1/share")) {
            sentIds.append(toQString(request.json->at("resourceId")));
            // A snapshot of nullopt leaves the key out of the body altogether; it is not sent as
            // null.
            EXPECT_FALSE(request.json->contains("snapshot"));
        }
        EXPECT_EQ(sentIds, c.sentIds);
        if (!c.shared) {
            // One line for the whole attempt, even when both requests were refused.
            ASSERT_EQ(log.linesOf(u"Share").size(), 1);
            EXPECT_EQ(log.linesOf(u"Share").first(), u"[Share] createCollabLink failed: list_id_taken"_s);
        }
    }

    // The fake's own refusal, once on request, with the re-key of the collaboration service.
    backend.clearFaults();
    RecordingRekeying rekeying;
    rekeying.answers = { u"list_9~ann"_s };
    ann.service.attachListRekeying(rekeying);
    backend.family().refuseListIdNext();
    const std::optional<ShareLinkInfo> link = wait(ann.service.createCollabLink(u"shopping_list"_s, u"list_9"_s, u"full"_s, std::nullopt));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->resourceId, u"list_9~ann"_s);
    // A cookbook is never re-keyed: a 409 is the end of it.
    log.clear();
    backend.failNext("POST", u"/v1/share", Fault::status(409, R"({"error": "list_id_taken"})"));
    EXPECT_EQ(wait(ann.service.createCollabLink(u"cookbook"_s, u"cb1"_s, u"edit"_s, std::nullopt)), std::nullopt);
    // The one request counted is that of the shopping list shared just before; the refused
    // cookbook added none.
    EXPECT_EQ(rekeying.asked.size(), 1);
    // No answer at all.
    backend.failNext("POST", u"/v1/share", Fault::dropConnection(), 2);
    EXPECT_EQ(wait(ann.service.createCollabLink(u"cookbook"_s, u"cb1"_s, u"edit"_s, std::nullopt)), std::nullopt);
    // The refusal before may have left a line as well, so the last one is checked. The wording
    // differs: "createCollabLink failed: " comes before the backend's error, "createCollabLink: "
    // stands for a request that got no answer.
    ASSERT_FALSE(log.linesOf(u"Share").isEmpty());
    EXPECT_TRUE(log.linesOf(u"Share").last().startsWith(u"[Share] createCollabLink: "_s));
}

TEST_F(FamilyGroupTest, JoiningLinksOfTheFakeBackend)
{
    // Two links to the same cookbook, one to work on together and one that hands out a copy.
    // Joining is possible only with the first; the second gives NotCollab, although its code is
    // valid.
    const std::optional<ShareLinkInfo> live = wait(ann.service.createCollabLink(u"cookbook"_s, u"cb1"_s, u"edit"_s, std::nullopt));
    ASSERT_TRUE(live);
    const std::optional<ShareLinkInfo> copy = wait(ann.service.createShareLink(u"cookbook"_s, u"cb1"_s, Json::object(), 15s));
    ASSERT_TRUE(copy);

    const JoinShareResult joined = wait(bo.service.joinShareLink(live->code));
    ASSERT_TRUE(joined.joined);
    EXPECT_EQ(joined.joined->resourceId, u"cb1"_s);
    EXPECT_EQ(joined.joined->permission, u"edit"_s);
    EXPECT_FALSE(joined.joined->owner);
    // Opening one's own link is no error: it joins with the owner flag set, so that the caller can
    // tell the two apart.
    const JoinShareResult own = wait(ann.service.joinShareLink(live->code));
    ASSERT_TRUE(own.joined);
    EXPECT_TRUE(own.joined->owner);

    EXPECT_EQ(wait(bo.service.joinShareLink(copy->code)).error, InviteError { .kind = InviteErrorKind::NotCollab });
    EXPECT_EQ(wait(bo.service.joinShareLink(u"nothing"_s)).error->kind, InviteErrorKind::NotFound);
    // To someone joining, an expired link looks like an unknown one, NotFound in both cases. The
    // probe does keep them apart, by 410 and 404.
    backend.family().expireShareLink(live->code);
    EXPECT_EQ(wait(bo.service.joinShareLink(live->code)).error->kind, InviteErrorKind::NotFound);

    // One grant is left, that of "bo". So the owner's visit to her own link made none, and the
    // grant outlasts the link it came from.
    const QList<FamilyShareInfo> grants = wait(ann.service.getSharesForResource(u"cookbook"_s, u"cb1"_s));
    ASSERT_EQ(grants.size(), 1);
    EXPECT_EQ(grants.first().sharedWithEmail, u"bo@example.org"_s);
}

TEST_F(FamilyGroupTest, TheProbeAsksWithoutCredentialsAndGivesTheStatus)
{
    const std::optional<ShareLinkInfo> live = wait(ann.service.createCollabLink(u"cookbook"_s, u"cb1"_s, u"edit"_s, std::nullopt));
    ASSERT_TRUE(live);
    // The status is handed through as it is, errors included; no value is kept for the case that
    // no answer came or nothing was asked.
    EXPECT_EQ(wait(bo.service.probeShareCode(live->code)), 200);
    EXPECT_EQ(wait(bo.service.probeShareCode(u"ab12cd34"_s)), 404);
    backend.family().expireShareLink(live->code);
    EXPECT_EQ(wait(bo.service.probeShareCode(live->code)), 410);
    backend.failNext("GET", u"/v1/share/", Fault::status(500), 1, FakeBackend::PathMatch::Prefix);
    EXPECT_EQ(wait(bo.service.probeShareCode(live->code)), 500);
    const QList<test::LoggedRequest> probes = backend.requestsTo("GET", QString(u"/v1/share/"_s + live->code));
    // Without this the loop over an empty list would pass and prove nothing. The list covers the
    // probes of this one code.
    ASSERT_FALSE(probes.isEmpty());
    for (const test::LoggedRequest &probe : probes) {
        EXPECT_FALSE(probe.hasHeader("Authorization"));
    }
    (void)wait(bo.service.probeShareCode(u"a/b?c"_s));
    // The code must stay one segment of the path: "/" becomes %2F and "?" becomes %3F. Sent as it
    // is, "a/b?c" would ask for the path a/b with the query c.
    EXPECT_EQ(backend.requests().last().target, QByteArrayLiteral("/v1/share/a%2Fb%3Fc"));

    // A socket that never answers: none once the probe's own time-out has passed, which is logged.
    log.clear();
    backend.failNext("GET", u"/v1/share/", Fault::stall(), 1, FakeBackend::PathMatch::Prefix);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(wait(bo.service.probeShareCode(u"Abc123"_s)), std::nullopt);
    // The probe's limit is 150 ms, so 5000 leaves ample room for a slow machine; the check is that
    // the limit works at all, not how exact it is.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(backend.requests().last().hasHeader("Authorization"));
    ASSERT_EQ(log.linesOf(u"Share").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Share").first().startsWith(u"[Share] probe: "_s));

    // Without the client attached, nothing is asked.
    Account bare { backend, u"cy"_s };
    // Shares the session of a complete account but has had no attachProbe() call, so the missing
    // client is all that differs. The count of requests, taken before the call, shows that it gave
    // up without sending.
    BackendFamilyService unattached { bare.session.service() };
    const qsizetype before = backend.requests().size();
    EXPECT_EQ(wait(unattached.probeShareCode(live->code)), std::nullopt);
    EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(FamilyGroupTest, APermissionChangedAndAGrantRevokedThroughTheBackend)
{
    familyOfAnn({ u"bo"_s });
    // Made straight on the backend: "ann" grants "bo" full use of the list, and the id returned is
    // what the calls below change and revoke.
    const QString grant = backend.family().share(u"ann"_s, u"shopping_list"_s, u"list_1"_s, u"bo"_s, u"full"_s);
    EXPECT_TRUE(wait(ann.service.updateSharePermission(grant, u"check"_s)));
    EXPECT_EQ(backend.family().shares().first().permission, u"check"_s);
    // Only the one who granted it changes it.
    EXPECT_FALSE(wait(bo.service.updateSharePermission(grant, u"full"_s)));
    EXPECT_FALSE(wait(ann.service.updateSharePermission(u"nothing"_s, u"full"_s)));
    EXPECT_TRUE(wait(ann.service.revokeShare(grant)));
    EXPECT_TRUE(backend.family().shares().isEmpty());
    // Revoking is not repeatable: the grant is gone after the first call, so the second reports
    // false like any unknown id.
    EXPECT_FALSE(wait(ann.service.revokeShare(grant)));
    // Neither writes a line.
    EXPECT_TRUE(log.linesOf(u"Family").isEmpty());
}

} // namespace
} // namespace bw::family
