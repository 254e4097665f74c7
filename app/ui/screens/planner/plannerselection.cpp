/*
 * Keeps ids in the order they were added, none twice, and emits changed when the list really
 * altered: adding a held id or clearing nothing stays silent.
 */
#include "app/ui/screens/planner/plannerselection.h"

namespace bw {

void PlannerSelection::add(const QString &id)
{
    if (m_ids.contains(id)) {
        return;
    }
    m_ids.append(id);
    Q_EMIT changed();
}

void PlannerSelection::toggle(const QString &id)
{
    if (!m_ids.removeOne(id)) {
        m_ids.append(id);
    }
    Q_EMIT changed();
}

void PlannerSelection::clear()
{
    if (m_ids.isEmpty()) {
        return;
    }
    m_ids.clear();
    Q_EMIT changed();
}

} // namespace bw

#include "moc_plannerselection.cpp"
