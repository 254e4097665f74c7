#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace bw {

// The source of "now" for everything that stamps or compares times, so tests can hold time still.
class Clock
{
public:
    virtual ~Clock() = default;

    // Microseconds since 1970-01-01 UTC.
    [[nodiscard]] virtual qint64 nowMicros() const = 0;

    // Milliseconds since 1970-01-01 UTC (rounded towards negative infinity).
    [[nodiscard]] qint64 nowMillis() const;

    // Now as a local date-time in the process's time zone.
    [[nodiscard]] QDateTime nowLocal() const;
};

// The operating system's wall clock.
class SystemClock final : public Clock
{
public:
    [[nodiscard]] qint64 nowMicros() const override;
};

// One wall clock for the process; objects keep a reference to the clock they were given.
Clock &systemClock();

} // namespace bw
