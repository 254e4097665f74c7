/*
 * Runs browser sign-ins over real loopback sockets against a fake backend that plays the provider
 * and a fake browser that records the address it is handed. Some tests let signIn() run through on
 * its own. Others call start(), which keeps the browser from following the address, then send raw
 * requests to the listening port and end the attempt with follow() or cancel(), taking the outcome
 * from finish(). An outcome carries a result, a failure text, or neither when the attempt merely
 * ended. The log, backend, browser and sign-in object are built anew for each fixture test.
 */
#include "app/services/account/desktopgoogleauth.h"

#include "app/services/account/pkce.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/fakebackend/rawhttp.h"

#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::account {
namespace {

using test::FakeBrowser;
using test::rawGet;
using test::RawHttpAnswer;

// The page tells the tests which branch answered. The mismatch page leaves the attempt waiting,
// while the signed-in and cancelled pages end it. The failed page serves both kinds: a refused
// request, after which the wait goes on, and a redirect with the right state but no code, which
// ends it.
constexpr QStringView signedInPage = u"Signed in successfully! You can close this tab and return to Brindlewick.";
constexpr QStringView cancelledPage = u"Sign-in was cancelled or failed. You can close this tab.";
constexpr QStringView failedPage = u"Sign-in failed. Please try again.";
constexpr QStringView mismatchPage = u"Sign-in failed (state mismatch). Please try again.";

// The whole document the browser gets for a message, as it must read byte for byte.
QByteArray pageFor(QStringView message)
{
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head><meta charset=\"utf-8\"><title>Brindlewick</title></head>\n"
           "<body><h1>Brindlewick</h1><p>"
        + message.toUtf8()
        + "</p></body>\n"
          "</html>\n";
}

QHostAddress ipv4Loopback()
{
    return QHostAddress(QHostAddress::LocalHost);
}

// Whether this machine can listen on ::1 at all.
bool machineHasIpv6Loopback()
{
    // Port 0 lets the system pick a free port, so listen() does not fail over a taken port. The
    // probe's destructor releases the port again on return.
    QTcpServer probe;
    return probe.listen(QHostAddress(QHostAddress::LocalHostIPv6), 0);
}

// An attempt under way, its browser page not followed yet.
struct Waiting
{
    // A task can be moved but not copied, so a Waiting is passed by reference and finish() moves
    // this member out.
    QCoro::Task<BrowserSignInOutcome> task;
    quint16 port = 0;
    QUrl address;
    QString state;
};

// Holds what an attempt needs, plus helpers that run a coroutine to its end inside a plain test
// body. The helpers that wait do so in an event loop, which is also what lets the listener in this
// same thread accept and answer.
class DesktopGoogleAuthTest : public ::testing::Test
{
protected:
    // The account and the consent name the same user, u1. That user is the one the exchanged token
    // must lead back to.
    DesktopGoogleAuthTest()
    {
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        backend.setConsent({ .userId = u"u1"_s });
    }

    // Runs while the auth member is being initialised, before the constructor's body, so it may
    // read only members declared above auth. Tests that need other values change the returned copy
    // and build a DesktopGoogleAuth of their own.
    GoogleSignInSettings settings() const
    {
        GoogleSignInSettings made;
        made.authorizationEndpoint = backend.authorizationEndpoint();
        made.clientId = backend.clientId();
        // Long enough for every test that does not wait for it.
        made.redirectWait = 20s;
        // Short, because one test waits for a silent connection to run into this limit.
        made.connectionWait = 300ms;
        return made;
    }

