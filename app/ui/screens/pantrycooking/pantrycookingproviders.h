#pragma once

#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryversion.h"

namespace bw {

// The recipe library snapshot, its version and the ranked matches, made together: what cook-from-pantry,
// the dinner ideas and the home card read. Everything given must outlive them.
struct PantryCookingProviders
{
    PantryCookingProviders(AppDatabase &database, OneShotTimers &timers, PantryNotifier &pantry)
        : version(database, timers), library(database, version), matches(library, pantry)
    {
    }

    RecipeLibraryVersion version;
    RecipeLibraryProvider library;
    PantryMatchesProvider matches;
};

} // namespace bw
