/*
 * Holds image lookups back until a test releases them. Each lookup records its path and queues its
 * callback under that path; answering a path calls its queued callbacks in the order they came.
 */
#include "tests/support/fakeimageurllookup.h"

namespace bw {

void FakeImageUrlLookup::lookUp(const QString &serverPath, Answer answer)
{
    m_requests.append(serverPath);
    m_waiting[serverPath].append(std::move(answer));
    Q_EMIT requestsChanged();
}

QStringList FakeImageUrlLookup::requests() const
{
    return m_requests;
}

void FakeImageUrlLookup::answer(const QString &serverPath, const QString &address)
{
    // take empties the queue before the callbacks run, so a callback that looks the same path up
    // again waits for the next answer.
    const QList<Answer> waiting = m_waiting.take(serverPath);
    for (const Answer &answer : waiting) {
        answer(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
    }
}

void FakeImageUrlLookup::clearRequests()
{
    m_requests.clear();
    Q_EMIT requestsChanged();
}

} // namespace bw

#include "moc_fakeimageurllookup.cpp"
