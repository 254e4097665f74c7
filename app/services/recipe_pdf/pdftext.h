#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The text rules of the printed and shared recipe documents.
namespace bw::pdf {

// Removes emoji (U+1F000-U+1FFFF, variation selectors U+FE00-U+FE0F, U+200D, the keycap U+20E3, tag
// characters U+E0020-U+E007F) by code point, collapses runs of two or more white-space characters into
// one blank (a single line break stays) and trims the ends.
[[nodiscard]] QString stripEmoji(QStringView text);
// "45 min", "2 hr", "2 hr 15 min".
[[nodiscard]] QString formatTime(int minutes);
// The badge of a scale: the shortest decimal that reads back, with ".0" for whole numbers, and "x"
// ("2.0x", "1.5x"). Always in plain decimal form ("0.0000001x", never an exponent); a factor that is no
// number says so ("NaNx", "Infinityx").
[[nodiscard]] QString scaleBadge(double factor);
// The amount printed at a scale: unchanged at exactly 1, else the scaled amount text; nothing stays nothing.
[[nodiscard]] std::optional<QString> scaleAmount(const std::optional<QString> &amount, double factor);

} // namespace bw::pdf
