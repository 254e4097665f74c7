#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The custom theme editor, opened from the appearance screen's custom card: both tabs linked and
// unlinked, the preset grid, a preset loaded and the save (customthemejourney.cpp).
[[nodiscard]] Journey customThemeJourney();

} // namespace bw::e2e