    // Starts a sign-in whose browser only records the address, so that the test acts first.
    Waiting start(DesktopGoogleAuth &signIn)
    {
        // Stays off for the rest of the test unless it is turned on again. follow() still makes
        // the visit when a test asks for it.
        browser.setFollows(false);
        // The coroutine starts running inside the call, so the port and the opened address can be
        // read on the next lines without waiting.
        Waiting waiting { signIn.signIn() };
        waiting.port = signIn.listeningPort();
        EXPECT_NE(waiting.port, 0);
        EXPECT_FALSE(browser.opened().isEmpty());
        // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value. Without this check constLast() would run on an empty list.
        if (!browser.opened().isEmpty()) {
            // The browser keeps the addresses of earlier attempts too, so after a second start()
            // in one test the last one belongs to the new attempt.
            waiting.address = browser.opened().constLast().url;
            waiting.state = QUrlQuery(waiting.address).queryItemValue(u"state"_s);
        }
        return waiting;
    }
    Waiting start()
    {
        return start(auth);
    }

    // The default wait of 5 s is well above the 300 ms connection limit, so a close by the
    // listener is seen before the client gives up.
    RawHttpAnswer send(const QByteArray &bytes, quint16 port, const QHostAddress &address = ipv4Loopback(), std::chrono::milliseconds wait = 5s)
    {
        return QCoro::waitFor(test::rawHttpExchange(address, port, bytes, wait));
    }

    FakeBrowser::Visit follow()
    {
        return QCoro::waitFor(browser.follow());
    }

    // Moves the task out, so call it once per Waiting. The port, address and state stay readable
    // afterwards.
    static BrowserSignInOutcome finish(Waiting &waiting)
    {
        return QCoro::waitFor(std::move(waiting.task));
    }

    // Still waiting: the attempt has not ended and listens at the same port.
    void expectStillWaiting(const Waiting &waiting)
    {
        // Looks at the auth member's port, so this fits attempts started on auth and not those of
        // a sign-in object a test made itself.
        EXPECT_FALSE(waiting.task.isReady());
        EXPECT_EQ(auth.listeningPort(), waiting.port);
    }

    // A refused connection means that nothing listens there. Checking the error as well keeps a
    // mere timeout from passing for a closed port.
    void expectPortRefused(quint16 port)
    {
        const RawHttpAnswer answer = send(rawGet("/", port), port);
        EXPECT_FALSE(answer.connected);
        EXPECT_EQ(answer.error, QAbstractSocket::ConnectionRefusedError);
    }

    // No captured line holds any of the secrets.
    void expectNothingSecretLogged(const QStringList &secrets)
    {
        // Sees the lines captured so far, so it belongs after the steps whose logging is in
        // question.
        for (const QString &line : log.lines()) {
            for (const QString &secret : secrets) {
                // Every line contains the empty string, so an empty secret would fail with a
                // misleading message. It would also mean that the test never got hold of the
                // value.
                ASSERT_FALSE(secret.isEmpty());
                EXPECT_FALSE(line.contains(secret)) << line.toStdString();
            }
        }
    }

    // The order of these members matters. The log comes first, the browser takes the backend, and
    // auth takes the browser and, through settings(), reads the backend. Destruction runs the
    // other way round, so auth goes before what it refers to.
    test::DiagnosticCapture log;
    test::FakeBackend backend;
    FakeBrowser browser { backend };
    DesktopGoogleAuth auth { browser, settings() };
};

// The plain successful run: the browser follows by itself and the test looks at the outcome, the
// address, the page and the log afterwards.
TEST_F(DesktopGoogleAuthTest, SignsInThroughTheSystemBrowserAndTheLoopbackRedirect)
{
    const BrowserSignInOutcome outcome = QCoro::waitFor(auth.signIn());
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_FALSE(outcome.failure.has_value());

    // The address went to the opener once, for an application outside this one.
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.opened().constFirst().mode, UrlLauncher::Mode::ExternalApplication);

