#pragma once

#include "app/services/pantry/pantryentry.h"
#include "app/services/pantry/pantrymatcher.h"

#include <QDateTime>
#include <QList>
#include <QSet>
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

    // Whether the names or the basics hold the food of the name: one of the same key ("Eggs" with
    // "egg"), or the same staple of the common-ingredient packs in any of their languages ("Salz" with
    // the basic "salt", "all-purpose flour" with the item "weizenmehl"). A food that only serves it, as
    // bread flour serves a recipe's flour, does not hold it.
    [[nodiscard]] bool holdsFood(const QString &name) const;

private:
    QList<PantryEntry> m_entries;
    QStringList m_basics;
    QStringList m_names;
    std::shared_ptr<std::optional<PantryMatcher>> m_matcher = std::make_shared<std::optional<PantryMatcher>>();
    // The keys of the names and the basics, and the English names of the staples among them, made
    // when first asked.
    struct HeldFoods
    {
        QSet<QString> keys;
        QSet<QString> staples;
    };
    [[nodiscard]] const HeldFoods &heldFoods() const;
    std::shared_ptr<std::optional<HeldFoods>> m_heldFoods = std::make_shared<std::optional<HeldFoods>>();
};

} // namespace bw::pantry
