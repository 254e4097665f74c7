#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The account's journeys: signing in through the browser at the fake backend, and a sign-in the user
// refuses there, the more screen's header signing in, and the device transfer's screen
// (accountjourneys.cpp).
[[nodiscard]] QList<Journey> accountJourneys();

} // namespace bw::e2e
