/*
 * Drives the family service against a fake backend and checks each request on both sides of the
 * session. The table test sends one call per row on a fresh stage, then finds that request in the
 * backend's log for target, credentials and status, and in the sending device's recorder for the
 * time limit. The recorder sits between service and session, so it sees the path and timeout as
 * the service asks for them. The second test covers the reads that carry no credentials, although
 * the device that sends them is signed in.
 */
#include "app/services/account/accountrequests.h"
#include "app/services/family/familyservice.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/imageroutes.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::family {
namespace {

using test::FakeBackend;
using test::LoggedRequest;

// The session's requests as they are asked for: each one's method, path and the limit it waits.
class LimitRecorder final : public account::AccountRequests
{
public:
    // Keeps only a reference, so the wrapped requests must outlive the recorder.
    explicit LimitRecorder(account::AccountRequests &inner) : m_inner(inner)
    {
    }

    // The size limit some calls pass is forwarded but not kept here, so a row can check time
    // limits only.
    struct Asked
    {
        QByteArray method;
        QString path;
        // Never empty: a call that names no timeout is entered with the account default, so a row
        // compares one plain duration either way.
        std::chrono::milliseconds limit;
    };
    // Oldest first, growing until a test clears it; the table test therefore searches from the
    // end.
    QList<Asked> asked;

    // The session's state is answered by the wrapped object and not recorded, so the service sees
    // the same user and token as without the recorder.
    [[nodiscard]] bool isSignedIn() const override
    {
        return m_inner.isSignedIn();
    }
    [[nodiscard]] QString userId() const override
    {
        return m_inner.userId();
    }
    [[nodiscard]] std::optional<QString> token() const override
    {
        return m_inner.token();
    }
    [[nodiscard]] QCoro::Task<http::Response> get(QString path, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes) override
    {
        // Noted before the path is moved into the inner call; the other way round the entry could
        // hold an emptied string. As this method is no coroutine itself, the entry is made at the
        // call, before the returned task is awaited.
        note("GET", path, timeout);
        return m_inner.get(std::move(path), timeout, maxBodyBytes);
    }
    [[nodiscard]] QCoro::Task<http::Response> post(
        QString path, Json body, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes) override
    {
        note("POST", path, timeout);
        return m_inner.post(std::move(path), std::move(body), timeout, maxBodyBytes);
    }
    [[nodiscard]] QCoro::Task<http::Response> put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout) override
    {
        note("PUT", path, timeout);
        return m_inner.put(std::move(path), std::move(body), timeout);
    }
    [[nodiscard]] QCoro::Task<http::Response> patch(QString path, Json body, std::optional<qint64> maxBodyBytes) override
    {
        // This call has no timeout parameter, so the entry gets the account default. The 15s
        // expected by the PATCH and DELETE rows therefore pins that default as well.
        note("PATCH", path, std::nullopt);
        return m_inner.patch(std::move(path), std::move(body), maxBodyBytes);
    }
    [[nodiscard]] QCoro::Task<http::Response> remove(QString path, std::optional<qint64> maxBodyBytes) override
    {
        note("DELETE", path, std::nullopt);
        return m_inner.remove(std::move(path), maxBodyBytes);
    }
    [[nodiscard]] QCoro::Task<http::Response> removeWithBody(QString path, Json body) override
    {
        // Entered under the same method name as the removal without a body, so a row can't tell
        // the two apart by method.
        note("DELETE", path, std::nullopt);
        return m_inner.removeWithBody(std::move(path), std::move(body));
    }

private:
    void note(QByteArray method, const QString &path, std::optional<std::chrono::milliseconds> timeout)
    {
        // For example, a copy's link asked with 20s is entered as 20s, while a call passing no
        // timeout is entered as the account default.
        asked.append({ std::move(method), path, timeout.value_or(account::defaultRequestTimeout) });
    }

    account::AccountRequests &m_inner;
};

