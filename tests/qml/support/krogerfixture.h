#pragma once

#include "app/l10n/catalogue.h"
#include "app/services/grocery/groceryservice.h"
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorysecurestore.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::http {
class HttpClient;
}

namespace bw::test {

// The grocery callback page's services for the Qt Quick tests, as KrogerFixture in the module
// BrindlewickTesting: the code exchange against a loopback server the test scripts, the secure store
// in memory, a recording browser and timers that move only when the test says. `services` has a
// client identifier, so a sign-in can start; `unconfigured` has none, like the program's build.
class KrogerFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::GroceryLinkServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bw::GroceryLinkServices *unconfigured READ unconfigured CONSTANT FINAL)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY recorded FINAL)

public:
    explicit KrogerFixture(QObject *parent = nullptr);
    ~KrogerFixture() override;

    [[nodiscard]] GroceryLinkServices *services();
    [[nodiscard]] GroceryLinkServices *unconfigured();
    [[nodiscard]] int requestCount() const;

    // Starts a sign-in of `services` and answers the state it sent to the browser.
    Q_INVOKABLE QString startSignIn();
    // How the backend answers the next exchanges: the status, the JSON body and a delay.
    Q_INVOKABLE void answer(int status, const QString &json, int delayMillis = 0);
    // Moves the timers on by that many milliseconds.
    Q_INVOKABLE void advance(int milliseconds);
    // The stored value of a secure-store key, empty when it holds none.
    Q_INVOKABLE QString stored(const QString &key) const;

Q_SIGNALS:
    void recorded();

private:
    LocalHttpServer m_server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> m_http;
    std::unique_ptr<TestAuthService> m_account;
    MemorySecureStore m_store;
    FakeClock m_clock;
    FakeUrlLauncher m_launcher;
    ManualTimers m_timers;
    Catalogue m_catalogue;
    std::unique_ptr<grocery::GroceryService> m_service;
    std::unique_ptr<grocery::GroceryService> m_unconfiguredService;
    std::unique_ptr<GroceryLinkServices> m_services;
    std::unique_ptr<GroceryLinkServices> m_unconfigured;
};

} // namespace bw::test
