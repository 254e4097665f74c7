#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace bw::nutrition {

// The words of recipes in other languages that the calculator must read but that the ingredient
// dictionaries and the unit words of the grams do not hold: count and measure words written as the
// unit ("1 Prise", "2 dientes", "1 lata") and a few common foods ("Zitronensaft", "lardons").

// The English unit that the grams know for a unit word of another language ("prise" → "pinch",
// "zehen" → "clove", "latas" → "can"), or none. Letter case and surrounding blanks do not matter.
[[nodiscard]] std::optional<QString> englishUnitOf(QStringView unit);

// The English name of a food written in the language ("de", "fr", ...) that its ingredient dictionary
// lacks, or none: the whole name, or its part before a comma ("Blätterteig, aufgetaut").
[[nodiscard]] std::optional<QString> englishFoodNameOf(const QString &name, QStringView languageCode);

} // namespace bw::nutrition
