#pragma once

#include "app/services/pantry/pantryentry.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace bw {

// The pantry as its screens see it at one moment: a value that is never changed, only replaced.
class PantryState
{
public:
    PantryState() = default;
    // The entries sorted by name and the basics sorted, as the store gives them.
    PantryState(QList<PantryEntry> entries, QStringList basics);

    [[nodiscard]] const QList<PantryEntry> &entries() const;
    [[nodiscard]] const QStringList &basics() const;
    // The names of the entries, in their order.
    [[nodiscard]] const QStringList &names() const;

    // The entries past their shelf life at now, in entry order.
    [[nodiscard]] QList<PantryEntry> dueAt(const QDateTime &now) const;

private:
    QList<PantryEntry> m_entries;
    QStringList m_basics;
    QStringList m_names;
};

} // namespace bw