    const QUrl address = browser.opened().constFirst().url;
    // The group captures the port, which the system chose and the expected address below needs.
    const QRegularExpressionMatch redirect = QRegularExpression(u"^http://127\\.0\\.0\\.1:([0-9]+)$"_s).match(outcome.result->redirectUri);
    ASSERT_TRUE(redirect.hasMatch()) << outcome.result->redirectUri.toStdString();
    const QString state = QUrlQuery(address).queryItemValue(u"state"_s);
    const QString verifier = outcome.result->codeVerifier;
    // Base64url carries 6 bits a character and is unpadded here. 32 bytes are 256 bits and need 43
    // characters; the state's 16 bytes are 128 bits and need 22.
    EXPECT_TRUE(QRegularExpression(u"^[A-Za-z0-9_-]{43}$"_s).match(verifier).hasMatch()) << verifier.toStdString();
    EXPECT_TRUE(QRegularExpression(u"^[A-Za-z0-9_-]{22}$"_s).match(state).hasMatch()) << state.toStdString();
    // The nine parameters in their order, form-encoded, at the provider's endpoint.
    const QString expected = backend.authorizationEndpoint().toString() + u"?client_id=test-client&redirect_uri=http%3A%2F%2F127.0.0.1%3A"_s
        + redirect.captured(1) + u"&response_type=code&scope=openid+email+profile&state="_s + state + u"&code_challenge="_s + pkceChallenge(verifier)
        + u"&code_challenge_method=S256&access_type=offline&prompt=select_account"_s;
    // Compared as text in its encoded form, so a change in order or a space written as %20 instead
    // of a plus would show.
    EXPECT_EQ(address.toString(QUrl::FullyEncoded), expected);

    // The code is the provider's, decoded from the redirect, and the browser read the success page.
    ASSERT_TRUE(browser.waitForVisits(1));
    // The attempt can end before the browser has read its page, hence the wait for the visit
    // before its parts are examined.
    ASSERT_EQ(browser.visits().size(), 1);
    const FakeBrowser::Visit visit = browser.visits().constFirst();
    EXPECT_EQ(visit.providerStatus, 302);
    // FullyDecoded matters for a code with escaped characters: 4%2F0 in the redirect has to
    // compare as 4/0.
    EXPECT_EQ(outcome.result->code, QUrlQuery(visit.redirect).queryItemValue(u"code"_s, QUrl::FullyDecoded));
    ASSERT_TRUE(visit.page.has_value());
    EXPECT_EQ(visit.page->status(), 200);
    EXPECT_EQ(visit.page->header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(visit.page->header("Cache-Control"), "no-store");
    EXPECT_EQ(visit.page->body(), pageFor(signedInPage));

    // The whole list is compared, so an extra line from the sign-in fails the test as much as a
    // missing one.
    EXPECT_EQ(log.linesOf(u"DesktopGoogleAuth"),
        (QStringList {
            u"[DesktopGoogleAuth] Listening on "_s + outcome.result->redirectUri, u"[DesktopGoogleAuth] Got auth code, returning for server exchange"_s }));
    expectNothingSecretLogged({ outcome.result->code, verifier, state });
}

// Shows that the three parts of a result belong together: the code is sent with the verifier and
// redirect address of the same attempt, and the backend must answer 201 with a token for u1.
TEST_F(DesktopGoogleAuthTest, TheFakeBackendsExchangeAcceptsTheCodeWithTheVerifierAndRedirect)
{
    const BrowserSignInOutcome outcome = QCoro::waitFor(auth.signIn());
    ASSERT_TRUE(outcome.result.has_value());

    Json body = Json::object();
    body["code"] = jsonString(outcome.result->code);
    body["code_verifier"] = jsonString(outcome.result->codeVerifier);
    body["redirect_uri"] = jsonString(outcome.result->redirectUri);
    http::Request request;
    request.method = "POST";
    request.url = backend.url(u"/v1/auth/google/desktop-exchange");
    request.headers.append(http::Header { "Content-Type"_ba, "application/json"_ba });
    request.body = toJsonBytes(body);
    const std::unique_ptr<http::HttpClient> client = backend.client();
    const http::Response response = QCoro::waitFor(client->send(std::move(request)));
    EXPECT_EQ(response.status, 201) << response.body.toStdString();
    const std::optional<Json> answer = parseJson(QByteArrayView(response.body)).value;
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(stringAt(*answer, "token").has_value());
    // The check above does not stop the test, so a missing token falls back to an empty string and
    // fails here as a wrong user.
    EXPECT_EQ(backend.userIdForToken(stringAt(*answer, "token").value_or(QString())), u"u1"_s);
}

TEST_F(DesktopGoogleAuthTest, ListensOnTheLoopbackAddressesAndNoOther)
{
    Waiting waiting = start();
    const bool ipv6 = machineHasIpv6Loopback();

    // Only the connection counts here. Nothing is sent, and the client leaves after 100 ms, before
    // the listener's own limit of 300 ms.
    EXPECT_TRUE(send({}, waiting.port, ipv4Loopback(), 100ms).connected);
    if (ipv6) {
        EXPECT_TRUE(send({}, waiting.port, QHostAddress(QHostAddress::LocalHostIPv6), 100ms).connected);
    }
    // 127.0.0.2 is loopback too, and shows that the listener is bound to the one address.
    QList<QHostAddress> others { QHostAddress(u"127.0.0.2"_s) };
    // Adds the machine's own network addresses, leaving out the two the listener is meant to use.
    // A listener bound to all interfaces would accept on these.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address != ipv4Loopback() && address != QHostAddress(QHostAddress::LocalHostIPv6)) {
            others.append(address);
        }
    }
    for (const QHostAddress &address : std::as_const(others)) {
        SCOPED_TRACE(address.toString().toStdString());
        const RawHttpAnswer answer = send(rawGet("/", waiting.port), waiting.port, address, 2s);
        EXPECT_FALSE(answer.connected);
        EXPECT_EQ(answer.error, QAbstractSocket::ConnectionRefusedError);
    }
    // Bare connections must not count as a redirect, so the attempt is still up and has to be
    // cancelled before the test ends.
    expectStillWaiting(waiting);
    auth.cancel();
    finish(waiting);
}

