#pragma once

#include "app/services/community/communityrecords.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace bw {
class AppLocalizations;
}

// What the full community recipe shows of a recipe: its facts bar, its counted sections and its
// numbered steps. Pure functions of the recipe and the catalogue's texts, so the page's QML only lays
// them out.
namespace bw::communityrecipe {

// The notes that mark an ingredient or step line as a section heading.
[[nodiscard]] bool isHeading(const std::optional<QString> &notes);

// The ingredients and steps that are not headings: what the section headings count.
[[nodiscard]] int ingredientCount(const community::CommunityRecipe &recipe);
[[nodiscard]] int stepCount(const community::CommunityRecipe &recipe);

// Each step's number over the steps that are not headings (1, 2, 3 ...), 0 for a heading.
[[nodiscard]] QList<int> stepNumbers(const QList<community::CommunityStep> &steps);

// One item of the facts bar: an icon of the icon font, its label and its value.
struct StatItem
{
    QString icon;
    QString label;
    QString value;

    friend bool operator==(const StatItem &, const StatItem &) = default;
};

// Preparation and cooking when the recipe has them (0 included), the total only when it has both,
// then the servings as written when there are any. The minutes read "<n>m" in every language.
[[nodiscard]] QList<StatItem> statItems(const community::CommunityRecipe &recipe, const AppLocalizations &texts);

// The amount and unit of an ingredient line, those of the two that are not empty, joined by a space.
[[nodiscard]] QString amountText(const community::CommunityIngredient &ingredient);

// Whether ingredients and steps stand side by side: from the expanded sidebar's width, and only when
// the recipe has lines in both (headings count here).
[[nodiscard]] bool sideBySide(double windowWidth, const community::CommunityRecipe &recipe);
inline constexpr double sideBySideWidth = 900.0;

// The rows for the page's lists, as QML reads them:
//   ingredients { heading, text, emoji, amount, name, notes }
//   steps { heading, text, number, duration, imagePath }
//   stats { icon, label, value }
[[nodiscard]] QVariantList ingredientRows(const community::CommunityRecipe &recipe);
[[nodiscard]] QVariantList stepRows(const community::CommunityRecipe &recipe, const AppLocalizations &texts);
[[nodiscard]] QVariantList statRows(const QList<StatItem> &items);

} // namespace bw::communityrecipe
