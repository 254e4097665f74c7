#pragma once

#include <QString>

#include <optional>

namespace bw {

// Prep plus cook minutes, a missing value counting 0; a negative stored value counts 0 too.
[[nodiscard]] int totalMinutes(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes);

// The uncategorised row's time: "45 min" below an hour, "2 hr" for whole hours, else "1h 15m"; empty
// for no time.
[[nodiscard]] QString uncategorizedTimeText(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes);

// A course or category id that is missing or the empty text: the recipe has none.
[[nodiscard]] bool lacksTaxonomyId(const std::optional<QString> &id);

} // namespace bw
