/*
 * Runs the moderation client against an in-process fake backend and checks both sides of each
 * call: what the client returns or logs, and what the backend received or changed. The fixture
 * signs an account in by handing a token of the backend to the session, and seeds the queues
 * directly in the backend, so neither step shows up in the request log. Tables of prepared faults
 * then replace the backend's own answers for one path at a time. Three outcomes are kept apart
 * throughout: counts fall back to zeros, queues to no value, and decisions to false. The backend,
 * its faults, its request log and the captured diagnostics are shared within a test, so they are
 * cleared wherever a later check counts entries.
 */
#include "app/services/community/adminservice.h"

#include "app/services/account/authservice.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

using test::FakeBackend;
using test::Fault;

// The keys are those of the map the service returns, not of the server's answer: the first count
// is sent as pendingReviewCount but returned as pendingReview.
PendingCounts counts(qint64 review, qint64 flags, qint64 reports, qint64 accountReports)
{
    return { { u"pendingReview"_s, review }, { u"pendingFlags"_s, flags }, { u"pendingReports"_s, reports }, { u"pendingAccountReports"_s, accountReports } };
}

// {"<listKey>":[],"padding":"xx…"}: an answer that would read as an empty queue, one byte past the cap.
QByteArray pastTheCap(const QByteArray &listKey)
{
    // For the key "flags" the opening is 23 bytes and the closing 2, so the padding is bodyCap -
    // 24 bytes and the whole body bodyCap + 1. The list comes first and the JSON is valid, so
    // nothing but the size can make the service turn it down.
    const QByteArray open = "{\"" + listKey + "\":[],\"padding\":\"";
    const QByteArray close = "\"}";
    return open + QByteArray(AdminService::bodyCap + 1 - open.size() - close.size(), 'x') + close;
}

// A queue without a value gives the same empty list as an empty queue, so this suits comparisons
// with a list that has entries. An item whose id is missing or no string shows up as "?" instead
// of vanishing from the result.
QStringList idsOf(const std::optional<ModerationQueue> &queue)
{
    QStringList ids;
    for (const Json &item : queue.value_or(ModerationQueue {})) {
        ids.append(stringAt(item, "id").value_or(u"?"_s));
    }
    return ids;
}

// One moderation client against the fake backend, over a session of the account services.
class AdminServiceTest : public ::testing::Test
{
protected:
    // Blocks the test while an event loop runs until the task is done, so the requests of one call
    // are finished before the next line is reached.
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    // Signs the device in as the account, which the backend then knows with that role.
    void signInAs(const QString &userId, const QString &role)
    {
        // An account that exists is kept as it is: signing in again under the same id with another
        // role changes the session's role but not the one the backend holds. Use a new id for a
        // new role.
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = userId.toUpper(), .role = role });
        }
        // The token has to come from this backend, because it is what the later requests carry in
        // their Authorization header.
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = role }, backend.issueToken(userId));
    }

    // A catalogue with something in every queue: "pub-wait" waiting for review, "pub-live" published
    // and reported, flagged, and its publisher "carol" reported.
    struct Seeded
    {
        // Ids handed out by the backend when the items are added; the decisions are addressed with
        // them.
        QString report;
        QString flag;
        QString accountReport;
    };
    // "pub-wait" is given no status and so starts as pending_review. The account "dan" is the
    // reporter in both reports, while the flag is added without one.
    Seeded seedQueues()
    {
        backend.addAccount({ .id = u"carol"_s, .email = u"carol@example.org"_s, .name = u"Carol"_s });
        backend.addAccount({ .id = u"dan"_s, .email = u"dan@example.org"_s, .name = u"Dan"_s });
        backend.admin().addPublication({ .id = u"pub-wait"_s, .title = u"Soups"_s, .publisherId = u"carol"_s, .recipeCount = 4 });
        backend.admin().addPublication({ .id = u"pub-live"_s, .title = u"Breads"_s, .publisherId = u"carol"_s, .recipeCount = 2, .status = u"published"_s });
        return {
            .report = backend.admin().addReport(u"pub-live"_s, u"dan"_s, u"spam"_s, u"Copied"_s),
            .flag = backend.admin().addFlag(u"pub-live"_s, u"inappropriate"_s),
            .accountReport = backend.admin().addAccountReport(u"carol"_s, u"dan"_s, u"stolen"_s),
        };
    }

    // Members are built in this order and destroyed in reverse, and the order matters: the client
    // comes from the backend, the session uses the client, and the service uses the session. The
    // capture comes first so that it outlives them all.
    test::DiagnosticCapture log;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    AdminService admin { session.service() };
};

