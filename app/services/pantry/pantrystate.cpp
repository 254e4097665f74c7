#include "app/services/pantry/pantrystate.h"

namespace bw::pantry {

PantryState::PantryState(QList<PantryEntry> entries, QStringList basics) : m_entries(std::move(entries)), m_basics(std::move(basics))
{
    m_names.reserve(m_entries.size());
    for (const PantryEntry &entry : std::as_const(m_entries)) {
        m_names.append(entry.name);
    }
}

const QList<PantryEntry> &PantryState::entries() const
{
    return m_entries;
}

const QStringList &PantryState::basics() const
{
    return m_basics;
}

const QStringList &PantryState::names() const
{
    return m_names;
}

QList<PantryEntry> PantryState::dueAt(const QDateTime &now) const
{
    QList<PantryEntry> due;
    for (const PantryEntry &entry : m_entries) {
        if (entry.isDue(now)) {
            due.append(entry);
        }
    }
    return due;
}

PantryMatcher &PantryState::matcher() const
{
    if (!*m_matcher) {
        m_matcher->emplace(m_basics, m_names);
    }
    return **m_matcher;
}

} // namespace bw::pantry
