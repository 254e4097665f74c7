/*
 * Keeps one calendar day, filled from the clock on first read and then held, so it does not move
 * on at midnight.
 */
#include "app/ui/screens/planner/selectedplannerdate.h"

#include "app/platform/clock.h"

namespace bw {

SelectedPlannerDate::SelectedPlannerDate(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
}

QDate SelectedPlannerDate::day() const
{
    if (!m_day.isValid()) {
        m_day = today();
    }
    return m_day;
}

void SelectedPlannerDate::setDay(QDate day)
{
    // On a fresh object day() stores today first, so setting today emits nothing.
    if (!day.isValid() || day == this->day()) {
        return;
    }
    m_day = day;
    Q_EMIT dayChanged();
}

QDate SelectedPlannerDate::today() const
{
    return m_clock.nowLocal().date();
}

} // namespace bw

#include "moc_selectedplannerdate.cpp"
