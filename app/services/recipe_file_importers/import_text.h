#pragma once

#include <QString>
#include <QStringView>

// How every file reader trims and changes case. The trim set is JavaScript's white space plus U+0085,
// which other programs' exports carry from old Windows text; case changes use the full Unicode
// mappings ("ß" upper-cases to "SS").
namespace bw::fileimport {

[[nodiscard]] constexpr bool isTrimSpace(char16_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

[[nodiscard]] inline QStringView trimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimSpace(text[start].unicode())) {
        ++start;
    }
    while (end > start && isTrimSpace(text[end - 1].unicode())) {
        --end;
    }
    return text.sliced(start, end - start);
}

[[nodiscard]] inline QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

[[nodiscard]] inline QString lower(QStringView text)
{
    return text.toString().toLower();
}

[[nodiscard]] inline QString upper(QStringView text)
{
    return text.toString().toUpper();
}

} // namespace bw::fileimport
