#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The substitution guide, the ingredient layout, the notification settings and the about screen with
// its licence page (guidesjourneys.cpp).
[[nodiscard]] QList<Journey> guidesJourneys();

} // namespace bw::e2e
