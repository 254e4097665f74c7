#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace bw {

// The system's alerts for the timers of cooking mode, told when a timer starts and when it stops,
// ends or goes with the screen. The desktop shows none: the screen's own dialog announces the end.
class CookingTimerAlerts
{
public:
    virtual ~CookingTimerAlerts() = default;
    virtual void scheduled(quint64 timerId, const QString &label, const QDateTime &endsAt) = 0;
    virtual void cancel(quint64 timerId) = 0;
};

class NoCookingTimerAlerts final : public CookingTimerAlerts
{
public:
    void scheduled(quint64, const QString &, const QDateTime &) override
    {
    }
    void cancel(quint64) override
    {
    }
};

} // namespace bw
