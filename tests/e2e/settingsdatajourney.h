#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The settings screen's data section: the export sheet folded and unfolded, the reset's three dialogs and
// its progress (settingsdatajourney.cpp).
[[nodiscard]] Journey settingsDataJourney();

} // namespace bw::e2e
