#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The family screen's journeys against the fake backend's families (familyjourneys.cpp): no family and
// creating one, an owner's family with members and its invite sheet, and a member's full family.
[[nodiscard]] QList<Journey> familyJourneys();

} // namespace bw::e2e
