/*
 * Drives the join-with-link dialogs over a private router and clipboard, and holds each code probe
 * open until the test settles it. A probe adds its code to the record and its promise to a queue,
 * then suspends; answerProbe completes the queue from the front. The changed signal covers pages,
 * codes and queue length alike.
 */
#include "tests/qml/support/joinwithlinkfixture.h"

#include "app/utils/buildsettings.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace bw::test {

JoinWithLinkFixture::JoinWithLinkFixture(QObject *parent)
    : QObject(parent)
    , m_dialogs({ .router = m_router, .clipboard = m_clipboard, .catalogue = m_catalogue, .probe = [this](QString code) -> QCoro::Task<std::optional<int>> {
                     m_probed.append(code);
                     // The promise is shared between the queue and this coroutine, so it survives
                     // being taken off the queue while the coroutine still awaits its future.
                     auto promise = std::make_shared<QPromise<std::optional<int>>>();
                     promise->start();
                     m_pending.append(promise);
                     Q_EMIT changed();
                     co_return co_await promise->future();
                 } })
{
    connect(&m_router, &Router::locationChanged, this, &JoinWithLinkFixture::changed);
}

JoinWithLinkFixture::~JoinWithLinkFixture()
{
    // A probe still waiting ends unanswered before the dialogs go.
    reset();
}

JoinWithLinkDialogs *JoinWithLinkFixture::dialogs()
{
    return &m_dialogs;
}

QStringList JoinWithLinkFixture::locations() const
{
    QStringList locations;
    for (const RoutePage &page : m_router.pages()) {
        locations.append(page.location);
    }
    return locations;
}

QStringList JoinWithLinkFixture::probed() const
{
    return m_probed;
}

int JoinWithLinkFixture::pendingProbes() const
{
    return int(m_pending.size());
}

void JoinWithLinkFixture::reset()
{
    // Each call takes one entry off the queue, which is what ends the loop.
    while (!m_pending.isEmpty()) {
        answerProbe(0);
    }
    m_probed.clear();
    Q_EMIT changed();
}

void JoinWithLinkFixture::setClipboard(const QString &text)
{
    if (text.isEmpty()) {
        m_clipboard.clear();
    } else {
        m_clipboard.setText(text);
    }
}

QString JoinWithLinkFixture::webLink(const QString &path) const
{
    return u"https://"_s + buildsettings::webDomain.toString() + path;
}

void JoinWithLinkFixture::answerProbe(int status)
{
    if (m_pending.isEmpty()) {
        qWarning("No probe is waiting for an answer");
        return;
    }
    // Taken off before the result is set, so code that runs on the answer no longer finds this
    // probe counted in pendingProbes.
    const auto promise = m_pending.takeFirst();
    // 404 arrives as a status of 404, while 0 arrives as an empty optional.
    promise->addResult(status == 0 ? std::nullopt : std::optional<int>(status));
    promise->finish();
    Q_EMIT changed();
}

void JoinWithLinkFixture::goTo(const QString &location)
{
    m_router.go(location);
}

void JoinWithLinkFixture::push(const QString &location)
{
    m_router.push(location);
}

} // namespace bw::test
