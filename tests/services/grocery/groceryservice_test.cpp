/*
 * Tests linking a Kroger account: the service opens the sign-in page with a random state, trades
 * the code from the callback for tokens through the backend, and keeps them in the secure store
 * until disconnect() removes them. An exchange works only after a sign-in was started and only
 * with that sign-in's state, which a successful exchange uses up. Store, clock and browser are
 * fakes, while the requests go to a local TLS server. The tests therefore judge by what was
 * stored, sent and logged as well as by the returned result.
 */
#include "app/services/grocery/groceryservice.h"

#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::grocery {
namespace {

using test::LocalHttpServer;
using test::Response;

// Goes out as the bearer token of the backend requests, and must not turn up in the log.
constexpr QStringView tokenOfUser = u"user-token-7";
// Both grocery tokens contain the word SECRET, so one search of the log finds either of them. The
// JSON answers below spell the values out again, so a change here has to be made there too.
constexpr QStringView secretAccess = u"acc-SECRET-1";
constexpr QStringView secretRefresh = u"ref-SECRET-2";

class GroceryServiceTest : public ::testing::Test
{
protected:
    // The session is signed in first, so the exchange request carries the user's token.
    GroceryServiceTest()
    {
        session.signIn(u"user-1"_s, tokenOfUser.toString());
        // 2026-03-10 12:00:00 UTC; the tests run with TZ=UTC, so local times read the same.
        clock.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    }

    // Services made here share the fixture's store, clock and launcher and differ only in the
    // client id; an empty id stands for a build without one.
    GroceryService makeService(QString clientId)
    {
        GrocerySettings settings;
        settings.clientId = std::move(clientId);
        return GroceryService({ .backend = backend, .store = store, .clock = clock, .launcher = launcher }, settings);
    }

    // Starts a sign-in and answers the state it sent along.
    QString startSignIn(GroceryService &service)
    {
        EXPECT_TRUE(QCoro::waitFor(service.krogerStartOAuthLogin()));
        // The launcher keeps the pages of the whole test, so the last one belongs to the sign-in
        // just started.
        const QUrl opened(launcher.launched().constLast());
        return QUrlQuery(opened).queryItemValue(u"state"_s);
    }

    // Runs a whole link: sets the server's answer, starts a new sign-in and returns its own state
    // with the code. Because the state is new each time, a test can call this again and again.
    bool linkWith(GroceryService &service, const Response &answer)
    {
        server.route("POST", exchangePath, answer);
        const QString state = startSignIn(service);
        return QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, state));
    }

    // Declared first, so it captures from the start and is the last to go.
    test::DiagnosticCapture log;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    MemorySecureStore store;
    FakeClock clock;
    FakeUrlLauncher launcher;
    // Stays last: makeService() uses backend, store, clock and launcher, which have to be built by
    // then.
    GroceryService service = makeService(u"client-42"_s);
};

TEST_F(GroceryServiceTest, WithoutAClientIdNoSignInStarts)
{
    GroceryService unconfigured = makeService(QString());
    EXPECT_FALSE(QCoro::waitFor(unconfigured.krogerStartOAuthLogin()));
    EXPECT_TRUE(launcher.launched().isEmpty());
    EXPECT_FALSE(unconfigured.hasPendingSignIn());
    // The attempt ends before the store is touched, not even for a read or a removal that the fake
    // would have recorded.
    EXPECT_TRUE(store.operations().isEmpty());
    EXPECT_EQ(log.linesOf(u"Kroger"), QStringList { u"[Kroger] Missing KROGER_CLIENT_ID — cannot start OAuth flow"_s });
}

