#pragma once

#include "tests/e2e/journeys.h"

namespace bw::e2e {

// The recipe screen's Share (recipesharejourneys.cpp): the share sheet from the recipe's menu, the
// export file and the A4 document through the program's own save dialog, and the
// link's sign-in prompt while nobody is signed in.
[[nodiscard]] QList<Journey> recipeShareJourneys();

} // namespace bw::e2e