TEST_F(DesktopGoogleAuthTest, EachAttemptTakesAFreePortTheSystemChooses)
{
    Waiting first = start();
    auth.cancel();
    finish(first);
    // Another program now holds the first attempt's port.
    QTcpServer holder;
    // Listening here works only because the cancelled attempt gave its port up. Holding it then
    // forces the second attempt onto another one.
    ASSERT_TRUE(holder.listen(ipv4Loopback(), first.port));

    Waiting second = start();
    EXPECT_NE(second.port, first.port);
    browser.setFollows(true);
    const FakeBrowser::Visit visit = follow();
    // The redirect must go to the port of the running attempt, not to the one the other program
    // now holds.
    EXPECT_EQ(visit.redirect.port(), second.port);
    EXPECT_TRUE(finish(second).result.has_value());
}

TEST_F(DesktopGoogleAuthTest, OnceTheCodeCameThePortIsClosedForGood)
{
    Waiting waiting = start();
    const FakeBrowser::Visit visit = follow();
    ASSERT_TRUE(visit.page.has_value());
    EXPECT_EQ(visit.page->body(), pageFor(signedInPage));
    EXPECT_TRUE(finish(waiting).result.has_value());

    // Zero is what listeningPort() gives when nothing listens.
    EXPECT_EQ(auth.listeningPort(), 0);
    expectPortRefused(waiting.port);
    // The same redirect again finds nothing, on either loopback.
    const QByteArray again = rawGet(visit.redirect.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), waiting.port);
    // Without scheme and authority the redirect is down to its path and query, the form a request
    // line takes, such as /?state=...&code=....
    EXPECT_FALSE(send(again, waiting.port).connected);
    if (machineHasIpv6Loopback()) {
        EXPECT_FALSE(send(again, waiting.port, QHostAddress(QHostAddress::LocalHostIPv6)).connected);
    }
}

