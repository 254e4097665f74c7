#pragma once

#include <QString>

#include <optional>

namespace bw {

class AppLocalizations;
struct DurationTexts;

// The catalogue's duration messages, for the duration formatting of the text rules.
[[nodiscard]] DurationTexts durationTexts(const AppLocalizations &catalogue);

// The servings as a card shows them: a bare number or range ("4", "4-6", "2 – 3") followed by the
// servings unit; any other text ("Serves 4", "4 people") as it is, trimmed; nothing when empty or blank.
[[nodiscard]] std::optional<QString> servingsLabel(const AppLocalizations &catalogue, const std::optional<QString> &servings);

// The recipe fields a summary line is made of.
struct RecipeSummary
{
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> servings;
};

// The summary fields of a recipe row (the database's Recipe, or any row with the same accessors).
template<typename Row>
[[nodiscard]] RecipeSummary recipeSummaryOf(const Row &recipe)
{
    return { .prepTimeMinutes = recipe.prepTimeMinutes(), .cookTimeMinutes = recipe.cookTimeMinutes(), .servings = recipe.servings() };
}

// The line under a card's title: the total time and the servings label, those present, joined by " · ",
// as "30 min · 4 servings"; empty when neither is there.
[[nodiscard]] QString recipeMetaLine(const AppLocalizations &catalogue, const RecipeSummary &recipe);

} // namespace bw
