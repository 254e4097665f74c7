#pragma once

#include "app/platform/urllauncher.h"
#include "tests/support/fakebackend/rawhttp.h"

#include <QList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace bw::http {
class HttpClient;
}

namespace bw::test {

class FakeBackend;

// The user's browser for the sign-in's tests, as the program's opener: it records every address it is
// given with its mode, then (unless told to hold it) follows the address at the fake backend's identity
// provider with a real HTTP client, without following its redirect, and sends the redirect's Location to
// the loopback listener over a raw socket as a browser would, keeping the page it got back.
class FakeBrowser : public UrlLauncher
{
    Q_OBJECT

public:
    enum class Outcome { Opens, DoesNotOpen, Throws };

    struct Opened
    {
        QUrl url;
        Mode mode;
    };

    // One address followed.
    struct Visit
    {
        QUrl address;
        // The identity provider's status (302 when it redirected); 0 when it could not be reached.
        int providerStatus = 0;
        // The redirect's Location, empty when there was none.
        QUrl redirect;
        // What the listener answered; unset when there was no redirect to send.
        std::optional<RawHttpAnswer> page;
    };

    explicit FakeBrowser(FakeBackend &backend, QObject *parent = nullptr);
    ~FakeBrowser() override;

    bool launch(const QUrl &url, Mode mode) override;

    // How the next launches end; Throws throws UrlLaunchError with the text.
    void setOutcome(Outcome outcome, QString errorText = {});
    // false: addresses are only recorded, until follow().
    void setFollows(bool follows);

    [[nodiscard]] QList<Opened> opened() const;
    [[nodiscard]] QList<Visit> visits() const;

    // Follows the last address given, as launch() does by itself.
    [[nodiscard]] QCoro::Task<Visit> follow();
    // Waits until this many visits have ended; false when the limit passed first.
    [[nodiscard]] bool waitForVisits(qsizetype count, std::chrono::milliseconds limit = std::chrono::seconds(5));

Q_SIGNALS:
    void visited();

private:
    std::unique_ptr<http::HttpClient> m_client;
    Outcome m_outcome = Outcome::Opens;
    QString m_errorText;
    bool m_follows = true;
    QList<Opened> m_opened;
    QList<Visit> m_visits;
};

} // namespace bw::test
