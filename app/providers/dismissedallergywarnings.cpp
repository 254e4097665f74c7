#include "app/providers/dismissedallergywarnings.h"

#include "app/platform/preferences.h"

#include <QHash>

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

int DismissedAllergyWarningsNotifier::count() const
{
    return static_cast<int>(m_entries.size());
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
    entries.reserve(stored.size());
    // Where each recipe first stood, so a long list reads in one pass.
    QHash<QString, qsizetype> positions;
    positions.reserve(stored.size());
    for (const QString &text : stored) {
        // Member names never hold a "|", so the last one ends the id: an id that holds "|" itself is
        // written as it is and reads back whole, and every text with one "|" reads as it always did.
        const qsizetype bar = text.lastIndexOf(u'|');
        if (bar < 0) {
            continue;
        }
        DismissedAllergyWarning entry { .recipeId = text.left(bar), .allergens = {} };
        for (const QStringView name : QStringView(text).mid(bar + 1).split(u',')) {
            if (name.isEmpty()) {
                continue;
            }
            // A name this version does not know is no allergen at all: reading it as one would hide
            // a warning the user never turned off.
            if (const std::optional<Allergen> allergen = allergens::fromMemberName(name)) {
                if (!entry.allergens.contains(*allergen)) {
                    entry.allergens.append(*allergen);
                }
            } else if (!entry.unknownNames.contains(name)) {
                entry.unknownNames.append(name.toString());
            }
        }
        const auto position = positions.constFind(entry.recipeId);
        if (position == positions.constEnd()) {
            positions.insert(entry.recipeId, entries.size());
            entries.append(std::move(entry));
        } else {
            entries[*position] = std::move(entry);
        }
    }
    return entries;
}

QStringList DismissedAllergyWarningsNotifier::serialize(const QList<DismissedAllergyWarning> &entries)
{
    QStringList stored;
    stored.reserve(entries.size());
    for (const DismissedAllergyWarning &entry : entries) {
        QString text = entry.recipeId + u'|';
        bool first = true;
        const auto add = [&text, &first](const QString &name) {
            if (!first) {
                text += u',';
            }
            text += name;
            first = false;
        };
        for (Allergen allergen : entry.allergens) {
            add(allergens::memberName(allergen));
        }
        for (const QString &name : entry.unknownNames) {
            add(name);
        }
        stored.append(std::move(text));
    }
    return stored;
}

} // namespace bw

#include "moc_dismissedallergywarnings.cpp"
