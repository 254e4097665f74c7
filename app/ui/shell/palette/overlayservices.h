#pragma once

#include "app/ui/shell/palette/commandpalette.h"
#include "app/ui/shell/palette/paletterecipesource.h"
#include "app/ui/shell/palette/shelloverlays.h"

namespace bw {

class DatabaseProviders;
class PlatformBrightness;
class Router;
class SettingsNotifier;

// What the composition root keeps for the window-wide overlays: their open state, and the command
// palette's actions over the database's recipes.
class OverlayServices
{
public:
    // Everything must outlive the services.
    struct Dependencies
    {
        Router &router;
        SettingsNotifier &settings;
        const PlatformBrightness &brightness;
        DatabaseProviders &databases;
    };

    explicit OverlayServices(Dependencies dependencies);
    OverlayServices(const OverlayServices &) = delete;
    OverlayServices &operator=(const OverlayServices &) = delete;

    [[nodiscard]] ShellOverlays &overlays();
    [[nodiscard]] CommandPalette &commandPalette();

private:
    ShellOverlays m_overlays;
    DatabasePaletteRecipes m_recipes;
    CommandPalette m_commandPalette;
};

} // namespace bw
