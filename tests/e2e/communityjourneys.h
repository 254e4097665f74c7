#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The community feed's journeys over a generated catalogue at the fake backend (communityjourneys.cpp).
[[nodiscard]] QList<Journey> communityJourneys();

} // namespace bw::e2e
