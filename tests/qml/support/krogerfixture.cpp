/*
 * Runs two grocery services, one with a client identifier and one with default settings, against a
 * local server and fakes for store, clock, browser and timers. Both share those fakes, so what one
 * stores or launches shows up in the same place as the other's. A test starts a sign-in, scripts
 * the exchange with answer, and then checks the store and the request count.
 */
#include "krogerfixture.h"

#include "tests/support/testhttpclient.h"

#include <QCoro/QCoroTask>
#include <QJSEngine>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw::test {

KrogerFixture::KrogerFixture(QObject *parent) : QObject(parent), m_http(clientFor(m_server))
{
    // The root URL ends in a slash; chopping one character leaves the bare origin as the base
    // address.
    m_account = std::make_unique<TestAuthService>(*m_http, m_server.url(u"/").toString().chopped(1));
    const grocery::GroceryService::Dependencies dependencies { .backend = m_account->service(), .store = m_store, .clock = m_clock, .launcher = m_launcher };
    grocery::GrocerySettings settings;
    settings.clientId = u"test-client"_s;
    m_service = std::make_unique<grocery::GroceryService>(dependencies, settings);
    m_unconfiguredService = std::make_unique<grocery::GroceryService>(dependencies, grocery::GrocerySettings {});
    // The pages show the program's texts, as the composition root's services give them.
    Catalogue &catalogue = Catalogue::program() ? *Catalogue::program() : m_catalogue;
    // The service, timers and fallback catalogue are declared before these objects in the class,
    // so they are destroyed after them.
    m_services = std::make_unique<GroceryLinkServices>(*m_service, m_timers, catalogue);
    m_unconfigured = std::make_unique<GroceryLinkServices>(*m_unconfiguredService, m_timers, catalogue);
    // The unique_ptr members delete these objects, so the QML engine's garbage collector must not.
    QJSEngine::setObjectOwnership(m_services.get(), QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_unconfigured.get(), QJSEngine::CppOwnership);
    // A successful exchange is the starting answer, for tests that script none.
    answer(200, u"{\"access_token\": \"acc\", \"refresh_token\": \"ref\", \"expires_in\": 1800}"_s);
    connect(&m_server, &LocalHttpServer::requestReceived, this, &KrogerFixture::recorded);
}

KrogerFixture::~KrogerFixture() = default;

GroceryLinkServices *KrogerFixture::services()
{
    return m_services.get();
}

GroceryLinkServices *KrogerFixture::unconfigured()
{
    return m_unconfigured.get();
}

int KrogerFixture::requestCount() const
{
    return int(m_server.requestCount());
}

QString KrogerFixture::startSignIn()
{
    // Blocks in a nested event loop until the sign-in has started; an empty string reports that it
    // did not.
    if (!QCoro::waitFor(m_service->krogerStartOAuthLogin())) {
        return {};
    }
    return QUrlQuery(QUrl(m_launcher.launched().constLast())).queryItemValue(u"state"_s);
}

void KrogerFixture::answer(int status, const QString &json, int delayMillis)
{
    m_server.route("POST", grocery::exchangePath, Response::json(json, status).delayedBy(std::chrono::milliseconds(delayMillis)));
}

void KrogerFixture::advance(int milliseconds)
{
    m_timers.advance(std::chrono::milliseconds(milliseconds));
}

QString KrogerFixture::stored(const QString &key) const
{
    return m_store.values().value(key);
}

} // namespace bw::test

#include "moc_krogerfixture.cpp"
