#pragma once

#include "app/platform/folders.h"

#include <memory>

namespace bw::e2e {

class Robot;

// The trash journey (trashjourney.cpp): the trashed recipes it finds before the program starts, and
// its walk through the listed trash, the select mode, a recipe's actions and the emptied trash.
[[nodiscard]] std::shared_ptr<void> trashedRecipes(const Folders &folders);
void trash(Robot &robot);

} // namespace bw::e2e
