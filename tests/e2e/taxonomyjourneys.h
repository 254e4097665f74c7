#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The screens that manage categories, courses and tags, opened from the settings
// (taxonomyjourneys.cpp).
[[nodiscard]] QList<Journey> taxonomyJourneys();

} // namespace bw::e2e
