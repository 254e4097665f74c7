#pragma once

#include "app/data/allergens.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class Preferences;

// The allergens whose warning the user turned off for one recipe, in the order they were turned off.
// Names this version does not know (written by a later one) are kept as they were stored, so they are
// written back unchanged; they hide no warning here.
struct DismissedAllergyWarning
{
    QString recipeId;
    QList<Allergen> allergens;
    QStringList unknownNames = {};

    friend bool operator==(const DismissedAllergyWarning &, const DismissedAllergyWarning &) = default;
};

// The one store of the allergy warnings turned off per recipe, in the order the recipes were first
// added, kept in the preferences as one text per recipe: the id, "|" and the allergens' member names
// joined with "," ("r1|milk,treeNuts"). Every change publishes (changed()) and writes the whole list.
class DismissedAllergyWarningsNotifier final : public QObject
{
    Q_OBJECT
    // How many recipes have an entry: the badge of the allergy settings' second tab.
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)

public:
    static constexpr QStringView preferenceKey = u"dismissed_allergy_warnings";

    // Reads what is stored; the preferences must outlive the store.
    explicit DismissedAllergyWarningsNotifier(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] const QList<DismissedAllergyWarning> &entries() const;
    [[nodiscard]] int count() const;
    // The allergens turned off for the recipe; nothing when it has no entry.
    [[nodiscard]] std::optional<QList<Allergen>> dismissedFor(const QString &recipeId) const;

    // Adds the allergens to the recipe's entry (made last when it has none), each once.
    void dismissForRecipe(const QString &recipeId, const QList<Allergen> &allergens);
    void restoreForRecipe(const QString &recipeId);
    void restoreAll();

    // The stored form: the id is everything before the last "|" (so an id may hold "|"), a text
    // without one is left out, an empty name is dropped, a name that is no member name is kept as
    // text and names no allergen, and a recipe listed again replaces its set where it first stood.
    // Known names are written first, in their order, then the unknown ones as they were read.
    [[nodiscard]] static QList<DismissedAllergyWarning> parse(const QStringList &stored);
    // The same, telling whether serialize() gives the stored list back as it is (every text read
    // whole, in its own form), so a long list need not be written out again to be kept.
    [[nodiscard]] static QList<DismissedAllergyWarning> parse(const QStringList &stored, bool &verbatim);
    [[nodiscard]] static QStringList serialize(const QList<DismissedAllergyWarning> &entries);

Q_SIGNALS:
    void changed();

private:
    // The stored text of one entry.
    [[nodiscard]] static QString storedText(const DismissedAllergyWarning &entry);
    void publish(QList<DismissedAllergyWarning> entries, QStringList stored);

    Preferences &m_preferences;
    QList<DismissedAllergyWarning> m_entries;
    // The stored text of each entry, in the same order: a change writes the whole list but builds
    // only the text it changed.
    QStringList m_stored;
};

} // namespace bw
