#pragma once

#include "tests/e2e/robot.h"

namespace bw::e2e {

// The home journey's walks: the desktop dashboard from 900 pixels on, the mobile home below
// (homejourneys.cpp and mobilehomejourneys.cpp); the journey picks one by the window's width.
void walkDesktopHome(Robot &robot);
void walkMobileHome(Robot &robot);

} // namespace bw::e2e