TEST_F(GroceryServiceTest, TheSignInOpensTheBrowserWithARandomState)
{
    // The launcher is left at its initial outcome here; startSignIn() itself expects the start to
    // succeed.
    const QString first = startSignIn(service);
    const QUrl opened(launcher.launched().value(0));
    EXPECT_EQ(opened.scheme(), u"https"_s);
    EXPECT_EQ(opened.host(), u"api.kroger.com"_s);
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::ExternalApplication);
    const QUrlQuery query(opened);
    // Decoded before comparing, because the redirect address may be percent-encoded inside the
    // query.
    EXPECT_EQ(query.queryItemValue(u"client_id"_s, QUrl::FullyDecoded), u"client-42"_s);
    EXPECT_EQ(query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded), u"brindlewick://kroger-callback"_s);
    EXPECT_EQ(query.queryItemValue(u"response_type"_s), u"code"_s);
    // Checks the length only; that the state is not a constant shows below, where a second start
    // gives another one.
    EXPECT_GE(first.size(), 40);
    EXPECT_EQ(service.pendingState(), first);
    // A second start outdates the first sign-in.
    launcher.setOutcome(FakeUrlLauncher::Outcome::Opened);
    EXPECT_TRUE(QCoro::waitFor(service.krogerStartOAuthLogin()));
    const QString second = QUrlQuery(QUrl(launcher.launched().value(1))).queryItemValue(u"state"_s);
    EXPECT_NE(second, first);
    // Only one sign-in is pending at a time, so a callback with the first state would no longer
    // match.
    EXPECT_EQ(service.pendingState(), second);
}

TEST_F(GroceryServiceTest, ABrowserThatDoesNotTakeThePageLeavesNothingPending)
{
    // A launcher that reports failure and one that throws must look the same to the caller: false,
    // with no exception passed on and no state left behind.
    for (const FakeUrlLauncher::Outcome outcome : { FakeUrlLauncher::Outcome::NotOpened, FakeUrlLauncher::Outcome::Throws }) {
        launcher.setOutcome(outcome);
        EXPECT_FALSE(QCoro::waitFor(service.krogerStartOAuthLogin()));
        EXPECT_FALSE(service.hasPendingSignIn());
    }
}

TEST_F(GroceryServiceTest, TheExchangeSendsTheCodeAndStoresTheTokens)
{
    // An earlier link's token, to be overwritten by the one in the answer. Presetting is not
    // recorded as an operation, so the list checked below holds only the service's own writes.
    store.preset(keys::cartRefreshToken.toString(), u"older-refresh"_s);
    const bool linked = linkWith(service, Response::json(u"{\"access_token\": \"acc-SECRET-1\", \"refresh_token\": \"ref-SECRET-2\", \"expires_in\": 3600}"));
    EXPECT_TRUE(linked);
    ASSERT_EQ(server.requestCount(), 1);
    const test::RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, u"/v1/grocery/kroger/exchange-code"_s);
    EXPECT_EQ(request.header("Authorization"), "Bearer user-token-7");
    // The body is parsed and written again before comparing, so spacing in the request does not
    // matter.
    EXPECT_EQ(toJsonText(parseJson(QByteArrayView(request.body)).value.value_or(Json())),
        u"{\"code\":\"the-code\",\"redirect_uri\":\"brindlewick://kroger-callback\"}"_s);
    EXPECT_EQ(store.values().value(keys::cartToken.toString()), secretAccess.toString());
    EXPECT_EQ(store.values().value(keys::cartRefreshToken.toString()), secretRefresh.toString());
    // 12:00 on the fake clock plus 3600 seconds gives 13:00, written as local time without a zone.
    EXPECT_EQ(store.values().value(keys::tokenExpiry.toString()), u"2026-03-10T13:00:00.000"_s);
    // The order is part of the check: access token, refresh token, then expiry.
    EXPECT_EQ(store.operations(),
        (QStringList { u"write grocery_kroger_cart_token"_s, u"write grocery_kroger_cart_refresh_token"_s, u"write grocery_kroger_token_expiry"_s }));
    EXPECT_EQ(log.linesOf(u"Kroger"),
        (QStringList { u"[Kroger] Exchanging auth code via proxy..."_s,
            u"[Kroger] Token exchange → 200"_s,
            u"[Kroger] Cart tokens saved, expires 2026-03-10T13:00:00.000"_s }));
    // No line carries a token, the user's or the grocery service's.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"SECRET"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(tokenOfUser)) << line.toStdString();
    }
    // The pending sign-in is used up: the same callback again sends nothing.
    EXPECT_FALSE(service.hasPendingSignIn());
    // The first page's state is sent once more. The request count staying at 1 proves that the
    // refusal happens before anything goes out.
    EXPECT_FALSE(QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, QUrlQuery(QUrl(launcher.launched().value(0))).queryItemValue(u"state"_s))));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(GroceryServiceTest, AnAnswerWithoutLifetimeOrRefreshTokenKeepsTheDefaults)
{
    store.preset(keys::cartRefreshToken.toString(), u"older-refresh"_s);
    // Moves the clock off the whole millisecond, so the stored time needs six digits after the
    // point, .000250, where the test above has three.
    clock.advanceMicros(250);
    EXPECT_TRUE(linkWith(service, Response::json(u"{\"access_token\": \"acc-SECRET-1\", \"refresh_token\": null}")));
    // Without expires_in the token is taken to last 30 minutes: 12:00 becomes 12:30.
    EXPECT_EQ(store.values().value(keys::tokenExpiry.toString()), u"2026-03-10T12:30:00.000250"_s);
    // A null refresh token is treated like a missing one: the stored one is neither overwritten
    // nor removed.
    EXPECT_EQ(store.values().value(keys::cartRefreshToken.toString()), u"older-refresh"_s);
    EXPECT_FALSE(store.operations().contains(u"write grocery_kroger_cart_refresh_token"_s));
}

