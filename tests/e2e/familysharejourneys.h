#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The family share sheet of a cookbook and of a shopping list, signed out and signed in at the fake
// backend with a member of the family, and the question before a shared cookbook is left
// (familysharejourneys.cpp).
[[nodiscard]] QList<Journey> familyShareJourneys();

} // namespace bw::e2e