// The owner "ann" of a family with the member "bo", "out" outside it, each signed in on a client of
// their own; a cookbook of ann's shared with bo.
struct RequestStage
{
    // Has to stay where it is built: the recorder refers to this object's session and the service
    // works through this object's recorder.
    struct Device
    {
        Device(FakeBackend &backend, const QString &userId)
            : client(backend.client()), session(*client, backend.baseUrl()), recorder(session.service()), service(recorder)
        {
            // The account is added before a token is issued for its id. The id also serves as the
            // name, which keeps log entries easy to tell apart.
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = userId });
            session.signIn(userId, backend.issueToken(userId));
            service.attachProbe(*client, backend.baseUrl());
        }
        // The order of these four members matters, as each is built from those above it: session
        // from client, recorder from session, service from recorder. They are destroyed in
        // reverse, so none outlives what it refers to.
        std::unique_ptr<http::HttpClient> client;
        test::TestAuthService session;
        LimitRecorder recorder;
        BackendFamilyService service;
    };

    // The body runs after the three devices are built, so the accounts of ann and bo exist by the
    // time the family and the grant name them.
    RequestStage()
    {
        inviteCode = backend.family().addFamily(u"ann"_s, u"Smiths"_s, { u"bo"_s });
        // The space in the cookbook's id is deliberate input for the paths: it must arrive as
        // cb%201. The grant starts as read, so the permission row has a real change to make.
        grant = backend.family().share(u"ann"_s, u"cookbook"_s, u"cb 1"_s, u"bo"_s, u"read"_s);
    }

    // A live link of ann's cookbook.
    QString liveLink()
    {
        // Sent through ann's service, so it adds a POST to the backend's log and to ann's
        // recorder, not to the recorder of whoever joins the link later. Without a link the code
        // is an empty string.
        const std::optional<ShareLinkInfo> made = QCoro::waitFor(ann.service.createCollabLink(u"cookbook"_s, u"cb 1"_s, u"edit"_s, std::nullopt));
        return made ? made->code : QString();
    }
    QString copyLink(const Json &snapshot)
    {
        // The 20s differs from the 15s of the other rows, so the row for a copy's link shows that
        // the caller's own timeout reaches the session.
        const std::optional<ShareLinkInfo> made = QCoro::waitFor(ann.service.createShareLink(u"recipe"_s, u"r1"_s, snapshot, 20s));
        return made ? made->code : QString();
    }

    // Declared first because the devices take it in their constructors; it is also destroyed after
    // them.
    FakeBackend backend;
    Device ann { backend, u"ann"_s };
    Device bo { backend, u"bo"_s };
    Device out { backend, u"out"_s };
    QString inviteCode;
    QString grant;
};

// Waits until the task is done and drops its result. Waiting matters: the request must be answered
// and logged before a row looks for it. Dropping the result lets rows that expect a refusal, such
// as 404 or 409, be written like the others.
template<typename T>
void settle(QCoro::Task<T> task)
{
    QCoro::waitFor(std::move(task));
}

// What one request of the table must look like at the backend.
struct RequestRow
{
    // Shown in the trace of a failed check, to tell which row it belongs to.
    const char *name;
    // Sends the request; answers the device whose session carried it (none for an anonymous read).
    std::function<RequestStage::Device *(RequestStage &)> send;
    QByteArray method;
    // The target exactly as it arrives, its segments encoded.
    std::function<QString(RequestStage &)> target;
    // Compared with the presence of an Authorization header only, not its content. The rows below
    // all expect one; the reads without it have their own test.
    bool withToken;
    std::chrono::milliseconds limit;
    // The status the backend logged for the request, not what the service made of it.
    int status;
};

