#pragma once

#include <QRgb>

namespace bw::color {

// Colours are 32-bit values 0xAARRGGBB. Every result channel is rounded to the nearest of 0 to 255.

inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb white = 0xFFFFFFFF;

// Each channel, alpha included, moved from `from` toward `to` by t (0 gives `from`, 1 gives `to`).
[[nodiscard]] QRgb mix(QRgb from, QRgb to, double t);

// The colour with its alpha replaced by the opacity, 0 to 1.
[[nodiscard]] QRgb withOpacity(QRgb colour, double opacity);

// The opaque colour of an HSL hue (degrees, taken modulo 360), saturation and lightness (0 to 1).
[[nodiscard]] QRgb fromHsl(double hue, double saturation, double lightness);

// The HSL lightness, 0 to 1.
[[nodiscard]] double lightness(QRgb colour);

// The colour with its HSL lightness replaced, clamped to 0 to 1; hue, saturation and alpha are kept.
[[nodiscard]] QRgb withLightness(QRgb colour, double lightness);

// The colour with delta added to its HSL lightness, clamped to 0 to 1; hue, saturation and alpha are kept.
[[nodiscard]] QRgb shiftLightness(QRgb colour, double delta);

// The relative luminance of WCAG 2.0, from 0 (black) to 1 (white); alpha is ignored.
[[nodiscard]] double luminance(QRgb colour);

// The WCAG 2.0 contrast ratio, from 1 (equal luminance) to 21 (black and white).
[[nodiscard]] double contrastRatio(QRgb a, QRgb b);

} // namespace bw::color