TEST_F(GroceryServiceTest, CallbacksOfNoPendingSignInSendNothing)
{
    // The server would accept an exchange, so the refusals below come from the service's own check
    // of the state.
    server.route("POST", exchangePath, Response::json(u"{\"access_token\": \"a\"}"));
    // No sign-in has been started at this point, so there is no state that could match.
    EXPECT_FALSE(QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, u"guessed"_s)));
    startSignIn(service);
    EXPECT_FALSE(QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, u"another"_s)));
    // A callback without a state is refused as well, even though a sign-in is pending.
    EXPECT_FALSE(QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, std::nullopt)));
    // A wrong state does not cost the real callback its sign-in.
    EXPECT_TRUE(service.hasPendingSignIn());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(store.operations().isEmpty());
}

// One bad answer with the start of the last Kroger line it should leave; only the beginning is
// compared, so more text may follow.
struct FailedAnswer
{
    const char *name;
    Response answer;
    QString logged;
};

TEST_F(GroceryServiceTest, AFailedOrMalformedAnswerStoresNothing)
{
    // Two cases hold a good access token but a bad lifetime, and still nothing may be stored. The
    // whole answer therefore has to be checked before the first write.
    const QList<FailedAnswer> answers {
        { "a refusal", Response::json(u"{\"error\": \"invalid_grant\"}", 401), u"[Kroger] 401"_s },
        { "no access token",
            Response::json(u"{\"refresh_token\": \"ref-SECRET-2\", \"expires_in\": 60}"),
            u"[Kroger] Token exchange error: the answer holds no access_token"_s },
        { "a null access token", Response::json(u"{\"access_token\": null}"), u"[Kroger] Token exchange error: the answer holds no access_token"_s },
        { "an access token that is a number", Response::json(u"{\"access_token\": 5}"), u"[Kroger] Token exchange error: access_token is not text"_s },
        { "a lifetime as text",
            Response::json(u"{\"access_token\": \"acc-SECRET-1\", \"expires_in\": \"3600\"}"),
            u"[Kroger] Token exchange error: expires_in is not a whole number of seconds"_s },
        { "a lifetime with a fraction",
            Response::json(u"{\"access_token\": \"acc-SECRET-1\", \"expires_in\": 1.5}"),
            u"[Kroger] Token exchange error: expires_in is not a whole number of seconds"_s },
        { "a list", Response::json(u"[\"acc-SECRET-1\"]"), u"[Kroger] Token exchange error: the answer is not a JSON object"_s },
        { "no JSON", Response::text(u"acc-SECRET-1"), u"[Kroger] Token exchange error: the answer is not JSON"_s },
    };
    for (const FailedAnswer &failed : answers) {
        SCOPED_TRACE(failed.name);
        // The cases share one fixture, so the stored token, the operations and the log are reset
        // for each; otherwise one case's lines could satisfy the next.
        store.preset(keys::cartToken.toString(), u"earlier"_s);
        store.clearOperations();
        log.clear();
        EXPECT_FALSE(linkWith(service, failed.answer));
        EXPECT_TRUE(store.operations().isEmpty());
        EXPECT_EQ(store.values().value(keys::cartToken.toString()), u"earlier"_s);
        const QStringList lines = log.linesOf(u"Kroger");
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith(failed.logged)) << lines.last().toStdString();
        // Matters most for the list and the plain text, whose content is the token itself: the
        // message about a bad answer must not quote it.
        for (const QString &line : lines) {
            EXPECT_FALSE(line.contains(u"SECRET"_s)) << line.toStdString();
        }
    }
}

