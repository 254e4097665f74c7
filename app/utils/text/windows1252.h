#pragma once

#include <array>

// The Windows-1252 code page as the WHATWG Encoding Standard indexes it: bytes 0x00 to 0x7F and 0xA0
// to 0xFF stand for the code points of the same value, and the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) for the C1 controls of the same value.
namespace bw::windows1252 {

// The characters at bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
// clang-format off
inline constexpr std::array<char16_t, 32> highCharacters = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
// clang-format on

[[nodiscard]] constexpr char16_t characterOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && highCharacters[byte - 0x80] != 0) {
        return highCharacters[byte - 0x80];
    }
    return byte;
}

} // namespace bw::windows1252
