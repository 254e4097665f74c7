/*
 * Plays a browser against the fake backend. launch() records the address and, when the outcome
 * lets it open and following is on, has the event loop start follow(). That coroutine requests the
 * last recorded address, sends the redirect it gets to the address's host over a raw socket,
 * stores the visit and emits visited(). waitForVisits() runs the event loop on that signal until
 * enough visits are stored.
 */
#include "tests/support/fakebackend/fakebrowser.h"

#include "app/services/http/httpclient.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace bw::test {

FakeBrowser::FakeBrowser(FakeBackend &backend, QObject *parent) : UrlLauncher(parent), m_client(backend.client())
{
}

FakeBrowser::~FakeBrowser() = default;

bool FakeBrowser::launch(const QUrl &url, Mode mode)
{
    // Recorded before the outcome is looked at, so opened() also lists launches that returned
    // false or threw.
    m_opened.append({ url, mode });
    switch (m_outcome) {
    case Outcome::DoesNotOpen:
        return false;
    case Outcome::Throws:
        throw UrlLaunchError(m_errorText);
    case Outcome::Opens:
        break;
    }
    if (m_follows) {
        // A browser starts after the opener has returned.
        QTimer::singleShot(0, this, [this] { QCoro::connect(follow(), this, [](const Visit &) {}); });
    }
    return true;
}

void FakeBrowser::setOutcome(Outcome outcome, QString errorText)
{
    m_outcome = outcome;
    m_errorText = std::move(errorText);
}

void FakeBrowser::setFollows(bool follows)
{
    m_follows = follows;
}

QList<FakeBrowser::Opened> FakeBrowser::opened() const
{
    return m_opened;
}

QList<FakeBrowser::Visit> FakeBrowser::visits() const
{
    return m_visits;
}

QCoro::Task<FakeBrowser::Visit> FakeBrowser::follow()
{
    Visit visit;
    // With nothing launched the visit comes back empty and is neither stored nor signalled, so
    // waitForVisits() does not count it.
    if (m_opened.isEmpty()) {
        co_return visit;
    }
    // Read when the coroutine starts, not when launch() ran: after two launches in one turn of the
    // event loop, both visits follow the second address.
    visit.address = m_opened.constLast().url;
    // This object may be destroyed while the coroutine is suspended, so the guard is tested after
    // each co_await before a member is touched; the local visit stays usable.
    QPointer<FakeBrowser> guard(this);
    http::Request request;
    request.url = visit.address;
    request.followRedirects = false;
    request.headers.append(http::Header { QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html") });
    const http::Response response = co_await m_client->send(std::move(request));
    if (!guard) {
        co_return visit;
    }
    visit.providerStatus = response.status;
    const QByteArray location = response.header("location");
    if (response.status >= 300 && response.status < 400 && !location.isEmpty()) {
        visit.redirect = QUrl::fromEncoded(location, QUrl::StrictMode);
        // As a browser: to the address's host and port, with its path and query as the target.
        QByteArray target = visit.redirect.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) {
            target = "/";
        }
        if (visit.redirect.hasQuery()) {
            target += '?' + visit.redirect.query(QUrl::FullyEncoded).toLatin1();
        }
        const quint16 port = quint16(visit.redirect.port());
        QByteArray bytes = "GET " + target + " HTTP/1.1\r\nHost: " + visit.redirect.authority(QUrl::FullyEncoded).toLatin1()
            + "\r\nUser-Agent: Mozilla/5.0 (X11; Linux x86_64)\r\nAccept: text/html\r\nConnection: keep-alive\r\n\r\n";
        const RawHttpAnswer page = co_await rawHttpExchange(QHostAddress(visit.redirect.host()), port, std::move(bytes));
        if (!guard) {
            co_return visit;
        }
        visit.page = page;
    }
    m_visits.append(visit);
    Q_EMIT visited();
    co_return visit;
}

bool FakeBrowser::waitForVisits(qsizetype count, std::chrono::milliseconds limit)
{
    QSignalSpy spy(this, &FakeBrowser::visited);
    QElapsedTimer clock;
    clock.start();
    while (m_visits.size() < count) {
        // Each wait gets what is left of the limit: with 5000 ms and a first visit after 1200 ms,
        // the next wait lasts at most 3800 ms.
        const qint64 left = limit.count() - clock.elapsed();
        if (left <= 0 || !spy.wait(int(left))) {
            return m_visits.size() >= count;
        }
    }
    return true;
}

} // namespace bw::test

#include "moc_fakebrowser.cpp"
