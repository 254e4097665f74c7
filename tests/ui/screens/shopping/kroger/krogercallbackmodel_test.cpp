/*
 * Checks how the page that receives the sign-in callback turns its query into a success or a
 * failure message, and when it moves on to the shopping list. A real grocery service runs against
 * a loopback server, with fakes for the clock, the secure store and the browser launcher. A test
 * usually signs in to obtain a state, opens a model with a query, and waits until processing ends.
 * Timers move only when a test advances them, while the network answers arrive through the running
 * event loop.
 */
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/grocery/groceryservice.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/testhttpclient.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::LocalHttpServer;
using test::Response;

// Stands for a query parameter that is present as a key but null. The model treats this
// differently from empty text: a null error is no error, while an empty one is a denial.
QVariant none()
{
    return QVariant::fromValue(nullptr);
}

// The members build on one another by reference, so their order of declaration matters: the client
// needs the server, the session the client, the service the session, store, clock and launcher,
// and the link services the service. Destruction runs the other way round.
class KrogerCallbackModelTest : public ::testing::Test
{
protected:
    KrogerCallbackModelTest()
    {
        // The constructor body runs after all the members are initialised, so the server is
        // already there although it is declared further down.
        server.route("POST", grocery::exchangePath, Response::json(u"{\"access_token\": \"acc\", \"expires_in\": 60}"));
    }

    // An empty client id gives a service that cannot start a sign-in. Every service made here
    // shares the fixture's store, clock and launcher.
    grocery::GroceryService makeService(QString clientId)
    {
        grocery::GrocerySettings settings;
        settings.clientId = std::move(clientId);
        return grocery::GroceryService({ .backend = backend, .store = store, .clock = clock, .launcher = launcher }, settings);
    }

    // A model of the page opened with that query, started.
    std::unique_ptr<KrogerCallbackModel> open(GroceryLinkServices &services, const QVariantMap &query)
    {
        auto model = std::make_unique<KrogerCallbackModel>();
        model->setServices(&services);
        model->setParameters(query);
        // Services and parameters are set before the start, which already reads them: a denial or
        // a missing code is decided within this call.
        model->start();
        return model;
    }

    // Starts a sign-in and takes the state out of the last address handed to the launcher. The
    // service accepts a callback only with a state it is waiting for, so a test that expects
    // success has to call this first, on the same service its model uses.
    QString signIn(grocery::GroceryService &service)
    {
        EXPECT_TRUE(QCoro::waitFor(service.krogerStartOAuthLogin()));
        return QUrlQuery(QUrl(launcher.launched().constLast())).queryItemValue(u"state"_s);
    }

    // Returns at once if the model has already finished, so it suits callbacks decided during the
    // start as well as those that wait for the server.
    static bool settles(KrogerCallbackModel &model)
    {
        return QTest::qWaitFor([&model] { return !model.processing(); }, 5000);
    }

    test::DiagnosticCapture log;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // Takes the trailing slash off the server's root address, leaving a base without one.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    MemorySecureStore store;
    FakeClock clock;
    FakeUrlLauncher launcher;
    ManualTimers timers;
    grocery::GroceryService service = makeService(u"client-42"_s);
    Catalogue catalogue;
    GroceryLinkServices services { service, timers, catalogue };
};

// One callback that must fail, with the message key and the English text expected for it. The name
// appears in the trace of a failed check.
struct RefusedCallback
{
    const char *name;
    QVariantMap query;
    QString messageKey;
    QString message;
};

