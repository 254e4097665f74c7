/*
 * Holds the countdowns of cooking mode as end times on the clock, not as counters, so a late or
 * missed tick loses no time. Starting a timer appends it, reports its end to the alert service and
 * starts the shared ticker if that is idle. Each tick compares the clock with the end times,
 * splits the list into finished and running, and reports through signals. An alert is withdrawn
 * when its timer is stopped, ends in a tick or goes with the object. The services are held by
 * reference and used in the destructor, so they must outlive this object.
 */
#include "app/ui/screens/recipe/cooking/cookingtimers.h"

#include "app/platform/clock.h"
#include "app/platform/cookingtimeralerts.h"
#include "app/platform/haptics.h"
#include "app/ui/screens/recipe/cooking/timerticker.h"
#include "app/utils/numbertext.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw::cooking {

namespace {

// The range of times a date can hold, in milliseconds either side of 1970.
constexpr qint64 maxRepresentableMillis = 8'640'000'000'000'000;

// Pads on the left only: 5 gives "05", while a longer number is not cut.
QString twoDigits(qint64 value)
{
    return numbertext::toFixed(double(value), 0).rightJustified(2, u'0');
}

} // namespace

CookingTimers::CookingTimers(Services services, TimerTexts texts, QObject *parent) : QObject(parent), m_services(services), m_texts(std::move(texts))
{
}

CookingTimers::~CookingTimers()
{
    m_services.ticker.stop();
    for (const CookTimer &timer : std::as_const(m_timers)) {
        m_services.alerts.cancel(timer.id);
    }
}

bool CookingTimers::startTimer(qint64 seconds, const std::optional<QString> &label)
{
    if (seconds <= 0 || seconds > maxTimerSeconds) {
        return false;
    }
    const qint64 now = m_services.clock.nowMillis();
    // Compared by subtraction, so the end time is not formed before it is known to fit. The
    // product is at most INT_MAX * 1000, which a qint64 holds easily.
    if (now > maxRepresentableMillis - seconds * 1000) {
        return false;
    }
    // Ids count up and are not reused by this object, so an outdated id finds nothing in
    // stopTimer. Only a missing label falls back to the length; an empty one that was given is
    // kept.
    CookTimer timer { m_nextId++, label.value_or(lengthLabel(int(seconds))), int(seconds), now + seconds * 1000, false };
    m_timers.append(timer);
    // A further timer joins the running ticker: starting it again would replace the callback and
    // push back the next tick of the others.
    if (!m_services.ticker.isRunning()) {
        // The ticker is not owned here and may still hold the callback when this object is gone.
        QPointer<CookingTimers> self(this);
        m_services.ticker.start([self] {
            if (self) {
                self->tick();
            }
        });
    }
    m_services.alerts.scheduled(timer.id, timer.label, QDateTime::fromMSecsSinceEpoch(timer.endsAtMillis));
    Q_EMIT timersChanged();
    return true;
}

bool CookingTimers::startStepTimer(int stepIndex, qint64 seconds)
{
    // Checked before startTimer does it again, because lengthLabel takes an int and the label is
    // built first.
    if (seconds <= 0 || seconds > maxTimerSeconds) {
        return false;
    }
    return startTimer(seconds, m_texts.stepNumber(stepIndex + 1) + u" · "_s + lengthLabel(int(seconds)));
}

void CookingTimers::stopTimer(quint64 id)
{
    // An unknown id changes nothing and emits nothing. The loop returns right after the removal,
    // so the shifted positions are not read.
    for (qsizetype i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].id == id) {
            m_services.alerts.cancel(id);
            m_timers.removeAt(i);
            stopTickerWhenIdle();
            Q_EMIT timersChanged();
            return;
        }
    }
}

bool CookingTimers::stopNewest()
{
    if (m_timers.isEmpty()) {
        return false;
    }
    stopTimer(m_timers.constLast().id);
    return true;
}