// Encodes the slash too, so an id stays one path segment: "a/b c" becomes "a%2Fb%20c". The encoded
// form is plain ASCII, so the Latin-1 conversion loses nothing.
QString encodedSegment(const QString &segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

// The rows are independent of each other, so one can end the family or remove bo while a later one
// still finds both.
TEST(BackendRequests, EveryRequestGoesToItsPathWithItsCredentialsAndLimit)
{
    const QList<RequestRow> rows = {
        { "the family",
            [](RequestStage &s) {
                settle(s.ann.service.getFamily());
                return &s.ann;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/family"_s; },
            true,
            15s,
            200 },
        { "a new family",
            [](RequestStage &s) {
                settle(s.out.service.createFamily(u"Doe"_s));
                return &s.out;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/family"_s; },
            true,
            15s,
            201 },
        { "a new name",
            [](RequestStage &s) {
                settle(s.ann.service.updateName(u"Smyths"_s));
                return &s.ann;
            },
            "PATCH",
            [](RequestStage &) -> QString { return u"/v1/family"_s; },
            true,
            15s,
            200 },
        { "the family ended",
            [](RequestStage &s) {
                settle(s.ann.service.deleteFamily());
                return &s.ann;
            },
            "DELETE",
            [](RequestStage &) -> QString { return u"/v1/family"_s; },
            true,
            15s,
            200 },
        { "a join",
            [](RequestStage &s) {
                settle(s.out.service.joinFamily(s.inviteCode));
                return &s.out;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/family/join"_s; },
            true,
            15s,
            200 },
        { "a leave",
            [](RequestStage &s) {
                settle(s.bo.service.leaveFamily());
                return &s.bo;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/family/leave"_s; },
            true,
            15s,
            200 },
        { "a new code",
            [](RequestStage &s) {
                settle(s.ann.service.regenerateInviteCode());
                return &s.ann;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/family/regenerate-code"_s; },
            true,
            15s,
            200 },
        { "a member removed",
            [](RequestStage &s) {
                settle(s.ann.service.removeMember(u"bo"_s));
                return &s.ann;
            },
            "DELETE",
            [](RequestStage &) -> QString { return u"/v1/family/members/bo"_s; },
            true,
            15s,
            200 },
        { "a member id encoded",
            [](RequestStage &s) {
                // Each character here would change the address if sent raw: the slash would add a
                // segment, the question mark start a query, the hash start a fragment. No member
                // has this id, hence the 404, which also shows the request was sent all the same.
                settle(s.ann.service.removeMember(u"b o/?#"_s));
                return &s.ann;
            },
            "DELETE",
            [](RequestStage &) -> QString { return u"/v1/family/members/b%20o%2F%3F%23"_s; },
            true,
            15s,
            404 },
        { "an invite previewed",
            [](RequestStage &s) {
                // The expected target appends the code as it is, so this row relies on invite
                // codes that need no encoding.
                settle(s.out.service.previewFamilyInvite(s.inviteCode));
                return &s.out;
            },
            "GET",
            [](RequestStage &s) -> QString { return u"/v1/family/invite/"_s + s.inviteCode; },
            true,
            15s,
            200 },
        { "an unknown invite, encoded",
            [](RequestStage &s) {
                settle(s.out.service.previewFamilyInvite(u"AB/C D"_s));
                return &s.out;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/family/invite/AB%2FC%20D"_s; },
            true,
            15s,
            404 },
        { "the grants",
            [](RequestStage &s) {
                settle(s.ann.service.getAllShares());
                return &s.ann;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/family/shares"_s; },
            true,
            15s,
            200 },
        { "a resource's grants",
            [](RequestStage &s) {
                settle(s.ann.service.getSharesForResource(u"cookbook"_s, u"cb 1"_s));
                return &s.ann;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/family/shares/cookbook/cb%201"_s; },
            true,
            15s,
            200 },
        { "a grant's permission",
            [](RequestStage &s) {
                settle(s.ann.service.updateSharePermission(s.grant, u"edit"_s));
                return &s.ann;
            },
            "PATCH",
            [](RequestStage &s) -> QString { return u"/v1/family/shares/"_s + encodedSegment(s.grant); },
            true,
            15s,
            200 },
        { "a grant revoked",
            [](RequestStage &s) {
                settle(s.ann.service.revokeShare(s.grant));
                return &s.ann;
            },
            "DELETE",
            [](RequestStage &s) -> QString { return u"/v1/family/shares/"_s + encodedSegment(s.grant); },
            true,
            15s,
            200 },
        { "a live link",
            [](RequestStage &s) {
                settle(s.ann.service.createCollabLink(u"cookbook"_s, u"cb 1"_s, u"edit"_s, std::nullopt));
                return &s.ann;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/share"_s; },
            true,
            15s,
            201 },
        { "a live list link refused",
            [](RequestStage &s) {
                // Has to be set before the call it is meant for. Since the log is searched from
                // its end, the expected 409 also means that no later POST to the same path was
                // answered differently.
                s.backend.family().refuseListIdNext();
                settle(s.ann.service.createCollabLink(u"shopping_list"_s, u"list_1"_s, u"full"_s, Json { { "name", "Groceries" } }));
                return &s.ann;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/share"_s; },
            true,
            15s,
            409 },
        { "a copy's link",
            [](RequestStage &s) {
                s.copyLink(Json { { "id", "r1" } });
                return &s.ann;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/share"_s; },
            true,
            20s,
            201 },
        { "a live link joined",
            [](RequestStage &s) {
                // Two requests reach the backend: ann's POST that makes the link, then out's join.
                // Returning out makes the limit check read the recorder that holds the join.
                const QString code = s.liveLink();
                settle(s.out.service.joinShareLink(code));
                return &s.out;
            },
            "POST",
            [](RequestStage &s) -> QString { return u"/v1/share/"_s + s.backend.family().shareLinks().last().code + u"/join"_s; },
            true,
            15s,
            200 },
        { "a copy joined",
            [](RequestStage &s) {
                // The link itself is made, with an empty snapshot, but joining it is answered with
                // 400: a copy can't be joined like a live link.
                const QString code = s.copyLink(Json::object());
                settle(s.out.service.joinShareLink(code));
                return &s.out;
            },
            "POST",
            [](RequestStage &s) -> QString { return u"/v1/share/"_s + s.backend.family().shareLinks().last().code + u"/join"_s; },
            true,
            15s,
            400 },
        { "an unknown code joined, encoded",
            [](RequestStage &s) {
                settle(s.out.service.joinShareLink(u"a/b c"_s));
                return &s.out;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/share/a%2Fb%20c/join"_s; },
            true,
            15s,
            404 },
        { "the shared content",
            [](RequestStage &s) {
                // With no value given, the expected target ends at the path, without a query.
                settle(s.bo.service.getSharedContent(std::nullopt));
                return &s.bo;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/family/shared"_s; },
            true,
            15s,
            200 },
        { "the lists pulled",
            [](RequestStage &s) {
                settle(s.bo.service.collabPull(std::nullopt));
                return &s.bo;
            },
            "GET",
            [](RequestStage &) -> QString { return u"/v1/collab/pull"_s; },
            true,
            15s,
            200 },
        { "the lists pushed",
            [](RequestStage &s) {
                // Two empty arrays still lead to a request; the row would fail if the service
                // skipped an empty push.
                settle(s.bo.service.collabPush(Json::array(), Json::array(), std::nullopt));
                return &s.bo;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/collab/push"_s; },
            true,
            15s,
            200 },
        { "a shared cookbook pushed",
            [](RequestStage &s) {
                settle(s.bo.service.collabCookbookPush({}));
                return &s.bo;
            },
            "POST",
            [](RequestStage &) -> QString { return u"/v1/collab/cookbook-push"_s; },
            true,
            15s,
            200 },
    };
    for (const RequestRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the stage, so it is in place while the stage is built and until it is
        // gone.
        test::DiagnosticCapture log;
        RequestStage stage;
        // Building the stage may already have left entries, so both sides are emptied; what is
        // found below then comes from the row's own call.
        stage.backend.clearLog();
        for (RequestStage::Device *device : { &stage.ann, &stage.bo, &stage.out }) {
            device->recorder.asked.clear();
        }
        // The call must come before the target is worked out: the join rows read the code of the
        // last link, which exists only once the row has made it.
        RequestStage::Device *device = row.send(stage);
        const QString target = row.target(stage);
        const QList<LoggedRequest> sent = stage.backend.requests();
        // Searches newest first, since a row can send more than one request. The raw target is
        // compared, so a path with the right meaning but another encoding doesn't match.
        const auto found = std::find_if(sent.crbegin(), sent.crend(), [&](const LoggedRequest &request) {
            return request.method == row.method && QString::fromLatin1(request.target) == target;
        });
        // Stops the test before the missing entry is read; as an assertion in the test's own body,
        // it also ends the rows that would follow.
        ASSERT_NE(found, sent.crend()) << target.toStdString();
        EXPECT_EQ(found->hasHeader("Authorization"), row.withToken);
        EXPECT_EQ(found->status, row.status);
        ASSERT_NE(device, nullptr);
        // The recorded path equals the target at the backend, so the service itself must do the
        // encoding and the session must add nothing to the path.
        const auto asked = std::find_if(device->recorder.asked.crbegin(), device->recorder.asked.crend(), [&](const LimitRecorder::Asked &one) {
            return one.method == row.method && one.path == target;
        });
        ASSERT_NE(asked, device->recorder.asked.crend());
        EXPECT_EQ(asked->limit, row.limit);
    }
}

// The two anonymous reads: a link's content (the probe's path) and its photos, with no credentials.
TEST(BackendRequests, TheSharesReadsAskWithoutCredentials)
{
    // Only the constants are compared here and below; no read in this test is timed.
    EXPECT_EQ(BackendFamilyService::probeTimeout, 10s);
    RequestStage stage;
    // Puts a real photo on the backend first. It goes straight to ann's session, past the recorder
    // and the family service.
    const http::Response uploaded = QCoro::waitFor(
        stage.ann.session.service().post(u"/v1/images/community-upload"_s, Json { { "base64", QByteArray("jpeg").toBase64().toStdString() } }));
    const QString photo = toQString(parseJson(QByteArrayView(uploaded.body)).value.value_or(Json()).value("path", ""));
    ASSERT_TRUE(photo.startsWith(u"community/"_s));
    const QString live = stage.copyLink(Json { { "id", "r1" }, { "imagePath", photo.toStdString() } });
    const QString gone = stage.copyLink(Json::object());
    // The link is made normally and then expired, so its code is known to the backend and answers
    // 410, unlike a code that never existed, which answers 404.
    stage.backend.family().expireShareLink(gone);
    struct Case
    {
        const char *name;
        QString code;
        QString target;
        // What the probe returns: the bare status, so it keeps 404 and 410 apart, while the read
        // turns both into the same outcome.
        std::optional<int> answered;
        ShareRead::Outcome read;
    };
    const QList<Case> cases = {
        { "a link", live, u"/v1/share/"_s + live, 200, ShareRead::Outcome::Content },
        { "an unknown code, encoded", u"a/b c?"_s, u"/v1/share/a%2Fb%20c%3F"_s, 404, ShareRead::Outcome::Expired },
        { "an expired link", gone, u"/v1/share/"_s + gone, 410, ShareRead::Outcome::Expired },
    };
    EXPECT_EQ(BackendFamilyService::shareReadTimeout, 15s);
    EXPECT_EQ(BackendFamilyService::shareReadBytes, 4 * 1024 * 1024);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Emptied per case, so that the count below covers this case's two calls alone.
        stage.backend.clearLog();
        EXPECT_EQ(QCoro::waitFor(stage.out.service.probeShareCode(test.code)), test.answered);
        const ShareRead read = QCoro::waitFor(stage.out.service.readShare(test.code));
        EXPECT_EQ(read.outcome, test.read);
        // The lookup takes the decoded path, so "a%2Fb%20c%3F" is searched as "a/b c?"; the exact
        // encoding is checked on each entry afterwards.
        const QList<LoggedRequest> sent = stage.backend.requestsTo("GET", QUrl::fromPercentEncoding(test.target.toLatin1()));
        // One request from the probe and one from the read, both to the same address; a repeated
        // or skipped request would break the count.
        ASSERT_EQ(sent.size(), 2);
        for (const LoggedRequest &one : sent) {
            EXPECT_EQ(QString::fromLatin1(one.target), test.target);
            // The device is signed in and has a token, so a missing header means the service left
            // it out on purpose.
            EXPECT_FALSE(one.hasHeader("Authorization"));
        }
    }
    // The content read is the copy the link keeps.
    const ShareRead content = QCoro::waitFor(stage.out.service.readShare(live));
    EXPECT_EQ(content.data.value("recipe", Json()).value("imagePath", ""), photo.toStdString());
    // The photo address: each segment encoded, no credentials, the bytes back.
    http::Request request;
    // The photo's path is split at its first slash: "community" becomes one segment and all the
    // rest another, with any further slash encoded. Strict mode makes a malformed address invalid
    // where the tolerant mode would repair it.
    request.url = QUrl(stage.backend.baseUrl() + u"/v1/web/images/share/"_s + encodedSegment(live) + u'/' + encodedSegment(photo.section(u'/', 0, 0)) + u'/'
            + encodedSegment(photo.section(u'/', 1)),
        QUrl::StrictMode);
    request.deadline = 15s;
    // Sent on the bare client, without session or family service, so it shows that the address
    // alone is enough to get the photo.
    const http::Response answer = QCoro::waitFor(stage.out.client->send(request));
    EXPECT_EQ(answer.status, 200);
    // The same four bytes that were uploaded as base64 above.
    EXPECT_EQ(answer.body, "jpeg");
    EXPECT_FALSE(stage.backend.requests().last().hasHeader("Authorization"));
}

} // namespace
} // namespace bw::family
