/*
 * Keeps one count of microseconds that moves only through its setters and advances; millisecond
 * input is multiplied by 1000, so 1500 ms is stored as 1500000.
 */
#include "tests/support/platform/fakeclock.h"

namespace bw {

FakeClock::FakeClock(qint64 startMillis) : m_micros(startMillis * 1000)
{
}

qint64 FakeClock::nowMicros() const
{
    return m_micros;
}

void FakeClock::setMillis(qint64 millis)
{
    m_micros = millis * 1000;
}

void FakeClock::setMicros(qint64 micros)
{
    m_micros = micros;
}

void FakeClock::setDateTime(const QDateTime &dateTime)
{
    setMillis(dateTime.toMSecsSinceEpoch());
}

void FakeClock::advanceMillis(qint64 millis)
{
    m_micros += millis * 1000;
}

void FakeClock::advanceMicros(qint64 micros)
{
    m_micros += micros;
}

} // namespace bw