TEST_F(GroceryServiceTest, NoConnectionIsAFailure)
{
    server.close();
    // Starting a sign-in still works with the server closed, because it only opens the browser;
    // the failure comes with the exchange.
    const QString state = startSignIn(service);
    EXPECT_FALSE(QCoro::waitFor(service.krogerExchangeAuthCode(u"the-code"_s, state)));
    EXPECT_TRUE(log.linesOf(u"Kroger").last().startsWith(u"[Kroger] Token exchange error: "_s));
    EXPECT_TRUE(store.operations().isEmpty());
}

TEST_F(GroceryServiceTest, AStoreThatFailsEndsTheLinkAsAFailure)
{
    // The expiry is written last, so this failure comes after the access token's write succeeded,
    // and the link must still be reported as failed.
    store.failOn(keys::tokenExpiry.toString());
    EXPECT_FALSE(linkWith(service, Response::json(u"{\"access_token\": \"acc-SECRET-1\"}")));
    EXPECT_TRUE(log.linesOf(u"Kroger").last().startsWith(u"[Kroger] Token exchange error: "_s));
}

TEST_F(GroceryServiceTest, DisconnectRemovesTheFiveKeysInOrder)
{
    store.preset(keys::cartToken.toString(), u"a"_s);
    store.preset(keys::cartRefreshToken.toString(), u"r"_s);
    // Stands for an entry that is not the grocery service's; disconnecting must leave it alone.
    store.preset(u"auth_jwt"_s, u"kept"_s);
    // disconnect() returns no value, so it is wrapped in a task that answers true when it got to
    // the end. The service is passed as a parameter because a coroutine keeps its parameters in
    // its own frame, but not a lambda's captures.
    const test::TaskOutcome<bool> outcome = test::outcomeOf([](GroceryService &s) -> QCoro::Task<bool> {
        QCoro::Task<> disconnecting = s.disconnect();
        co_await std::move(disconnecting);
        co_return true;
    }(service));
    EXPECT_TRUE(outcome.value.has_value());
    // Only two of the five keys were present, yet each is removed without looking first, so
    // nothing depends on how far an earlier link got.
    EXPECT_EQ(store.operations(),
        (QStringList { u"remove grocery_kroger_search_token"_s,
            u"remove grocery_kroger_cart_token"_s,
            u"remove grocery_kroger_cart_refresh_token"_s,
            u"remove grocery_kroger_location_id"_s,
            u"remove grocery_kroger_token_expiry"_s }));
    EXPECT_EQ(store.values().keys(), QStringList { u"auth_jwt"_s });
}

TEST_F(GroceryServiceTest, DisconnectPassesAFailingStoreOn)
{
    // A device that never linked an account has nothing to remove, and that is no failure.
    MemorySecureStore empty;
    // Gets a store of its own, so the failure set below concerns this service alone.
    GroceryService fresh({ .backend = backend, .store = empty, .clock = clock, .launcher = launcher }, {});
    const auto disconnected = [](GroceryService &s) -> QCoro::Task<bool> {
        QCoro::Task<> disconnecting = s.disconnect();
        co_await std::move(disconnecting);
        co_return true;
    };
    EXPECT_TRUE(test::outcomeOf(disconnected(fresh)).value.has_value());
    // The third of the five removals, so the failure comes in the middle of the run.
    empty.failOn(keys::cartRefreshToken.toString());
    const test::TaskOutcome<bool> failed = test::outcomeOf(disconnected(fresh));
    // The store's error reaches the caller with its type, unlike in the exchange, where a store
    // failure is logged and becomes false.
    EXPECT_TRUE(failed.failureAs<SecureStoreError>().has_value());
}

} // namespace
} // namespace bw::grocery
