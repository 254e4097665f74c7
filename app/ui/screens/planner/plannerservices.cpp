#include "app/ui/screens/planner/plannerservices.h"

namespace bw {

PlannerServices::PlannerServices(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(dependencies), m_selectedDate(dependencies.clock)
{
    // Whatever changes the day (a tap in the strip, the calendar, a home screen) ends a selection of
    // the meals of the day before.
    connect(&m_selectedDate, &SelectedPlannerDate::dayChanged, &m_selection, &PlannerSelection::clear);
}

} // namespace bw

#include "moc_plannerservices.cpp"
