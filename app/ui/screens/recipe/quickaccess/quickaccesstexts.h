#pragma once

#include <QString>

#include <optional>

namespace bw {

// Where a card's total time is shown: the photo grid writes "45m", the large cards "45 min"; from an
// hour both write "2h" or "1h 30m".
enum class CardTimeForm { Grid, LargeCard };

// Prep plus cook minutes (a missing value counting 0) as the quick access cards show them; empty for 0.
[[nodiscard]] QString cardTimeText(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes, CardTimeForm form);

// The photo grid's columns for the width available to it: 5 from 1200, 4 from 900, 3 from 600, else 2.
[[nodiscard]] int quickAccessGridColumns(double availableWidth);

} // namespace bw