// The role is compared exactly, so "Admin" is not enough. The "admin" row is last on purpose:
// signing out afterwards then has to turn a true answer into false.
TEST_F(AdminServiceTest, OnlyASignedInAdminIsAModerator)
{
    EXPECT_FALSE(admin.isAdmin());
    const struct
    {
        const char *role;
        bool moderator;
    } cases[] = { { "user", false }, { "Admin", false }, { "", false }, { "admin", true } };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.role);
        // Each role gets an account id of its own, since signInAs would leave an existing
        // account's role untouched.
        signInAs(u"acct-"_s + QString::fromLatin1(row.role), QString::fromLatin1(row.role));
        EXPECT_EQ(admin.isAdmin(), row.moderator);
    }
    session.signOut();
    EXPECT_FALSE(admin.isAdmin());
    // The answer comes from the session alone; asking for it costs no request.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(AdminServiceTest, TheStatsAnswerIsMappedToTheFourCounts)
{
    signInAs(u"mod"_s, u"admin"_s);
    seedQueues();
    // A second waiting publication lifts the review count to 2 while the other three stay at 1, so
    // a mix-up of review with another count would show.
    backend.admin().addPublication({ .title = u"Stews"_s, .publisherId = u"carol"_s });
    EXPECT_EQ(wait(admin.getPendingCounts()), counts(2, 1, 1, 1));
    // The single count is the review count, not the sum of the four, which would be 5. It is
    // fetched anew: two calls make two requests.
    EXPECT_EQ(wait(admin.getPendingCount()), 2);
    const QList<test::LoggedRequest> asked = backend.requestsTo("GET", u"/v1/admin/stats");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.first().target, "/v1/admin/stats");
    EXPECT_EQ(asked.first().header("Authorization"), "Bearer " + session.token().toUtf8());
    EXPECT_TRUE(log.linesOf(u"Admin").isEmpty());

    // One unusable count spoils the whole answer: with 2.5 for review and 4 for flags, even the
    // flags read 0. Null or absent counts merely become 0 and leave the others standing, as in 3,
    // 0, 0, 0. The value 18446744073709551615 fits an unsigned 64-bit number but not the signed
    // one used here.
    const struct
    {
        const char *why;
        Fault answer;
        PendingCounts expected;
        // True where a 200 answer can't be read. A different status gives zeros without a line,
        // even if its body holds good counts, as the 201 row does.
        bool logged;
    } cases[] = {
        { "the map's own key is not the answer's", Fault::status(200, R"({"pendingReview":7,"pendingFlags":1})"), counts(0, 1, 0, 0), false },
        { "null and absent counts are 0", Fault::status(200, R"({"pendingReviewCount":3,"pendingReports":null})"), counts(3, 0, 0, 0), false },
        { "a fraction", Fault::status(200, R"({"pendingReviewCount":2.5,"pendingFlags":4})"), counts(0, 0, 0, 0), true },
        { "a whole real is no whole number", Fault::status(200, R"({"pendingFlags":4.0})"), counts(0, 0, 0, 0), true },
        { "a count as text", Fault::status(200, R"({"pendingAccountReports":"3"})"), counts(0, 0, 0, 0), true },
        { "past 64 bits", Fault::status(200, R"({"pendingReports":18446744073709551615})"), counts(0, 0, 0, 0), true },
        { "a list in place of the object", Fault::status(200, R"([1,2,3])"), counts(0, 0, 0, 0), true },
        { "an HTML page", Fault::nonJson(200), counts(0, 0, 0, 0), true },
        { "a body cut short", Fault::truncated(), counts(0, 0, 0, 0), true },
        { "a refusing status is not logged", Fault::status(500), counts(0, 0, 0, 0), false },
        { "201 is no success", Fault::status(201, R"({"pendingReviewCount":5})"), counts(0, 0, 0, 0), false },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        // A cut-short answer may be asked for again once.
        backend.failNext(u"/v1/admin/stats", row.answer, 2);
        EXPECT_EQ(wait(admin.getPendingCounts()), row.expected);
        // Two faults are queued but a row may use up just one; the other would otherwise answer
        // the next row's request.
        backend.clearFaults();
        const QStringList lines = log.linesOf(u"Admin");
        // This has to be an assertion that ends the test, because lines.first() below needs a line
        // to exist.
        ASSERT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join(u'\n').toStdString();
        if (row.logged) {
            EXPECT_TRUE(lines.first().startsWith(u"[Admin] getPendingCounts: "_s)) << lines.first().toStdString();
        }
    }
}

