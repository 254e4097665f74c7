#pragma once

#include "tests/e2e/robot.h"

namespace bw::e2e {

// The nutrition settings, reached from a recipe's nutrition panel (nutritionsettingsjourney.cpp).
void nutritionSettings(Robot &robot);

} // namespace bw::e2e