void CookingTimers::tick()
{
    if (m_closed || m_timers.isEmpty()) {
        return;
    }
    const qint64 now = m_services.clock.nowMillis();
    QList<CookTimer> finished;
    QList<CookTimer> running;
    // Works on a copy of each timer, so the warned flag reaches m_timers only with the new list
    // below.
    for (CookTimer timer : std::as_const(m_timers)) {
        const qint64 left = secondsLeft(timer, now);
        if (left < 1) {
            finished.append(timer);
            continue;
        }
        // A range with a flag, not a test for exactly 10: a late tick that jumps from 12 to 7
        // seconds still warns, and only once.
        if (left <= 10 && !timer.warned) {
            timer.warned = true;
            m_services.haptics.mediumImpact();
        }
        running.append(timer);
    }
    // List and ticker are settled before any signal, so a handler that starts or stops a timer
    // works on the new state.
    m_timers = running;
    stopTickerWhenIdle();
    Q_EMIT timersChanged();
    if (finished.isEmpty()) {
        return;
    }
    QStringList labels;
    for (const CookTimer &timer : std::as_const(finished)) {
        m_services.alerts.cancel(timer.id);
        labels.append(timer.label);
    }
    m_services.haptics.heavyImpact();
    // The local list hides the signal of the same name, hence this->.
    Q_EMIT this->finished(labels);
}

// The timers stay in the list and their alerts stand until stopTimer or the destructor withdraws
// them.
void CookingTimers::close()
{
    m_closed = true;
    m_services.ticker.stop();
}

const QList<CookTimer> &CookingTimers::timers() const
{
    return m_timers;
}

qint64 CookingTimers::secondsLeft(const CookTimer &timer) const
{
    return secondsLeft(timer, m_services.clock.nowMillis());
}

QString CookingTimers::lengthLabel(int seconds) const
{
    return formatTimerLength(m_texts.durations, seconds);
}

qint64 CookingTimers::secondsLeft(const CookTimer &timer, qint64 nowMillis)
{
    const qint64 millis = timer.endsAtMillis - nowMillis;
    // Rounded up, so 0 appears only at the end itself: 1 ms left gives 1, 1000 ms give 1 and 1001
    // ms give 2.
    return millis > 0 ? (millis + 999) / 1000 : 0;
}

QString CookingTimers::formatTime(qint64 seconds)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    const qint64 hours = s / 3600;
    // 5400 seconds: 1 hour, then 1800 / 60 = 30 and 0, shown as "1:30:00".
    const QString rest = twoDigits((s % 3600) / 60) + u':' + twoDigits(s % 60);
    return hours >= 1 ? numbertext::toFixed(double(hours), 0) + u':' + rest : rest;
}

QList<int> CookingTimers::timerLengths(std::optional<qint64> durationMinutes, const QString &instruction)
{
    QList<int> lengths;
    // Bounding the minutes by the divided maximum keeps the product within an int.
    if (durationMinutes && *durationMinutes > 0 && *durationMinutes <= maxTimerSeconds / 60) {
        lengths.append(int(*durationMinutes * 60));
    }
    for (int seconds : stepDurations(instruction)) {
        if (!lengths.contains(seconds)) {
            lengths.append(seconds);
        }
    }
    return lengths;
}

QList<TimerChoice> CookingTimers::pickerChoices(const QString &minutesAbbrev, const QString &hoursAbbrev)
{
    QList<TimerChoice> choices;
    for (int minutes : { 1, 5, 10, 15, 30, 45 }) {
        choices.append({ numbertext::toFixed(minutes, 0) + u' ' + minutesAbbrev, minutes * 60 });
    }
    choices.append({ u"1 "_s + hoursAbbrev, 3600 });
    return choices;
}

void CookingTimers::stopTickerWhenIdle()
{
    if (m_timers.isEmpty()) {
        m_services.ticker.stop();
    }
}

} // namespace bw::cooking

#include "moc_cookingtimers.cpp"
