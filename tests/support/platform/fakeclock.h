#pragma once

#include "app/platform/clock.h"

namespace bw {

// A clock that stands still until a test moves it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(qint64 startMillis = 0);

    [[nodiscard]] qint64 nowMicros() const override;

    void setMillis(qint64 millis);
    void setMicros(qint64 micros);
    // Sets the clock to a date-time; a local one is read in the process's time zone.
    void setDateTime(const QDateTime &dateTime);
    void advanceMillis(qint64 millis);
    void advanceMicros(qint64 micros);

private:
    qint64 m_micros = 0;
};

} // namespace bw
