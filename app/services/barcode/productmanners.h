#pragma once

#include <QByteArray>

#include <chrono>
#include <deque>
#include <optional>

// How the program asks the outside product databases: a few requests at a time, and a pause when a
// database says it has too much to do.
namespace bw::productmanners {

// At most so many requests in any window of time, from the whole program.
class RequestBudget
{
public:
    RequestBudget(int requests, std::chrono::milliseconds window);

    // The time (milliseconds since 1970, as the clock counts) at which a request may go, no earlier
    // than now and no later than now + longestWait, booked for it; none when the budget has no room
    // that soon. Booked times only move forwards, so requests go in the order they were booked.
    [[nodiscard]] std::optional<qint64> book(qint64 nowMillis, std::chrono::milliseconds longestWait);

private:
    int m_requests;
    qint64 m_window;
    std::deque<qint64> m_booked;
};

// The pause after a database answered 429 or 503: the first lasts firstWait, each one in a row twice the
// last up to longestWait, each with a random part of ±jitter of it so that programs started together
// do not ask together again; a Retry-After asks for longer, up to longestRetryAfter.
class BackOff
{
public:
    struct Limits
    {
        std::chrono::milliseconds firstWait;
        std::chrono::milliseconds longestWait;
        std::chrono::milliseconds longestRetryAfter;
        double jitter;
    };

    explicit BackOff(Limits limits);

    // Whether the database is left alone at this time.
    [[nodiscard]] bool holds(qint64 nowMillis) const;
    // The database answered with status (and the Retry-After header's value, null without one); random
    // is uniform in [0, 1). Any answer but 429 and 503 ends a series of pauses.
    void answered(int status, const QByteArray &retryAfter, qint64 nowMillis, double random);

    // The pause a Retry-After value asks for: delta seconds or an HTTP date; none when it is neither.
    [[nodiscard]] static std::optional<std::chrono::milliseconds> retryAfterOf(const QByteArray &value, qint64 nowMillis);

private:
    Limits m_limits;
    int m_pausesInARow = 0;
    qint64 m_until = 0;
};

} // namespace bw::productmanners
