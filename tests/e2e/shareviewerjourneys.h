#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The share viewer's journeys, each started by a share link the program was opened with while signed
// out, at the fake backend where another account made the link (shareviewerjourneys.cpp).
[[nodiscard]] QList<Journey> shareViewerJourneys();

} // namespace bw::e2e
