#pragma once

#include "app/utils/text/durations.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <optional>

namespace bw {
class Clock;
class CookingTimerAlerts;
class Haptics;
} // namespace bw

namespace bw::cooking {

class TimerTicker;

// One running countdown.
struct CookTimer
{
    quint64 id = 0;
    QString label;
    // The length it was started with, at least 1.
    int totalSeconds = 1;
    // Milliseconds since 1970 (UTC).
    qint64 endsAtMillis = 0;
    // The ten-second warning was given.
    bool warned = false;
};

// One length of the timer picker.
struct TimerChoice
{
    QString text;
    int seconds = 0;
};

// The texts the timers' labels are made of, in the language shown.
struct TimerTexts
{
    DurationTexts durations;
    // "Step 2"
    std::function<QString(int number)> stepNumber;
};

// The countdowns of one cooking mode screen, in start order: they tick once a second while any runs,
// warn once at ten seconds or less with a medium impact and end together in one announcement (a
// heavy impact and finished()). They go with the object.
class CookingTimers final : public QObject
{
    Q_OBJECT

public:
    // The longest timer: its length must stay a count of seconds that any later step can add up.
    static constexpr int maxTimerSeconds = INT_MAX;

    struct Services
    {
        const Clock &clock;
        Haptics &haptics;
        TimerTicker &ticker;
        CookingTimerAlerts &alerts;
    };

    CookingTimers(Services services, TimerTexts texts, QObject *parent = nullptr);
    // Stops the ticker and withdraws the alert of every timer still running.
    ~CookingTimers() override;

    // Starts a timer of that many seconds, labelled with its length when no label is given. Nothing
    // starts for a length of 0 or less, or one whose end lies beyond the range of times.
    bool startTimer(qint64 seconds, const std::optional<QString> &label = std::nullopt);
    // A timer labelled after the step at stepIndex: "Step 2 · 10 min".
    bool startStepTimer(int stepIndex, qint64 seconds);
    void stopTimer(quint64 id);
    // Stops the timer started last; false when none runs.
    bool stopNewest();
    // Moves every timer on to now; also run when the program returns to the foreground, as a second
    // call finds nothing more to do.
    void tick();
    // The screen is gone: ticks do nothing from now on.
    void close();

    [[nodiscard]] const QList<CookTimer> &timers() const;
    [[nodiscard]] qint64 secondsLeft(const CookTimer &timer) const;
    // The label of a length: "10 min", "45 sec", "1:30".
    [[nodiscard]] QString lengthLabel(int seconds) const;

    // The whole seconds left at nowMillis, rounded up; 0 once the end is reached.
    [[nodiscard]] static qint64 secondsLeft(const CookTimer &timer, qint64 nowMillis);
    // "1:02:05", "01:05", "00:00".
    [[nodiscard]] static QString formatTime(qint64 seconds);
    // The timers a step offers: its duration first, then every duration its text names, each length once.
    [[nodiscard]] static QList<int> timerLengths(std::optional<qint64> durationMinutes, const QString &instruction);
    // The picker's seven lengths, from "1 min" to "1 hr".
    [[nodiscard]] static QList<TimerChoice> pickerChoices(const QString &minutesAbbrev, const QString &hoursAbbrev);

Q_SIGNALS:
    // A timer started, stopped or ended, or a tick moved the times on.
    void timersChanged();
    // The timers that ended in one tick, by label, for the end dialog.
    void finished(const QStringList &labels);

private:
    void stopTickerWhenIdle();

    Services m_services;
    TimerTexts m_texts;
    QList<CookTimer> m_timers;
    quint64 m_nextId = 1;
    bool m_closed = false;
};

} // namespace bw::cooking
