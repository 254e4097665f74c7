#pragma once

#include "tests/e2e/robot.h"

namespace bw::e2e {

// The home screen's settings, opened from the home's "Edit Home screen" (homesettingsjourney.cpp).
void homeSettings(Robot &robot);

} // namespace bw::e2e
