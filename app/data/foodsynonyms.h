#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bw {

// The groups of names under which one food goes in different kitchens ("aubergine" and "eggplant"),
// each in lower case with its canonical name first.
[[nodiscard]] const QList<QStringList> &foodSynonymGroups();

// The text in lower case with accents folded and every known name, or its plural, replaced by its
// group's canonical name, so that two texts can be compared. A name only counts where no letter a to z
// stands right before or after it ("corn" in "popcorn" stays), and white space is kept as it is.
[[nodiscard]] QString canonicalizeFoodText(const QString &text);

// The names to search for a term: the term in its comparison form (accents folded, lower case, white
// space collapsed and trimmed) first, then every name of its group in group order, without duplicates.
// A term in no group, singular or plural, gives itself alone.
[[nodiscard]] QStringList foodSearchVariants(const QString &term);

} // namespace bw
