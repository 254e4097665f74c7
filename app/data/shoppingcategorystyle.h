#pragma once

#include <QString>
#include <QtGlobal>

namespace bw {

class AppLocalizations;

// How a store section is drawn where all sections are managed: its emoji, its colour and a readable
// name, each taken from a section id or, for a section without one, from its name. The shopping
// list's own tiles and headers use the aisle emoji of their ids alone (categoryEmoji of the shopping
// screen), which agrees with these for the built-in keys.

// The emoji of a built-in aisle key (exact, case-sensitive); else the first word rule that the
// lower-cased text contains ("Cooking & Baking" gives the butter of its "cooking"); else "📦".
[[nodiscard]] QString getCategoryEmoji(const QString &idOrName);

// The ARGB colour of the first word rule that the lower-cased text contains; grey when none does.
[[nodiscard]] quint32 getCategoryColor(const QString &idOrName);

// The catalogue's name of a built-in aisle key; any other text humanised: words split at a lower-case
// letter followed by an upper-case one and at "_", each word capitalised and the rest lower-cased, and
// " And " written " & " ("fruitsAndVeg" reads "Fruits & Veg", "BBQ" reads "Bbq").
[[nodiscard]] QString formatCategoryDisplayName(const QString &idOrName, const AppLocalizations &localizations);

// A blank between every ASCII lower-case letter and the ASCII upper-case letter after it
// ("grainsAndPasta" gives "grains And Pasta").
[[nodiscard]] QString spacedCamelHumps(const QString &text);

} // namespace bw
