#pragma once

#include <QDate>
#include <QObject>

namespace bw {

class Clock;

// The planner's selected day, one for the whole application, so the home screens can open the planner
// on a day and the planner keeps its place between visits. A calendar day: today's date at first,
// taken from the clock when the day is first read.
class SelectedPlannerDate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate day READ day WRITE setDay NOTIFY dayChanged FINAL)

public:
    // The clock must outlive the object.
    explicit SelectedPlannerDate(const Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] QDate day() const;
    // An invalid date is refused.
    void setDay(QDate day);
    // Today's date by the clock.
    [[nodiscard]] QDate today() const;

Q_SIGNALS:
    void dayChanged();

private:
    const Clock &m_clock;
    mutable QDate m_day;
};

} // namespace bw
