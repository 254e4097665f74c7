#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The built-in table of food additives, keyed by the additive tags a product database gives for a
// packaged food ("en:e330"): each additive's name, a short note on it and how much concern it raises.
// The table is data in English only, not texts of the message catalogue; it is compiled in and never
// downloaded, stored or edited.
namespace bw {

// How much concern an additive raises; the order is the ranking, a later member means more concern.
enum class AdditiveConcernLevel {
    Safe,
    Moderate,
    Caution,
};

// "AdditiveConcernLevel.safe", "AdditiveConcernLevel.moderate", "AdditiveConcernLevel.caution".
[[nodiscard]] QString toString(AdditiveConcernLevel level);

// The ARGB colour the level is shown in: green, orange or red.
[[nodiscard]] quint32 concernColor(AdditiveConcernLevel level);

struct AdditiveInfo
{
    // The common English name, a blank and the E-number in parentheses: "Plain Caramel (E150a)".
    QString name;
    // What the additive is and what is said about it, in one or two sentences.
    QString description;
    AdditiveConcernLevel level = AdditiveConcernLevel::Safe;
};

// A tag of a product's list with the additive it names.
struct TaggedAdditive
{
    // The tag as the list holds it, letter case and all.
    QString tag;
    AdditiveInfo info;
};

// Every additive by its key: "en:", a lower-case "e", the E-number's digits and, for a sub-number,
// one lower-case letter ("en:e472e").
[[nodiscard]] const QHash<QString, AdditiveInfo> &additiveTable();

// The additive whose key is the whole tag lower-cased, or nothing. Nothing else is normalised: blanks
// are kept and no "en:" is added, so "EN:E330" finds Citric Acid while "e330" and "en:e330 " find nothing.
[[nodiscard]] std::optional<AdditiveInfo> lookupAdditive(const QString &tag);

// The additives of the tags the table knows, in the tags' order, each with its tag unchanged; a tag
// listed twice gives two entries and a tag the table does not know gives none.
[[nodiscard]] QList<TaggedAdditive> getAdditives(const QStringList &tags);

} // namespace bw
