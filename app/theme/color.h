#pragma once

#include "app/theme/argb.h"

namespace bw::color {

// Colours are 32-bit values 0xAARRGGBB. Every result channel is rounded to the nearest of 0 to 255.

inline constexpr Argb black = 0xFF000000;
inline constexpr Argb white = 0xFFFFFFFF;

// Each channel, alpha included, moved from `from` toward `to` by t (0 gives `from`, 1 gives `to`).
[[nodiscard]] Argb mix(Argb from, Argb to, double t);

// The colour with its alpha replaced by the opacity, 0 to 1.
[[nodiscard]] Argb withOpacity(Argb colour, double opacity);

// The opaque colour of an HSL hue (degrees, taken modulo 360), saturation and lightness (0 to 1).
[[nodiscard]] Argb fromHsl(double hue, double saturation, double lightness);

// The colour with its HSL hue turned by the degrees (either way, taken modulo 360); saturation,
// lightness and alpha are kept.
[[nodiscard]] Argb withHueTurned(Argb colour, double degrees);

// The HSL lightness, 0 to 1.
[[nodiscard]] double lightness(Argb colour);

// The colour with its HSL lightness replaced, clamped to 0 to 1; hue, saturation and alpha are kept.
[[nodiscard]] Argb withLightness(Argb colour, double lightness);

// The colour with delta added to its HSL lightness, clamped to 0 to 1; hue, saturation and alpha are kept.
[[nodiscard]] Argb shiftLightness(Argb colour, double delta);

// A colour drawn over an opaque base: each channel blended by the colour's alpha, as the screen does;
// the result is opaque.
[[nodiscard]] Argb over(Argb colour, Argb base);

// The relative luminance of WCAG 2.0, from 0 (black) to 1 (white); alpha is ignored.
[[nodiscard]] double luminance(Argb colour);

// The WCAG 2.0 contrast ratio, from 1 (equal luminance) to 21 (black and white).
[[nodiscard]] double contrastRatio(Argb a, Argb b);

} // namespace bw::color
