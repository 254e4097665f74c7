/*
 * Edits the id list in place and emits changed after each edit, so a repeated add or a clear of an
 * empty list stays silent.
 */
#include "app/models/idselection.h"

namespace bw {

void IdSelection::add(const QString &id)
{
    if (m_ids.contains(id)) {
        return;
    }
    m_ids.append(id);
    Q_EMIT changed();
}

void IdSelection::toggle(const QString &id)
{
    if (!m_ids.removeOne(id)) {
        m_ids.append(id);
    }
    Q_EMIT changed();
}

void IdSelection::clear()
{
    if (m_ids.isEmpty()) {
        return;
    }
    m_ids.clear();
    Q_EMIT changed();
}

void IdSelection::keepOnly(const QSet<QString> &ids)
{
    // removeIf answers how many ids went.
    if (m_ids.removeIf([&ids](const QString &id) { return !ids.contains(id); }) > 0) {
        Q_EMIT changed();
    }
}

} // namespace bw

#include "moc_idselection.cpp"