TEST_F(KrogerCallbackModelTest, CallbacksThatSendNothing)
{
    // The cases also fix the order of the checks: the error is looked at first, then the code, and
    // only then the state. The first case carries a valid-looking code and is still reported as
    // denied.
    const QList<RefusedCallback> callbacks {
        { "an error wins over a code",
            { { u"code"_s, u"c1"_s }, { u"error"_s, u"access_denied"_s }, { u"state"_s, none() } },
            u"krogerLoginDenied"_s,
            u"Kroger login was denied: access_denied"_s },
        { "an empty error is still a denial",
            { { u"code"_s, u"c1"_s }, { u"error"_s, u""_s }, { u"state"_s, none() } },
            u"krogerLoginDenied"_s,
            u"Kroger login was denied: "_s },
        { "an empty code",
            { { u"code"_s, u""_s }, { u"error"_s, none() }, { u"state"_s, none() } },
            u"krogerNoAuthCode"_s,
            u"No authorization code received from Kroger."_s },
        { "no code at all",
            { { u"code"_s, none() }, { u"error"_s, none() }, { u"state"_s, none() } },
            u"krogerNoAuthCode"_s,
            u"No authorization code received from Kroger."_s },
        { "a code that no sign-in of ours waits for",
            { { u"code"_s, u"c1"_s }, { u"error"_s, none() }, { u"state"_s, u"forged"_s } },
            u"krogerConnectFailed"_s,
            u"Failed to connect Kroger. Please try again."_s },
    };
    for (const RefusedCallback &callback : callbacks) {
        SCOPED_TRACE(callback.name);
        std::unique_ptr<KrogerCallbackModel> model = open(services, callback.query);
        ASSERT_TRUE(settles(*model));
        EXPECT_FALSE(model->success());
        EXPECT_EQ(model->messageKey(), callback.messageKey);
        EXPECT_EQ(model->message(), callback.message);
    }
    // Checked once for all five callbacks: none reached the server or touched the secure store,
    // not even the one with an unknown state.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(store.operations().isEmpty());
}

TEST_F(KrogerCallbackModelTest, TheDenialShowsAtMostAHundredCharacters)
{
    // 99 letters and a character outside the basic plane end at the hundredth character, whole.
    const QString error = QString(99, u'x') + u"😀"_s + QString(200, u'y');
    // The emoji takes two UTF-16 units, so the expected text has 100 characters but a QString size
    // of 101. A cut at 100 units would split the pair and leave half a character.
    EXPECT_EQ(KrogerCallbackModel::shownError(error), QString(99, u'x') + u"😀"_s);
    EXPECT_EQ(KrogerCallbackModel::shownError(QString(300, u'<')), QString(100, u'<'));
    EXPECT_EQ(KrogerCallbackModel::shownError(u"short"_s), u"short"_s);
    std::unique_ptr<KrogerCallbackModel> model = open(services, { { u"error"_s, QString(300, u'e') } });
    // Read without waiting, since the denial is settled during the start. The limit applies to the
    // error alone, not to the sentence before it.
    EXPECT_EQ(model->message(), u"Kroger login was denied: "_s + QString(100, u'e'));
}

TEST_F(KrogerCallbackModelTest, ALinkedAccountOpensTheShoppingListAfterTwoSeconds)
{
    const QString state = signIn(service);
    std::unique_ptr<KrogerCallbackModel> model = open(services, { { u"code"_s, u"c1"_s }, { u"error"_s, none() }, { u"state"_s, state } });
    // Still processing right after the start, because the exchange needs the event loop to run
    // before it can end.
    EXPECT_TRUE(model->processing());
    ASSERT_TRUE(settles(*model));
    EXPECT_TRUE(model->success());
    EXPECT_EQ(model->messageKey(), u"krogerConnected"_s);
    EXPECT_EQ(model->message(), u"Kroger connected! You can now send items directly to your cart."_s);
    // The one request is the exchange, so signing in sent nothing to this server.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(log.lines().contains(u"[KrogerCallback] Exchanging auth code..."_s));
    QSignalSpy leaving(model.get(), &KrogerCallbackModel::shoppingRequested);
    // The two steps pin the delay exactly: nothing at 1999 ms, and the request to leave at 2000
    // ms.
    timers.advance(1999ms);
    EXPECT_EQ(leaving.count(), 0);
    timers.advance(1ms);
    EXPECT_EQ(leaving.count(), 1);
}

