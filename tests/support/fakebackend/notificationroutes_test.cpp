/*
 * Checks registering and withdrawing device tokens by sending HTTP requests to a fake backend and
 * then reading its device list. One test follows tokens through two accounts and an account's
 * deletion; the other sends requests that must be refused and checks that an entry made beforehand
 * is untouched.
 */
#include "tests/support/fakebackend/notificationroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// Has two accounts, needed to show a device token moving from one to the other. The helpers return
// only the status, because the tests read the effect from backend.notifications().
class NotificationRoutesTest : public ::testing::Test
{
protected:
    NotificationRoutesTest()
    {
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        backend.addAccount({ .id = u"u2"_s, .email = u"bob@example.org"_s });
        tokens.insert(u"u1"_s, backend.issueToken(u"u1"_s));
        tokens.insert(u"u2"_s, backend.issueToken(u"u2"_s));
    }

    // userId empty: no Bearer token; a null body: none.
    int send(const QByteArray &method, const QString &path, const QString &userId, const Json &body)
    {
        http::Request request;
        request.method = method;
        request.url = backend.url(path);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        if (!userId.isEmpty()) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + tokens.value(userId).toUtf8() });
        }
        request.body = body.is_null() ? QByteArray() : toJsonBytes(body);
        request.deadline = 5s;
        return QCoro::waitFor(client->send(request)).status;
    }

    int registerDevice(const QString &userId, const Json &body)
    {
        return send("POST", u"/v1/notifications/register"_s, userId, body);
    }
    int unregisterDevice(const QString &userId, const Json &body)
    {
        return send("DELETE", u"/v1/notifications/unregister"_s, userId, body);
    }

    FakeBackend backend;
    // Made from backend, hence declared after it and destroyed before it.
    std::unique_ptr<http::HttpClient> client = backend.client();
    QHash<QString, QString> tokens;
};

TEST_F(NotificationRoutesTest, AnAccountRegistersAndWithdrawsOnlyItsOwnTokens)
{
    EXPECT_EQ(registerDevice(u"u1"_s, Json { { "token", "t1" }, { "platform", "android" } }), 200);
    EXPECT_EQ(registerDevice(u"u2"_s, Json { { "token", "t2" }, { "platform", "ios" } }), 200);
    // The same token again replaces its entry: the device moved to the other account.
    EXPECT_EQ(registerDevice(u"u2"_s, Json { { "token", "t1" }, { "platform", "android" } }), 200);
    // The list grows from t1 of u1 to t1 of u1 and t2 of u2. The third call removes the old t1 and
    // adds it at the end for u2, so t2 now comes first.
    const QList<RegisteredDevice> registered {
        { .userId = u"u2"_s, .token = u"t2"_s, .platform = u"ios"_s },
        { .userId = u"u2"_s, .token = u"t1"_s, .platform = u"android"_s },
    };
    EXPECT_EQ(backend.notifications().devices(), registered);

    // Another account's token stays, whatever the answer says.
    EXPECT_EQ(unregisterDevice(u"u1"_s, Json { { "token", "t2" } }), 200);
    // Both are still there, since the request of u1 matched no entry of its own.
    EXPECT_EQ(backend.notifications().devicesOf(u"u2"_s).size(), 2);
    EXPECT_EQ(unregisterDevice(u"u2"_s, Json { { "token", "t2" } }), 200);
    EXPECT_EQ(backend.notifications().devicesOf(u"u2"_s).size(), 1);

    // t1 is still registered at this point, so the empty list afterwards shows that the deletion
    // removed it.
    backend.deleteAccount(u"u2"_s);
    EXPECT_TRUE(backend.notifications().devices().isEmpty());
}

TEST_F(NotificationRoutesTest, ARequestWithoutATokenOrItsFieldsKeepsNothing)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        QString userId;
        Json body;
        int status;
    };
    const Case cases[] = {
        { "register without a Bearer token", "POST", u"/v1/notifications/register"_s, {}, Json { { "token", "t" }, { "platform", "android" } }, 401 },
        { "register without a platform", "POST", u"/v1/notifications/register"_s, u"u1"_s, Json { { "token", "t" } }, 400 },
        { "register with a number for a token", "POST", u"/v1/notifications/register"_s, u"u1"_s, Json { { "token", 7 }, { "platform", "android" } }, 400 },
        { "unregister without a Bearer token", "DELETE", u"/v1/notifications/unregister"_s, {}, Json { { "token", "t" } }, 401 },
        { "unregister without a body", "DELETE", u"/v1/notifications/unregister"_s, u"u1"_s, Json(), 400 },
    };
    // Gives the cases something to lose: with an empty list, an unregister that wrongly went
    // through would leave no trace.
    ASSERT_EQ(registerDevice(u"u1"_s, Json { { "token", "t" }, { "platform", "android" } }), 200);
    for (const Case &c : cases) {
        // Names the case in the failure messages of the checks below, which would otherwise look
        // the same for every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.method, c.path, c.userId, c.body), c.status);
        // Ends the test on an empty list, on which first() must not be called.
        ASSERT_EQ(backend.notifications().devices().size(), 1);
        // The size alone would not show "t" registered again without a platform, as that replaces
        // the entry and the count stays 1.
        EXPECT_EQ(backend.notifications().devices().first().platform, u"android"_s);
    }
}

} // namespace
} // namespace bw::test