// Reads each queue once from the seeded backend and looks into the nested objects, which shows
// that items are passed on whole and not cut down to known fields.
TEST_F(AdminServiceTest, TheQueuesAnswerTheirItemsAsSent)
{
    signInAs(u"mod"_s, u"admin"_s);
    const Seeded seeded = seedQueues();

    const std::optional<ModerationQueue> publications = wait(admin.getPendingPublications());
    // Guards the first() calls below: idsOf gives an empty list both for a failed read and for an
    // empty queue, and either one stops the test here.
    ASSERT_EQ(idsOf(publications), QStringList { u"pub-wait"_s });
    EXPECT_EQ(stringAt(publications->first(), "title"), u"Soups"_s);
    EXPECT_EQ(stringAt(publications->first().at("publisher"), "name"), u"Carol"_s);
    EXPECT_EQ(integerAt(publications->first(), "recipeCount"), 4);

    const std::optional<ModerationQueue> reports = wait(admin.getPendingReports());
    ASSERT_EQ(idsOf(reports), QStringList { seeded.report });
    EXPECT_EQ(stringAt(reports->first().at("publication"), "title"), u"Breads"_s);
    EXPECT_EQ(stringAt(reports->first().at("reporter"), "name"), u"Dan"_s);
    EXPECT_EQ(stringAt(reports->first(), "details"), u"Copied"_s);

    EXPECT_EQ(idsOf(wait(admin.getPendingFlags())), QStringList { seeded.flag });
    const std::optional<ModerationQueue> accountReports = wait(admin.getPendingAccountReports());
    ASSERT_EQ(idsOf(accountReports), QStringList { seeded.accountReport });
    // The account reported is "carol"; "dan", who reported it, must not be mixed up with it.
    EXPECT_EQ(stringAt(accountReports->first().at("reported"), "email"), u"carol@example.org"_s);

    // The entire log is compared, in order, so an extra, repeated or missing request fails as well
    // as a wrong query. Publications wait under pending_review, the other three kinds under
    // pending.
    QList<QByteArray> targets;
    for (const test::LoggedRequest &request : backend.requests()) {
        targets.append(request.method + ' ' + request.target);
    }
    EXPECT_EQ(targets,
        (QList<QByteArray> { "GET /v1/admin/publications?status=pending_review&limit=50",
            "GET /v1/admin/reports?status=pending&limit=50",
            "GET /v1/admin/flags?status=pending&limit=50",
            "GET /v1/admin/account-reports?status=pending&limit=50" }));
    EXPECT_TRUE(log.linesOf(u"Admin").isEmpty());
}