// An attempt that runs out of time ends with neither result nor failure, just as a cancelled one
// does. Only the log tells them apart.
TEST_F(DesktopGoogleAuthTest, TimesOutWithoutACodeAndFreesThePort)
{
    GoogleSignInSettings shortWait = settings();
    shortWait.redirectWait = 200ms;
    // The settings are handed over at construction, so the shorter wait needs an object of its
    // own. It shares the fixture's browser.
    DesktopGoogleAuth impatient(browser, shortWait);
    Waiting waiting = start(impatient);

    const BrowserSignInOutcome outcome = finish(waiting);
    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] Timed out waiting for redirect"_s)) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(impatient.listeningPort(), 0);
    expectPortRefused(waiting.port);
}

TEST_F(DesktopGoogleAuthTest, RefusesOtherRequestsAndKeepsWaiting)
{
    Waiting waiting = start();
    // Carries the right state and a code, so a listener that overlooked the method or the path
    // would sign in with "stolen". The state is base64url and needs no escaping in a target. For
    // the other path, sliced(1) drops the slash: /callback?state=....
    const QByteArray rightQuery = "/?state=" + waiting.state.toLatin1() + "&code=stolen";
    const struct
    {
        const char *name;
        // The two long requests pass 8 KiB, which is 8192 bytes, in different places. One has 9216
        // filler bytes in its request line; the other has 8192 in a header, which the bytes around
        // them take over the limit.
        QByteArray request;
        int status;
        // False for HEAD, whose answer must not have a body. Its headers are still checked.
        bool withBody;
    } cases[] = {
        { "POST", "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhello", 405, true },
        { "PUT with this attempt's state", "PUT " + rightQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405, true },
        { "HEAD", "HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405, false },
        { "favicon", rawGet("/favicon.ico", waiting.port), 404, true },
        { "another path with this attempt's state", rawGet("/callback" + rightQuery.sliced(1), waiting.port), 404, true },
        { "a 9 KiB request line", "GET /?x=" + QByteArray(9 * 1024, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400, true },
        { "headers past 8 KiB", "GET / HTTP/1.1\r\nX-Filler: " + QByteArray(8 * 1024, 'b') + "\r\n\r\n", 400, true },
        { "no request line", "\r\n\r\n", 400, true },
        { "no version", "GET /\r\n\r\n", 400, true },
        { "another protocol", "GET / SPDY/3\r\n\r\n", 400, true },
        { "an absolute target", "GET http://127.0.0.1/ HTTP/1.1\r\n\r\n", 400, true },
        { "a header without a colon", "GET / HTTP/1.1\r\nno colon here\r\n\r\n", 400, true },
        { "a line break in the path", "GET /<script>\n/x HTTP/1.1\r\n\r\n", 400, true },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const RawHttpAnswer answer = send(row.request, waiting.port);
        EXPECT_EQ(answer.status(), row.status) << answer.bytes.left(200).toStdString();
        EXPECT_EQ(answer.body(), row.withBody ? pageFor(failedPage) : QByteArray());
        EXPECT_EQ(answer.header("Content-Type"), "text/html; charset=utf-8");
        EXPECT_EQ(answer.header("Cache-Control"), "no-store");
        EXPECT_TRUE(answer.closedByServer);
        // All rows go to the same attempt, so checking after each one names the row that ended it.
        expectStillWaiting(waiting);
    }

    // A connection that sends nothing is closed after its limit, and that ends nothing either.
    const RawHttpAnswer silent = send({}, waiting.port);
    EXPECT_TRUE(silent.closedByServer);
    EXPECT_TRUE(silent.bytes.isEmpty());
    // The limit is 300 ms. The lower bound leaves room for timer inaccuracy, and the upper one
    // stays under the client's own 5 s, so the close must be the listener's.
    EXPECT_GE(silent.elapsed, 250ms);
    EXPECT_LT(silent.elapsed, 3s);
    expectStillWaiting(waiting);

    follow();
    const BrowserSignInOutcome outcome = finish(waiting);
    ASSERT_TRUE(outcome.result.has_value());
    // The genuine redirect still wins after all the refused requests.
    EXPECT_NE(outcome.result->code, u"stolen"_s);
}

TEST_F(DesktopGoogleAuthTest, NothingOfTheRequestIsEchoed)
{
    Waiting waiting = start();
    const QByteArray state = waiting.state.toLatin1();
    const struct
    {
        const char *name;
        // Mixes raw markup with escaped line breaks. Decoded, %0D%0A is a CRLF that would begin a
        // new header if it were copied into the answer.
        QByteArray target;
        int status;
        QStringView message;
    } cases[] = {
        { "in the path", "/<script>alert(1)</script>%0D%0ASet-Cookie:x", 404, failedPage },
        { "in the state", "/?state=<script>alert(1)</script>%0D%0AX&code=c", 200, mismatchPage },
        { "in the code", "/?state=%3Cscript%3E&code=<script>alert(1)</script>%0A", 200, mismatchPage },
        { "in the error", "/?error=<script>alert(1)</script>%0D%0A", 200, mismatchPage },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const RawHttpAnswer answer = send(rawGet(row.target, waiting.port), waiting.port);
        EXPECT_EQ(answer.status(), row.status);
        EXPECT_EQ(answer.body(), pageFor(row.message));
        // Searches headers and body together. The fixed page does not contain the word, so a hit
        // can only come from the request.
        EXPECT_FALSE(answer.bytes.contains("script")) << answer.bytes.toStdString();
        expectStillWaiting(waiting);
    }

    // This attempt's own redirect with an error written to harm: the cancelled page, and the log holds
    // no part of the value.
    const RawHttpAnswer refused = send(rawGet("/?state=" + state + "&error=<script>alert(1)</script>%0D%0A[Auth]", waiting.port), waiting.port);
    // The state is right this time, so the error counts as the provider's answer and ends the
    // attempt.
    EXPECT_EQ(refused.body(), pageFor(cancelledPage));
    EXPECT_FALSE(refused.bytes.contains("script"));
    EXPECT_FALSE(finish(waiting).result.has_value());
    // A plain error value such as access_denied is logged as it came. This one holds markup and a
    // line break that could forge a log line, so a fixed word takes its place.
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] OAuth error: (unreadable)"_s)) << log.lines().join(u'\n').toStdString();
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"script"_s)) << line.toStdString();
    }
}

