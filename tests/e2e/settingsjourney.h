#pragma once

#include "tests/e2e/robot.h"

namespace bw::e2e {

// The settings screen: its search, value pickers, screens and, wide, its sections (settingsjourney.cpp).
void settings(Robot &robot);

} // namespace bw::e2e
