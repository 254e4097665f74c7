/*
 * Constructs the overlay state and the recipe source before the palette that holds references to
 * both; members are destroyed in reverse, so the two outlive it.
 */
#include "app/ui/shell/palette/overlayservices.h"

namespace bw {

OverlayServices::OverlayServices(Dependencies dependencies)
    : m_recipes(dependencies.databases)
    , m_commandPalette({
          .overlays = m_overlays,
          .router = dependencies.router,
          .settings = dependencies.settings,
          .brightness = dependencies.brightness,
          .recipes = m_recipes,
      })
{
}

ShellOverlays &OverlayServices::overlays()
{
    return m_overlays;
}

CommandPalette &OverlayServices::commandPalette()
{
    return m_commandPalette;
}

} // namespace bw
