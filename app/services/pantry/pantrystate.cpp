/*
 * Holds one snapshot of the pantry and answers from it what is due, what the pantry covers and
 * whether it holds a food. The names are copied out of the entries once, on construction. The
 * matcher and the held foods are built on first use from those names and the basics, into
 * optionals that copies of the state share, so what one copy builds serves the others.
 */
#include "app/services/pantry/pantrystate.h"

#include "app/data/ingredientpacks.h"

namespace bw::pantry {

PantryState::PantryState(QList<PantryEntry> entries, QStringList basics) : m_entries(std::move(entries)), m_basics(std::move(basics))
{
    // Read from m_entries, as the entries parameter has already been moved from.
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
    // The pointer is const here but the optional behind it is not, which lets a const method fill
    // it.
    if (!*m_matcher) {
        m_matcher->emplace(m_basics, m_names);
    }
    return **m_matcher;
}

const PantryState::HeldFoods &PantryState::heldFoods() const
{
    if (!*m_heldFoods) {
        HeldFoods held;
        for (const QStringList *names : { &m_names, &m_basics }) {
            for (const QString &name : *names) {
                if (const std::optional<FoodPhrase> phrase = pantryPhraseFor(name)) {
                    held.keys.insert(phrase->key());
                }
                if (const std::optional<QString> staple = commonIngredientEnglishName(name)) {
                    held.staples.insert(*staple);
                }
            }
        }
        m_heldFoods->emplace(std::move(held));
    }
    return **m_heldFoods;
}

bool PantryState::holdsFood(const QString &name) const
{
    const HeldFoods &held = heldFoods();
    const auto keyHeld = [&held](const QString &food) {
        const std::optional<FoodPhrase> phrase = pantryPhraseFor(food);
        return phrase && held.keys.contains(phrase->key());
    };
    if (keyHeld(name)) {
        return true;
    }
    // A staple's name in another language may key as another food ("weizenmehl" is not "flour").
    const std::optional<QString> staple = commonIngredientEnglishName(name);
    // The English name is tried both ways: among the staples held, then by its key among all the
    // keys held.
    return staple && (held.staples.contains(*staple) || keyHeld(*staple));
}

} // namespace bw::pantry
