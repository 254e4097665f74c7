#pragma once

#include "tests/e2e/journeys.h"

#include <QList>

namespace bw::e2e {

// The product barcode scanner's journeys: a jar held up to a camera, typed digits without one, and a
// book's barcode (scannerjourneys.cpp).
[[nodiscard]] QList<Journey> scannerJourneys();

} // namespace bw::e2e
