#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The allergy settings from the settings list: the allergens chosen, both tabs with and without
// entries, the restores and the question before leaving with unsaved edits (allergysettingsjourney.cpp).
[[nodiscard]] Journey allergySettingsJourney();

} // namespace bw::e2e