TEST_F(DesktopGoogleAuthTest, AnAttackerFirstNeitherSignsInNorEndsTheSignIn)
{
    Waiting waiting = start();
    QString wrong = waiting.state;
    // Only the last character differs.
    wrong.back() = wrong.back() == u'A' ? u'B' : u'A';
    // An A at the end becomes B and any other ending becomes A, so the two always differ. In a
    // state of 16 bytes the last character holds just 2 bits of data, and A and B agree in those,
    // so the comparison has to be of the text and not of decoded bytes.
    const RawHttpAnswer attack = send(rawGet("/?state=" + wrong.toLatin1() + "&code=evil", waiting.port), waiting.port);
    EXPECT_EQ(attack.status(), 200);
    EXPECT_EQ(attack.body(), pageFor(mismatchPage));
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] State mismatch — possible CSRF"_s));
    expectStillWaiting(waiting);

    // Without a state, an error changes nothing either.
    const RawHttpAnswer denial = send(rawGet("/?error=access_denied", waiting.port), waiting.port);
    // With no state, even an error is treated as a mismatch. Otherwise any local page could end
    // the sign-in by requesting /?error=....
    EXPECT_EQ(denial.body(), pageFor(mismatchPage));
    expectStillWaiting(waiting);

    const FakeBrowser::Visit visit = follow();
    ASSERT_TRUE(visit.page.has_value());
    EXPECT_EQ(visit.page->body(), pageFor(signedInPage));
    const BrowserSignInOutcome outcome = finish(waiting);
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_NE(outcome.result->code, u"evil"_s);
    // The result must hold the code of the genuine redirect, which came after both foreign
    // requests.
    EXPECT_EQ(outcome.result->code, QUrlQuery(visit.redirect).queryItemValue(u"code"_s, QUrl::FullyDecoded));
    expectNothingSecretLogged({ outcome.result->code, outcome.result->codeVerifier, waiting.state });
}

