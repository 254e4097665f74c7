/*
 * Works out when requests to a product database may go, purely from the times handed in, without
 * reading a clock or sleeping. The budget gives a request a booked time that may lie in the
 * future, and the back-off turns busy answers into a time until which it holds. The two share no
 * state, so a caller has to consult both.
 */
#include "app/services/barcode/productmanners.h"

#include "app/utils/numbertext.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace bw::productmanners {

// At least one request, because book() uses the count to index back from the end of the bookings.
RequestBudget::RequestBudget(int requests, std::chrono::milliseconds window) : m_requests(std::max(requests, 1)), m_window(window.count())
{
}

std::optional<qint64> RequestBudget::book(qint64 nowMillis, std::chrono::milliseconds longestWait)
{
    while (!m_booked.empty() && m_booked.front() <= nowMillis - m_window) {
        m_booked.pop_front();
    }
    qint64 at = m_booked.empty() ? nowMillis : std::max(nowMillis, m_booked.back());
    // With the budget spent, a request may go once the oldest of the last so many leaves the window.
    if (qsizetype(m_booked.size()) >= m_requests) {
        // Future bookings count too, so there can be more than m_requests of them. With 2 per 1000
        // ms and bookings at 0, 0 and 1000, the next takes index 1 and gets 1000; the one after
        // takes index 2 and gets 2000.
        at = std::max(at, m_booked[m_booked.size() - std::size_t(m_requests)] + m_window);
    }
    // A refusal books nothing, so it uses up none of the budget.
    if (at - nowMillis > longestWait.count()) {
        return std::nullopt;
    }
    m_booked.push_back(at);
    return at;
}

BackOff::BackOff(Limits limits) : m_limits(limits)
{
}

bool BackOff::holds(qint64 nowMillis) const
{
    return nowMillis < m_until;
}

void BackOff::answered(int status, const QByteArray &retryAfter, qint64 nowMillis, double random)
{
    // This ends the series but not a pause still running, as m_until stays.
    if (status != 429 && status != 503) {
        m_pausesInARow = 0;
        return;
    }
    const double step = double(m_limits.firstWait.count()) * std::pow(2.0, std::min(m_pausesInARow, 30));
    // The third pause in a row with firstWait 1000 ms is 1000 * 2^2 = 4000; jitter 0.1 and random
    // 0 make it 3600. The jitter follows the cap, so a wait can exceed longestWait by that part.
    const double wait = std::min(step, double(m_limits.longestWait.count())) * (1 + m_limits.jitter * (2 * random - 1));
    qint64 pause = qint64(wait);
    if (const std::optional<std::chrono::milliseconds> asked = retryAfterOf(retryAfter, nowMillis)) {
        pause = std::max<qint64>(pause, std::min<qint64>(asked->count(), m_limits.longestRetryAfter.count()));
    }
    ++m_pausesInARow;
    // A shorter pause never cuts a longer one short.
    m_until = std::max(m_until, nowMillis + pause);
}

std::optional<std::chrono::milliseconds> BackOff::retryAfterOf(const QByteArray &value, qint64 nowMillis)
{
    const QString text = QString::fromLatin1(value).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (const std::optional<qint64> seconds = numbertext::parseInteger(text)) {
        // Capped well below what milliseconds can count; the caller caps it much lower.
        return std::chrono::milliseconds(std::clamp<qint64>(*seconds, 0, qint64(1) << 40) * 1000);
    }
    // An HTTP date ends in "GMT", which Qt's reader of mail dates does not take for +0000.
    QString mailDate = text;
    if (mailDate.endsWith(u" GMT")) {
        mailDate.replace(mailDate.size() - 3, 3, QStringLiteral("+0000"));
    }
    const QDateTime date = QDateTime::fromString(mailDate, Qt::RFC2822Date);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(std::max<qint64>(date.toMSecsSinceEpoch() - nowMillis, 0));
}

} // namespace bw::productmanners
