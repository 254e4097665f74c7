#pragma once

#include "app/services/pantry/pantryentry.h"
#include "app/services/pantry/pantrymatcher.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace bw::pantry {

// The pantry as its screens see it at one moment: a value that is never changed, only replaced. It
// belongs to the UI thread, with its matcher.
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

    // What the pantry covers, over the basics and the names: made the first time it is asked, then
    // kept with the state and its copies, its memo growing as it answers.
    [[nodiscard]] PantryMatcher &matcher() const;

private:
    QList<PantryEntry> m_entries;
    QStringList m_basics;
    QStringList m_names;
    std::shared_ptr<std::optional<PantryMatcher>> m_matcher = std::make_shared<std::optional<PantryMatcher>>();
};

} // namespace bw::pantry