TEST_F(DesktopGoogleAuthTest, TheProvidersRefusalWithThisStateEndsTheAttemptWithoutACode)
{
    // Replaces the consent set by the constructor, and has to come before signIn(), which here
    // runs straight through to the redirect.
    backend.setConsent({ .userId = u"u1"_s, .deny = true });
    const BrowserSignInOutcome outcome = QCoro::waitFor(auth.signIn());
    EXPECT_FALSE(outcome.result.has_value());
    // A refusal is the user's choice and not a fault, so no failure text is set.
    EXPECT_FALSE(outcome.failure.has_value());
    ASSERT_TRUE(browser.waitForVisits(1));
    ASSERT_TRUE(browser.visits().constFirst().page.has_value());
    EXPECT_EQ(browser.visits().constFirst().page->body(), pageFor(cancelledPage));
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] OAuth error: access_denied"_s));
    EXPECT_EQ(auth.listeningPort(), 0);
}

// The right state ends the attempt even when the redirect has neither code nor error. A wrong
// state never gets that far.
TEST_F(DesktopGoogleAuthTest, ThisStateWithoutACodeEndsTheAttempt)
{
    Waiting waiting = start();
    const RawHttpAnswer answer = send(rawGet("/?state=" + waiting.state.toLatin1(), waiting.port), waiting.port);
    EXPECT_EQ(answer.body(), pageFor(failedPage));
    const BrowserSignInOutcome outcome = finish(waiting);
    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] No auth code in redirect"_s));
    expectPortRefused(waiting.port);
}

TEST_F(DesktopGoogleAuthTest, CancelFreesThePortAndEndsWithoutACode)
{
    Waiting waiting = start();
    auth.cancel();
    // The port is released within cancel() itself, before the waiting task has been taken up
    // again.
    EXPECT_EQ(auth.listeningPort(), 0);
    expectPortRefused(waiting.port);
    const BrowserSignInOutcome outcome = finish(waiting);
    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] Cancelled"_s));

    // The browser's redirect after the cancel finds no listener.
    const FakeBrowser::Visit late = follow();
    // The visit has a page entry even though nothing answered. Its connected flag tells that the
    // redirect found a closed port.
    ASSERT_TRUE(late.page.has_value());
    EXPECT_FALSE(late.page->connected);
}

TEST_F(DesktopGoogleAuthTest, ASecondSignInCancelsTheFirst)
{
    Waiting first = start();
    // No cancel() in between: starting anew has to end the first attempt by itself.
    Waiting second = start();
    EXPECT_NE(second.state, first.state);
    const BrowserSignInOutcome cancelled = finish(first);
    EXPECT_FALSE(cancelled.result.has_value());
    EXPECT_FALSE(cancelled.failure.has_value());
    EXPECT_TRUE(log.lines().contains(u"[DesktopGoogleAuth] Cancelled"_s));
    // The system may hand the freed port straight to the second attempt, and then it rightly
    // accepts connections.
    if (first.port != second.port) {
        expectPortRefused(first.port);
    }
    expectStillWaiting(second);
    follow();
    EXPECT_TRUE(finish(second).result.has_value());
}

// The one case here with a failure text: it names the setting to fill in. The check comes before
// anything is opened, so there is neither a port nor a browser call.
TEST_F(DesktopGoogleAuthTest, WithoutAClientIdNothingStarts)
{
    GoogleSignInSettings unconfigured = settings();
    unconfigured.clientId.clear();
    DesktopGoogleAuth signIn(browser, unconfigured);
    const BrowserSignInOutcome outcome = QCoro::waitFor(signIn.signIn());
    EXPECT_FALSE(outcome.result.has_value());
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_TRUE(outcome.failure->contains(u"BRINDLEWICK_OAUTH_CLIENT_ID"_s));
    EXPECT_TRUE(browser.opened().isEmpty());
    EXPECT_EQ(signIn.listeningPort(), 0);
}

