#include "app/providers/dismissedallergywarnings.h"

#include "app/platform/preferences.h"

using namespace Qt::StringLiterals;

namespace bw {

DismissedAllergyWarningsNotifier::DismissedAllergyWarningsNotifier(Preferences &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_entries(parse(preferences.stringList(preferenceKey.toString()).value_or(QStringList())))
{
}

const QList<DismissedAllergyWarning> &DismissedAllergyWarningsNotifier::entries() const
{
    return m_entries;
}

std::optional<QList<Allergen>> DismissedAllergyWarningsNotifier::dismissedFor(const QString &recipeId) const
{
    for (const DismissedAllergyWarning &entry : m_entries) {
        if (entry.recipeId == recipeId) {
            return entry.allergens;
        }
    }
    return std::nullopt;
}

void DismissedAllergyWarningsNotifier::dismissForRecipe(const QString &recipeId, const QList<Allergen> &allergens)
{
    QList<DismissedAllergyWarning> entries = m_entries;
    auto entry = std::find_if(entries.begin(), entries.end(), [&recipeId](const DismissedAllergyWarning &e) { return e.recipeId == recipeId; });
    if (entry == entries.end()) {
        entries.append({ .recipeId = recipeId, .allergens = {} });
        entry = entries.end() - 1;
    }
    for (Allergen allergen : allergens) {
        if (!entry->allergens.contains(allergen)) {
            entry->allergens.append(allergen);
        }
    }
    publish(std::move(entries));
}

void DismissedAllergyWarningsNotifier::restoreForRecipe(const QString &recipeId)
{
    QList<DismissedAllergyWarning> entries = m_entries;
    entries.removeIf([&recipeId](const DismissedAllergyWarning &entry) { return entry.recipeId == recipeId; });
    publish(std::move(entries));
}

void DismissedAllergyWarningsNotifier::restoreAll()
{
    publish({});
}

void DismissedAllergyWarningsNotifier::publish(QList<DismissedAllergyWarning> entries)
{
    m_entries = std::move(entries);
    m_preferences.setStringList(preferenceKey.toString(), serialize(m_entries));
    Q_EMIT changed();
}

QList<DismissedAllergyWarning> DismissedAllergyWarningsNotifier::parse(const QStringList &stored)
{
    QList<DismissedAllergyWarning> entries;
    for (const QString &text : stored) {
        const QStringList parts = text.split(u'|');
        if (parts.size() != 2) {
            continue;
        }
        DismissedAllergyWarning entry { .recipeId = parts.at(0), .allergens = {} };
        for (const QString &name : parts.at(1).split(u',')) {
            const Allergen allergen = allergens::fromMemberName(name).value_or(Allergen::Milk);
            if (!entry.allergens.contains(allergen)) {
                entry.allergens.append(allergen);
            }
        }
        auto existing = std::find_if(entries.begin(), entries.end(), [&entry](const DismissedAllergyWarning &e) { return e.recipeId == entry.recipeId; });
        if (existing != entries.end()) {
            existing->allergens = entry.allergens;
        } else {
            entries.append(std::move(entry));
        }
    }
    return entries;
}

QStringList DismissedAllergyWarningsNotifier::serialize(const QList<DismissedAllergyWarning> &entries)
{
    QStringList stored;
    for (const DismissedAllergyWarning &entry : entries) {
        QStringList names;
        for (Allergen allergen : entry.allergens) {
            names.append(allergens::memberName(allergen));
        }
        stored.append(entry.recipeId + u'|' + names.join(u','));
    }
    return stored;
}

} // namespace bw

#include "moc_dismissedallergywarnings.cpp"
