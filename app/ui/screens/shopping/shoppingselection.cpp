/*
 * Keeps the picked ids in the order they were added and signals only when that list really
 * changes.
 */
#include "app/ui/screens/shopping/shoppingselection.h"

namespace bw {

void ShoppingSelection::add(const QString &id)
{
    if (!m_ids.contains(id)) {
        m_ids.append(id);
        Q_EMIT changed();
    }
}

void ShoppingSelection::toggle(const QString &id)
{
    // False means the id was absent, so it is added.
    if (!m_ids.removeOne(id)) {
        m_ids.append(id);
    }
    Q_EMIT changed();
}

void ShoppingSelection::clear()
{
    if (!m_ids.isEmpty()) {
        m_ids.clear();
        Q_EMIT changed();
    }
}

} // namespace bw

#include "moc_shoppingselection.cpp"
