#pragma once

#include <QCoro/QCoroTask>

namespace bw {

class AppDatabase;

// The two ways to empty the local library in one step. Each runs as one transaction: its deletes,
// then the seeding of the defaults (seedDefaultData). A failing statement rolls it all back, so
// either the whole library is reset or nothing changed; the failure is rethrown from the task.
// Neither writes to the sync journal, and the entries already there stay for the sync to clear.
// The food data (usda_foods, ingredient_usda_mappings) survives both.

// Resets the library but keeps the shopping aisles as the user left them and the shopping list
// "list_default" under its name and colour (emptied of its items).
QCoro::Task<void> deleteLocalRecipeData(AppDatabase &database);

// Removes all user data, every shopping list and aisle included; the seeded aisles and
// "list_default" come back in their seeded form.
QCoro::Task<void> deleteAllUserData(AppDatabase &database);

} // namespace bw
