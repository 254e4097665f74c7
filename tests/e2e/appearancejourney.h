#pragma once

#include "tests/e2e/robot.h"

namespace bw::e2e {

// The appearance screen and the settings list's theme pickers (appearancejourney.cpp).
void appearance(Robot &robot);

} // namespace bw::e2e
