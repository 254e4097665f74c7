#pragma once

#include "app/models/nutritiondata.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

// The facts of the recipe screen's info block as texts and values, so that the QML only lays them out.
namespace bw::recipefacts {

// "45 min", "1h 30m", "2h"; empty for no time or one of 0 or less. The same in every language.
[[nodiscard]] QString formatMinutes(std::optional<int> minutes);

// Whether the facts card has anything to show: a prep or cook time of at least a minute, or a servings
// text that is not empty (a blank one counts: it is shown as written).
[[nodiscard]] bool hasMetaInfo(std::optional<int> prepMinutes, std::optional<int> cookMinutes, const std::optional<QString> &servings);

enum class FactKind { Prep, Cook, Servings };

struct Fact
{
    FactKind kind = FactKind::Prep;
    QString value;

    friend bool operator==(const Fact &, const Fact &) = default;
};

// The facts in their order (prep, cook, servings), each only when its value text is not empty; the
// servings scaled by the factor.
[[nodiscard]] QList<Fact> metaFacts(std::optional<int> prepMinutes, std::optional<int> cookMinutes, const std::optional<QString> &servings, double scale);

// The source as a web address: an http or https address with a host, after trimming; nothing for any
// other text.
[[nodiscard]] std::optional<QUrl> linkOf(QStringView source);

// What the source line reads: a link's host in lower case without a leading "www.", else the trimmed
// text.
[[nodiscard]] QString labelOf(QStringView source);

// A tag's colour text: "#" signs removed, six digits taken as opaque, otherwise up to eight strict
// hexadecimal digits as ARGB. Nothing for an empty text or one that is not such a number.
[[nodiscard]] std::optional<QColor> parseTagColor(const std::optional<QString> &text);

// The Material Icons glyph name for a tag's icon text: one of the known icon names gives the glyph of
// that name, anything else (an emoji, a misspelling) the label glyph.
[[nodiscard]] QString tagIconGlyph(QStringView iconText);

// The known tag icon names, in their table order.
[[nodiscard]] const QList<QStringView> &tagIconNames();

// How many of the five stars are filled for a rating: 0 to 5.
[[nodiscard]] int filledStars(std::optional<int> rating);

enum class NutrientPillKind { Calories, Protein, Carbs, Fat };

struct NutrientPill
{
    NutrientPillKind kind = NutrientPillKind::Calories;
    QString value; // "413", "30g"

    friend bool operator==(const NutrientPill &, const NutrientPill &) = default;
};

// Whether the strip shows at all: any of its eight nutrients present.
[[nodiscard]] bool showsNutritionBanner(const NutritionData &values);

// The strip's pills: calories, then protein, carbohydrates and fat in grams, those present, rounded to
// whole numbers with halves away from zero.
[[nodiscard]] QList<NutrientPill> nutritionBannerPills(const NutritionData &values);

} // namespace bw::recipefacts
