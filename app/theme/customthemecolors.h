#pragma once

#include "app/theme/themepalette.h"

#include "app/theme/argb.h"

namespace bw {

// The custom colour theme's colours where the user has chosen none.
inline constexpr SeedColors defaultCustomColors { .background = 0xFFF5F5F5, .primary = 0xFF6750A4, .accent = 0xFF7D5260 };

// The rules that make one brightness's three colours from the other's, so that a custom theme needs
// colours for one brightness only. Each keeps the colour's HSL hue, saturation and alpha and replaces
// its lightness L (0 to 1), computed in doubles from the 8-bit channels and rounded back to them only
// at the end.

// A dark background from a light one: 0.15 L, clamped to 0.05 .. 0.12.
[[nodiscard]] Argb autoDarkBackground(Argb light);
// A dark primary from a light one: 0.6 L + 0.4, clamped to 0.55 .. 0.80.
[[nodiscard]] Argb autoDarkPrimary(Argb light);
// A dark accent from a light one: the primary's rule.
[[nodiscard]] Argb autoDarkAccent(Argb light);
// A light background from a dark one: 0.4 L + 0.55, clamped to 0.88 .. 0.97.
[[nodiscard]] Argb autoLightBackground(Argb dark);
// A light primary from a dark one: 0.5 L, clamped to 0.25 .. 0.45.
[[nodiscard]] Argb autoLightPrimary(Argb dark);
// A light accent from a dark one: the primary's rule.
[[nodiscard]] Argb autoLightAccent(Argb dark);

// The three dark colours made from three light ones, and the other way round.
[[nodiscard]] SeedColors autoDarkColors(const SeedColors &light);
[[nodiscard]] SeedColors autoLightColors(const SeedColors &dark);

} // namespace bw