TEST_F(DesktopGoogleAuthTest, ABrowserThatDoesNotOpenEndsTheAttempt)
{
    const struct
    {
        const char *name;
        FakeBrowser::Outcome outcome;
        // The lines expected after the "Listening on" line. An opener that throws adds its message
        // ahead of the line both cases share.
        QStringList lines;
    } cases[] = {
        { "not opened", FakeBrowser::Outcome::DoesNotOpen, { u"[DesktopGoogleAuth] Failed to launch browser"_s } },
        { "the opener failed",
            FakeBrowser::Outcome::Throws,
            { u"[DesktopGoogleAuth] Could not open the browser: xdg-open failed"_s, u"[DesktopGoogleAuth] Failed to launch browser"_s } },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The log and the sign-in object are shared by both rows, so the first row's lines must go
        // before the second is compared.
        log.clear();
        browser.setOutcome(row.outcome, u"xdg-open failed"_s);
        const BrowserSignInOutcome outcome = QCoro::waitFor(auth.signIn());
        EXPECT_FALSE(outcome.result.has_value());
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_EQ(auth.listeningPort(), 0);
        QStringList lines = log.linesOf(u"DesktopGoogleAuth");
        ASSERT_FALSE(lines.isEmpty());
        // Taken off and checked by its beginning, because the port at its end differs from run to
        // run.
        EXPECT_TRUE(lines.takeFirst().startsWith(u"[DesktopGoogleAuth] Listening on http://127.0.0.1:"_s));
        EXPECT_EQ(lines, row.lines);
        // The attempt is over and listeningPort() is 0, so the port has to come from the address.
        // The redirect_uri is escaped inside the query and must be decoded before QUrl can find
        // the port in it.
        const quint16 port = quint16(QUrl(QUrlQuery(browser.opened().constLast().url).queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded)).port());
        expectPortRefused(port);
    }
}

TEST_F(DesktopGoogleAuthTest, AnOpenersMessageQuotingTheAddressLeavesTheStateOut)
{
    // The fake opener throws with the address it was given, as Qt's messages about a bad address do.
    class QuotingOpener final : public UrlLauncher
    {
    public:
        bool launch(const QUrl &url, Mode) override
        {
            // Kept before the throw, since the test needs the state from this address afterwards.
            opened = url;
            throw UrlLaunchError(u"Invalid URL: "_s + url.toString());
        }
        QUrl opened;
    } opener;
    DesktopGoogleAuth signIn(opener, settings());
    const BrowserSignInOutcome outcome = QCoro::waitFor(signIn.signIn());
    EXPECT_FALSE(outcome.result.has_value());
    // If no address had reached the opener, the state would be empty and the helper's own check
    // would fail.
    const QString state = QUrlQuery(opener.opened).queryItemValue(u"state"_s);
    expectNothingSecretLogged({ state });
}

TEST(DesktopGoogleAuthSettings, TheBuildsSettingsNameTheProviderAndWaitThreeMinutes)
{
    // The other tests use shorter waits, so this is where the values of a real build are held: 180
    // s for the redirect, 10 s for one connection.
    const GoogleSignInSettings settings = GoogleSignInSettings::fromBuild();
    EXPECT_EQ(settings.authorizationEndpoint, QUrl(u"https://accounts.google.com/o/oauth2/v2/auth"_s));
    EXPECT_EQ(settings.redirectWait, 180s);
    EXPECT_EQ(settings.connectionWait, 10s);
}

TEST(UnavailableAppleSignIn, AnswersACancel)
{
    UnavailableAppleSignIn apple;
    EXPECT_FALSE(QCoro::waitFor(apple.requestCredential()).has_value());
}

} // namespace
} // namespace bw::account
