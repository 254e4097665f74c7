/*
 * Derives one brightness's seed colours from the other's by scaling, offsetting and clamping the
 * HSL lightness, with accents following the primary's rule.
 */
#include "app/theme/customthemecolors.h"

#include "app/theme/color.h"

#include <algorithm>

namespace bw {

namespace {

Argb withLightnessOf(Argb colour, double factor, double offset, double lowest, double highest)
{
    return color::withLightness(colour, std::clamp(color::lightness(colour) * factor + offset, lowest, highest));
}

} // namespace

Argb autoDarkBackground(Argb light)
{
    // The upper limit often decides: 0xFFF5F5F5 has a lightness of 0.961, which gives 0.144, is
    // cut to 0.12 and ends as 0xFF1F1F1F.
    return withLightnessOf(light, 0.15, 0, 0.05, 0.12);
}

Argb autoDarkPrimary(Argb light)
{
    return withLightnessOf(light, 0.6, 0.4, 0.55, 0.80);
}

Argb autoDarkAccent(Argb light)
{
    return autoDarkPrimary(light);
}

Argb autoLightBackground(Argb dark)
{
    return withLightnessOf(dark, 0.4, 0.55, 0.88, 0.97);
}

Argb autoLightPrimary(Argb dark)
{
    return withLightnessOf(dark, 0.5, 0, 0.25, 0.45);
}

Argb autoLightAccent(Argb dark)
{
    return autoLightPrimary(dark);
}

SeedColors autoDarkColors(const SeedColors &light)
{
    return { .background = autoDarkBackground(light.background), .primary = autoDarkPrimary(light.primary), .accent = autoDarkAccent(light.accent) };
}

SeedColors autoLightColors(const SeedColors &dark)
{
    // Not the inverse of autoDarkColors, because the clamps lose the original lightness: the
    // background 0xFF1F1F1F comes back at 0.88, not 0.961.
    return { .background = autoLightBackground(dark.background), .primary = autoLightPrimary(dark.primary), .accent = autoLightAccent(dark.accent) };
}

} // namespace bw