// Crosses four queues with eleven answers, 44 reads in all. A caller must be able to tell "nothing
// to moderate" from "could not find out", so an empty list has to come back as a value and every
// failure as none.
TEST_F(AdminServiceTest, AFailedQueueIsNoneAndAnEmptyOneIsEmpty)
{
    signInAs(u"mod"_s, u"admin"_s);
    const struct
    {
        const char *path;
        // The key can't be derived from the path: account reports arrive under "reports", the same
        // key as the publication reports.
        const char *listKey;
        // Holds a pointer to a member function; the service is passed as its first argument when
        // it is called.
        std::function<QCoro::Task<std::optional<ModerationQueue>>(AdminService &)> read;
        const char *logName;
    } queues[] = {
        { "/v1/admin/publications", "publications", &AdminService::getPendingPublications, "getPendingPublications" },
        { "/v1/admin/reports", "reports", &AdminService::getPendingReports, "getPendingReports" },
        { "/v1/admin/flags", "flags", &AdminService::getPendingFlags, "getPendingFlags" },
        { "/v1/admin/account-reports", "reports", &AdminService::getPendingAccountReports, "getPendingAccountReports" },
    };
    // Nested one level past what the JSON reader takes.
    const QByteArray deep = "{\"x\":" + QByteArray(maxJsonNesting, '[') + QByteArray(maxJsonNesting, ']') + '}';
    const struct
    {
        const char *why;
        // Builds the body for the queue at hand, since a good list under the wrong key would test
        // the missing-key case instead.
        std::function<Fault(const QByteArray &listKey)> answer;
        // One bad item makes the whole queue none: a list of {"id":"a"} and "b" does not come back
        // shortened to the first.
        bool none;
        // A lost connection or an unreadable 200 body leaves a line; another status, such as 500
        // or 201, is none without one.
        bool logged;
    } cases[] = {
        { "an empty list", [](const QByteArray &key) { return Fault::status(200, "{\"" + key + "\":[]}"); }, false, false },
        { "no list key", [](const QByteArray &) { return Fault::status(200, R"({"items":[]})"); }, true, true },
        { "null in place of the list", [](const QByteArray &key) { return Fault::status(200, "{\"" + key + "\":null}"); }, true, true },
        { "an object in place of the list", [](const QByteArray &key) { return Fault::status(200, "{\"" + key + "\":{}}"); }, true, true },
        { "an item that is no object", [](const QByteArray &key) { return Fault::status(200, "{\"" + key + "\":[{\"id\":\"a\"},\"b\"]}"); }, true, true },
        { "an HTML page", [](const QByteArray &) { return Fault::nonJson(200); }, true, true },
        { "a readable body past the 4 MiB cap", [](const QByteArray &key) { return Fault::status(200, pastTheCap(key)); }, true, true },
        { "nested too deep", [&](const QByteArray &) { return Fault::status(200, deep); }, true, true },
        { "no answer", [](const QByteArray &) { return Fault::dropConnection(); }, true, true },
        { "500", [](const QByteArray &) { return Fault::status(500); }, true, false },
        { "a list with 201", [](const QByteArray &key) { return Fault::status(201, "{\"" + key + "\":[]}"); }, true, false },
    };
    for (const auto &queue : queues) {
        for (const auto &row : cases) {
            SCOPED_TRACE(std::string(queue.path) + ": " + row.why);
            log.clear();
            // A dropped connection may be sent again once.
            backend.failNext(QString::fromLatin1(queue.path), row.answer(queue.listKey), 2);
            const std::optional<ModerationQueue> read = wait(queue.read(admin));
            backend.clearFaults();
            EXPECT_EQ(!read.has_value(), row.none);
            // Reached with a value just in the empty-list row, hence no items are expected.
            if (read) {
                EXPECT_TRUE(read->isEmpty());
            }
            const QStringList lines = log.linesOf(u"Admin");
            ASSERT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join(u'\n').toStdString();
            if (row.logged) {
                EXPECT_TRUE(lines.first().startsWith(u"[Admin] "_s + QString::fromLatin1(queue.logName) + u": "_s)) << lines.first().toStdString();
            }
        }
    }
}

