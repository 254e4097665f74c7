#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The join-with-link dialog (joinlinkjourneys.cpp), opened from the palette, the sidebar or the More
// screen, the cookbooks screen and the shopping lists, with the fake backend answering the anonymous
// look-up of a bare code.
[[nodiscard]] QList<Journey> joinLinkJourneys();

} // namespace bw::e2e
