/*
 * Keeps two parallel lists, the parsed entries and the stored text of each, and moves them
 * together through every change. Construction reads the preferences once through parse() and
 * adopts the stored texts only if they would be written back identically. The per-recipe changes
 * work on copies and hand both lists to publish(), which replaces the members, writes the
 * preferences and emits changed(). Index i must name the same recipe in both lists, or a change
 * would overwrite another recipe's text.
 */
#include "app/providers/dismissedallergywarnings.h"

#include "app/platform/preferences.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace bw {

DismissedAllergyWarningsNotifier::DismissedAllergyWarningsNotifier(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
    const QStringList stored = preferences.stringList(preferenceKey.toString()).value_or(QStringList());
    bool verbatim = false;
    m_entries = parse(stored, verbatim);
    // Nothing is written here; a rebuilt list reaches the preferences with the next change. A
    // skipped or repeated text would leave the two lists with different lengths: {"x", "r1|milk"}
    // gives one entry, so the texts are rebuilt as {"r1|milk"}.
    m_stored = verbatim ? stored : serialize(m_entries);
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
            // An entry that holds only unknown names gives an empty list here, not nullopt.
            return entry.allergens;
        }
    }
    return std::nullopt;
}

void DismissedAllergyWarningsNotifier::dismissForRecipe(const QString &recipeId, const QList<Allergen> &allergens)
{
    QList<DismissedAllergyWarning> entries = m_entries;
    QStringList stored = m_stored;
    auto entry = std::find_if(entries.begin(), entries.end(), [&recipeId](const DismissedAllergyWarning &e) { return e.recipeId == recipeId; });
    if (entry == entries.end()) {
        entries.append({ .recipeId = recipeId, .allergens = {} });
        // A placeholder that keeps both lists the same length; its text is filled in below, once
        // the allergens are merged.
        stored.append(QString());
        // append() may move the elements, so the iterator is taken anew.
        entry = entries.end() - 1;
    }
    for (Allergen allergen : allergens) {
        if (!entry->allergens.contains(allergen)) {
            entry->allergens.append(allergen);
        }
    }
    stored[entry - entries.begin()] = storedText(*entry);
    publish(std::move(entries), std::move(stored));
}

void DismissedAllergyWarningsNotifier::restoreForRecipe(const QString &recipeId)
{
    QList<DismissedAllergyWarning> entries = m_entries;
    QStringList stored = m_stored;
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&recipeId](const DismissedAllergyWarning &e) { return e.recipeId == recipeId; });
    if (entry != entries.cend()) {
        // Kept as an index because the removal invalidates the iterator and the same position must
        // go from both lists.
        const qsizetype at = entry - entries.cbegin();
        entries.removeAt(at);
        stored.removeAt(at);
    }
    // An id without an entry still writes the unchanged list and emits changed().
    publish(std::move(entries), std::move(stored));
}

void DismissedAllergyWarningsNotifier::restoreAll()
{
    publish({}, {});
}

void DismissedAllergyWarningsNotifier::publish(QList<DismissedAllergyWarning> entries, QStringList stored)
{
    // Both members are replaced before the signal, so a slot that calls entries() or count() sees
    // the new list.
    m_entries = std::move(entries);
    m_stored = std::move(stored);
    m_preferences.setStringList(preferenceKey.toString(), m_stored);
    Q_EMIT changed();
}

QList<DismissedAllergyWarning> DismissedAllergyWarningsNotifier::parse(const QStringList &stored)
{
    bool verbatim = false;
    return parse(stored, verbatim);
}

QList<DismissedAllergyWarning> DismissedAllergyWarningsNotifier::parse(const QStringList &stored, bool &verbatim)
{
    verbatim = true;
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
            verbatim = false;
            continue;
        }
        DismissedAllergyWarning entry { .recipeId = text.left(bar), .allergens = {} };
        const QStringView names = QStringView(text).mid(bar + 1);
        // Splitting empty names still gives one empty part, so "r1|" runs through the loop once
        // and stays verbatim, while "r1|milk," loses its empty last part and does not.
        for (const QStringView name : names.split(u',')) {
            if (name.isEmpty()) {
                // Only an entry of no names at all ("r1|") is written so.
                verbatim = verbatim && names.isEmpty();
                continue;
            }
            // A name this version does not know is no allergen at all: reading it as one would hide
            // a warning the user never turned off.
            if (const std::optional<Allergen> allergen = allergens::fromMemberName(name)) {
                // A known name after an unknown one is written before it.
                verbatim = verbatim && !entry.allergens.contains(*allergen) && entry.unknownNames.isEmpty();
                // "r1|milk,milk" keeps one milk, and "r1|foo,milk", with foo unknown, would be
                // written as "r1|milk,foo"; both clear verbatim.
                if (!entry.allergens.contains(*allergen)) {
                    entry.allergens.append(*allergen);
                }
            } else if (!entry.unknownNames.contains(name)) {
                entry.unknownNames.append(name.toString());
            } else {
                verbatim = false;
            }
        }
        const auto position = positions.constFind(entry.recipeId);
        if (position == positions.constEnd()) {
            positions.insert(entry.recipeId, entries.size());
            entries.append(std::move(entry));
        } else {
            verbatim = false;
            // The later text replaces the whole set, unknown names included: "r1|milk" and then
            // "r1|treeNuts" leaves only treeNuts, at r1's first position.
            entries[*position] = std::move(entry);
        }
    }
    return entries;
}

QString DismissedAllergyWarningsNotifier::storedText(const DismissedAllergyWarning &entry)
{
    // The bar is written even when no names follow, since parse() skips a text without one.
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
    return text;
}

QStringList DismissedAllergyWarningsNotifier::serialize(const QList<DismissedAllergyWarning> &entries)
{
    QStringList stored;
    stored.reserve(entries.size());
    for (const DismissedAllergyWarning &entry : entries) {
        stored.append(storedText(entry));
    }
    return stored;
}

} // namespace bw

#include "moc_dismissedallergywarnings.cpp"
