/*
 * Derives milliseconds and local time from nowMicros(), the one reading a clock must supply.
 */
#include "app/platform/clock.h"

#include <chrono>

namespace bw {

qint64 Clock::nowMillis() const
{
    const qint64 micros = nowMicros();
    // Division alone rounds towards zero; here -1500 gives -(2499 / 1000) = -2, not -1.
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

QDateTime Clock::nowLocal() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMillis(), Qt::LocalTime);
}

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Clock &systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace bw