// Runs each decision four times: answered with 201, with 204, by the backend itself, and once more
// after it has taken effect. The rows share one backend and their effects add up, so "pub-live"
// has already been removed through its flag when the report about it is resolved.
TEST_F(AdminServiceTest, EachDecisionPostsItsBodyToItsPathAndIsTakenOnlyOn200)
{
    signInAs(u"mod"_s, u"admin"_s);
    const Seeded seeded = seedQueues();
    // The slash and the space must be percent-encoded to keep the id a single path segment: "a/b
    // c" travels as a%2Fb%20c.
    backend.admin().addPublication({ .id = u"a/b c"_s, .title = u"Odd id"_s, .publisherId = u"carol"_s });
    // A decided item can't be decided again, so rejecting and approving a flag need one each, and
    // the same goes for dismissing and resolving a report.
    const QString secondFlag = backend.admin().addFlag(u"pub-wait"_s, u"spam"_s);
    const QString secondReport = backend.admin().addReport(u"pub-wait"_s, u"dan"_s, u"other"_s);

    const struct
    {
        const char *why;
        // Starts a new request at each call, which lets the loop repeat the same decision.
        std::function<QCoro::Task<bool>()> decide;
        QByteArray target;
        // Decisions without an action still send an empty JSON object, not an empty body.
        Json body;
        // Reads the backend's stored state, so a true result from the service is not taken on its
        // word.
        std::function<bool()> done;
    } cases[] = {
        { "approve a publication",
            [&] { return admin.approvePublication(u"a/b c"_s); },
            "/v1/admin/publications/a%2Fb%20c/approve",
            Json::object(),
            [&] { return backend.admin().publication(u"a/b c"_s)->status == u"published"_s; } },
        { "remove a publication",
            [&] { return admin.removePublication(u"pub-wait"_s); },
            "/v1/admin/publications/pub-wait/remove",
            Json::object(),
            [&] { return backend.admin().publication(u"pub-wait"_s)->status == u"removed"_s; } },
        { "reject a flag",
            [&] { return admin.rejectFlag(secondFlag); },
            "/v1/admin/flags/" + secondFlag.toUtf8() + "/reject",
            Json::object(),
            [&] { return backend.admin().item(secondFlag)->status == u"rejected"_s; } },
        { "approve a flag",
            [&] { return admin.approveFlag(seeded.flag); },
            "/v1/admin/flags/" + seeded.flag.toUtf8() + "/approve",
            Json::object(),
            [&] { return backend.admin().item(seeded.flag)->status == u"approved"_s && backend.admin().publication(u"pub-live"_s)->status == u"removed"_s; } },
        { "dismiss a report",
            [&] { return admin.resolveReport(secondReport, u"dismiss"_s); },
            "/v1/admin/reports/" + secondReport.toUtf8() + "/resolve",
            Json { { "action", "dismiss" } },
            [&] { return backend.admin().item(secondReport)->status == u"dismissed"_s; } },
        { "resolve a report by removing",
            [&] { return admin.resolveReport(seeded.report, u"remove"_s); },
            "/v1/admin/reports/" + seeded.report.toUtf8() + "/resolve",
            Json { { "action", "remove" } },
            [&] { return backend.admin().item(seeded.report)->status == u"resolved"_s; } },
        { "resolve an account report",
            [&] { return admin.resolveAccountReport(seeded.accountReport, u"resolve"_s); },
            "/v1/admin/account-reports/" + seeded.accountReport.toUtf8() + "/resolve",
            Json { { "action", "resolve" } },
            [&] { return backend.admin().item(seeded.accountReport)->status == u"resolved"_s; } },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        // Faults are matched on the decoded path, whereas the log keeps the target as sent; for
        // the first row they are .../a/b c/approve and .../a%2Fb%20c/approve.
        const QString path = QUrl::fromPercentEncoding(row.target);
        for (const int refusing : { 201, 204 }) {
            // The 201 answer even says success in its body, yet the status alone settles the
            // result.
            backend.failNext(path, refusing == 204 ? Fault::answer(test::Response::noContent()) : Fault::status(201, R"({"success":true})"));
            EXPECT_FALSE(wait(row.decide())) << refusing;
        }
        // The faults answered in the backend's place, so the item must still be undecided;
        // otherwise the true result below would prove nothing.
        EXPECT_FALSE(row.done());
        // Drops the two refused attempts from the log, so that the size of 1 below counts the real
        // decision alone.
        backend.clearLog();
        EXPECT_TRUE(wait(row.decide()));
        EXPECT_TRUE(row.done());
        const QList<test::LoggedRequest> sent = backend.requests();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().method, "POST");
        EXPECT_EQ(sent.first().target, row.target);
        EXPECT_EQ(sent.first().json, row.body);
        EXPECT_EQ(sent.first().header("Content-Type"), "application/json; charset=utf-8");
        // Decided once, the backend refuses it again (409): false, and still no line.
        EXPECT_FALSE(wait(row.decide()));
    }
    // Two faults, so that a second attempt would be dropped as well. Unlike the queue reads, a
    // decision stays silent even when the connection is lost.
    backend.failNext(u"/v1/admin/publications/pub-live/approve", Fault::dropConnection(), 2);
    EXPECT_FALSE(wait(admin.approvePublication(u"pub-live"_s)));
    // The log was not cleared along the way, so this covers every success and refusal above.
    EXPECT_TRUE(log.linesOf(u"Admin").isEmpty()) << log.linesOf(u"Admin").join(u'\n').toStdString();
}

