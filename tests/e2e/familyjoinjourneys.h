#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The family join screen's journeys, each started by an invite link the program was opened with while
// signed out, at the fake backend (familyjoinjourneys.cpp).
[[nodiscard]] QList<Journey> familyJoinJourneys();

} // namespace bw::e2e