TEST_F(KrogerCallbackModelTest, APageLeftBeforeTheAnswerGoesNowhere)
{
    // The delay keeps the answer back until the page has been hidden or destroyed.
    server.route("POST", grocery::exchangePath, Response::json(u"{\"access_token\": \"acc\"}").delayedBy(200ms));
    const QString state = signIn(service);
    {
        std::unique_ptr<KrogerCallbackModel> model = open(services, { { u"code"_s, u"c1"_s }, { u"state"_s, state } });
        QSignalSpy leaving(model.get(), &KrogerCallbackModel::shoppingRequested);
        // Hiding the page does not cancel the exchange. The account is still linked and the model
        // reports success, but the move to the shopping list is dropped.
        model->setShown(false);
        ASSERT_TRUE(settles(*model));
        EXPECT_TRUE(model->success());
        timers.advance(5s);
        EXPECT_EQ(leaving.count(), 0);
    }
    // A page gone altogether before the answer: its wait does nothing either.
    const QString second = signIn(service);
    std::unique_ptr<KrogerCallbackModel> model = open(services, { { u"code"_s, u"c2"_s }, { u"state"_s, second } });
    // Destroys the model while its exchange is under way. The service belongs to the fixture and
    // carries on.
    model.reset();
    // The second exchange ends once its tokens are kept, and the gone page's part of it has run by then.
    const auto exchangesEnded = [this] { return log.linesOf(u"Kroger").filter(QRegularExpression(u"^\\[Kroger\\] Cart tokens saved"_s)).size(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return exchangesEnded() == 2; }, 5000));
    // No timer was started for the destroyed page, so advancing the time has nothing to fire.
    EXPECT_EQ(timers.pending(), 0);
    timers.advance(5s);
    EXPECT_EQ(timers.pending(), 0);
}

TEST_F(KrogerCallbackModelTest, TryAgainWithoutAClientIdShowsTheFailureAgain)
{
    grocery::GroceryService unconfigured = makeService(QString());
    GroceryLinkServices plain { unconfigured, timers, catalogue };
    std::unique_ptr<KrogerCallbackModel> model = open(plain, { { u"code"_s, u"c1"_s }, { u"state"_s, u"s"_s } });
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(model->messageKey(), u"krogerConnectFailed"_s);
    // Recording starts after the first failure, so the list holds only what the second attempt
    // does: processing goes to true and back to false.
    QList<bool> processing;
    QObject::connect(model.get(), &KrogerCallbackModel::stateChanged, [&] { processing.append(model->processing()); });
    model->tryAgain();
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(processing, (QList<bool> { true, false }));
    EXPECT_FALSE(model->success());
    EXPECT_EQ(model->messageKey(), u"krogerConnectFailed"_s);
    EXPECT_TRUE(log.lines().contains(u"[Kroger] Missing KROGER_CLIENT_ID — cannot start OAuth flow"_s));
    // The attempt ends before any address is opened, because the client id is missing.
    EXPECT_TRUE(launcher.launched().isEmpty());
}

TEST_F(KrogerCallbackModelTest, TheMessageFollowsTheLanguage)
{
    std::unique_ptr<KrogerCallbackModel> model = open(services, { { u"code"_s, u""_s } });
    EXPECT_EQ(model->message(), u"No authorization code received from Kroger."_s);
    QSignalSpy changes(model.get(), &KrogerCallbackModel::stateChanged);
    catalogue.setLanguage(u"de"_s);
    // The spy was made after the model had failed, so the single change comes from the language
    // switch.
    EXPECT_EQ(changes.count(), 1) << "the page reads its message again at once";
    EXPECT_EQ(model->message(), catalogue.texts().krogerNoAuthCode());
    // Shows that the German text really differs. Without this, a catalogue that stayed in English
    // would pass the comparison above.
    EXPECT_NE(model->message(), u"No authorization code received from Kroger."_s);
}

} // namespace
} // namespace bw
