/*
 * Holds links delivered before a successful start, then emits them in order of arrival; later ones
 * are emitted at once.
 */
#include "tests/support/platform/fakedeeplinksource.h"

#include <utility>

namespace bw {

void FakeDeepLinkSource::failStart(const QString &error)
{
    m_startError = error;
}

bool FakeDeepLinkSource::start(QString *error)
{
    // An empty reason counts as no failure.
    if (!m_startError.isEmpty()) {
        *error = m_startError;
        return false;
    }
    m_started = true;
    // The list is emptied before emitting, so a link delivered by a slot meanwhile can't change
    // the list being walked.
    const QList<QUrl> waiting = std::exchange(m_waiting, {});
    for (const QUrl &link : waiting) {
        Q_EMIT linkReceived(link);
    }
    return true;
}

bool FakeDeepLinkSource::isStarted() const
{
    return m_started;
}

void FakeDeepLinkSource::deliver(const QUrl &link)
{
    if (m_started) {
        Q_EMIT linkReceived(link);
    } else {
        m_waiting.append(link);
    }
}

void FakeDeepLinkSource::reportStreamError(const QString &error)
{
    Q_EMIT streamError(error);
}

} // namespace bw

#include "moc_fakedeeplinksource.cpp"
