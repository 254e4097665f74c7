#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The recipe screen's Print (printjourneys.cpp): the robot's desktop has no print portal, so the
// printer dialog of our own opens.
[[nodiscard]] QList<Journey> printJourneys();

} // namespace bw::e2e
