#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// White space with the meaning JavaScript gives it: the set of \s in a JavaScript pattern (Unicode space
// separators, the line terminators and U+FEFF, which QChar::isSpace() leaves out, but not U+0085, which
// it counts). Readers of text written for or by JavaScript use it, so that they trim and split where
// the patterns they share with it do.
namespace bw {

[[nodiscard]] constexpr bool isEcmaSpace(char16_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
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

[[nodiscard]] inline bool isEcmaSpace(QChar c)
{
    return isEcmaSpace(c.unicode());
}

// String.prototype.trim.
[[nodiscard]] inline QString ecmaTrimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isEcmaSpace(text[start])) {
        ++start;
    }
    while (end > start && isEcmaSpace(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start).toString();
}

} // namespace bw
