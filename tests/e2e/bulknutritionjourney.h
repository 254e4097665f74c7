#pragma once

#include "app/platform/folders.h"
#include "tests/e2e/robot.h"

#include <memory>

namespace bw::e2e {

// The bulk nutrition journey (bulknutritionjourney.cpp): the cookbook of soups it finds before the
// program starts, and its walk from the cookbooks grid through the sheet to a recipe of the report.
[[nodiscard]] std::shared_ptr<void> soupCookbook(const Folders &folders);
void bulkNutrition(Robot &robot);

} // namespace bw::e2e
