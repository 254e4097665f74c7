#pragma once

#include <cstdint>

namespace bw {

// A colour as one 32-bit value 0xAARRGGBB, the layout of Qt's QRgb. The theme and the settings compute
// with it and so need only Qt Core; app/theme/qtcolor.h turns it into a QColor where something draws.
struct Argb
{
    std::uint32_t value = 0;

    constexpr Argb() = default;
    // Implicit, so that a colour is written as its hexadecimal literal.
    constexpr Argb(std::uint32_t argb) : value(argb)
    {
    }

    // Each channel 0 to 255.
    [[nodiscard]] static constexpr Argb fromChannels(int red, int green, int blue, int alpha = 255)
    {
        return Argb((static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (static_cast<std::uint32_t>(red & 0xFF) << 16)
            | (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(blue & 0xFF));
    }

    [[nodiscard]] constexpr int alpha() const
    {
        return static_cast<int>((value >> 24) & 0xFF);
    }
    [[nodiscard]] constexpr int red() const
    {
        return static_cast<int>((value >> 16) & 0xFF);
    }
    [[nodiscard]] constexpr int green() const
    {
        return static_cast<int>((value >> 8) & 0xFF);
    }
    [[nodiscard]] constexpr int blue() const
    {
        return static_cast<int>(value & 0xFF);
    }

    friend constexpr bool operator==(const Argb &, const Argb &) = default;
};

} // namespace bw