// Such ids would change the path instead of filling a segment: with ".." in
// .../publications/../approve, resolving the dots leads to /v1/admin/approve. The service
// therefore answers false before sending.
TEST_F(AdminServiceTest, AnIdThatIsNoSegmentOfItsOwnSendsNothing)
{
    signInAs(u"mod"_s, u"admin"_s);
    for (const QString &id : { QString(), u"."_s, u".."_s }) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(wait(admin.approvePublication(id)));
        EXPECT_FALSE(wait(admin.resolveReport(id, u"remove"_s)));
    }
    // False alone would not be enough, as the backend could also have refused; the empty log shows
    // that nothing went out.
    EXPECT_TRUE(backend.requests().isEmpty());
    // Dots inside an id are plain characters.
    backend.admin().addPublication({ .id = u"..pub.1"_s, .title = u"Dots"_s });
    EXPECT_TRUE(wait(admin.approvePublication(u"..pub.1"_s)));
}

// Makes every call first as a plain user and then signed out. The service does not check the role
// itself before sending; the backend refuses, and each call falls back to its failure value.
TEST_F(AdminServiceTest, AnAccountWithoutTheRoleIsRefusedEverywhere)
{
    const Seeded seeded = seedQueues();
    for (const bool signedIn : { true, false }) {
        SCOPED_TRACE(signedIn ? "a user" : "signed out");
        if (signedIn) {
            signInAs(u"eve"_s, u"user"_s);
        } else {
            session.signOut();
        }
        backend.clearLog();
        // Refused counts look the same as no pending work, whereas the queues below report none.
        EXPECT_EQ(wait(admin.getPendingCounts()), counts(0, 0, 0, 0));
        EXPECT_EQ(wait(admin.getPendingCount()), 0);
        EXPECT_EQ(wait(admin.getPendingPublications()), std::nullopt);
        EXPECT_EQ(wait(admin.getPendingReports()), std::nullopt);
        EXPECT_EQ(wait(admin.getPendingFlags()), std::nullopt);
        EXPECT_EQ(wait(admin.getPendingAccountReports()), std::nullopt);
        // The ids belong to real, undecided items, so false comes from the refusal and not from an
        // unknown id. Approving and rejecting the same flag is possible here because neither takes
        // effect.
        EXPECT_FALSE(wait(admin.approvePublication(u"pub-wait"_s)));
        EXPECT_FALSE(wait(admin.removePublication(u"pub-live"_s)));
        EXPECT_FALSE(wait(admin.approveFlag(seeded.flag)));
        EXPECT_FALSE(wait(admin.rejectFlag(seeded.flag)));
        EXPECT_FALSE(wait(admin.resolveReport(seeded.report, u"remove"_s)));
        EXPECT_FALSE(wait(admin.resolveAccountReport(seeded.accountReport, u"resolve"_s)));

        const QList<test::LoggedRequest> sent = backend.requests();
        // Six reads and six decisions, each sent once: a 401 or 403 causes no repeat.
        EXPECT_EQ(sent.size(), 12);
        for (const test::LoggedRequest &request : sent) {
            // Signed out, the requests still go out but without an Authorization header, and the
            // backend answers 401; a known account lacking the role gets 403.
            EXPECT_EQ(request.status, signedIn ? 403 : 401) << request.target.toStdString();
            EXPECT_EQ(request.hasHeader("Authorization"), signedIn);
        }
        // A refusal is a status, which the reads do not log.
        EXPECT_TRUE(log.linesOf(u"Admin").isEmpty());
    }
    // Checked after both rounds: the refused decisions left the publications and the flag as they
    // were seeded.
    EXPECT_EQ(backend.admin().publication(u"pub-wait"_s)->status, u"pending_review"_s);
    EXPECT_EQ(backend.admin().publication(u"pub-live"_s)->status, u"published"_s);
    EXPECT_EQ(backend.admin().item(seeded.flag)->status, u"pending"_s);
}

} // namespace
} // namespace bw::community
