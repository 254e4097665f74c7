#pragma once

#include <QChar>
#include <QStringView>

// Trimming as the amount and ingredient rules mean it: Unicode White_Space and the byte order mark
// U+FEFF, which a line read from a text file may still start with and QStringView::trimmed() keeps.
namespace bw::detail {

[[nodiscard]] inline bool isTrimmedSpace(QChar c)
{
    return c.isSpace() || c == QChar::ByteOrderMark;
}

[[nodiscard]] inline QStringView leftTrimmed(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isTrimmedSpace(text[start]))
        ++start;
    return text.sliced(start);
}

[[nodiscard]] inline QStringView trimmed(QStringView text)
{
    text = leftTrimmed(text);
    qsizetype end = text.size();
    while (end > 0 && isTrimmedSpace(text[end - 1]))
        --end;
    return text.first(end);
}

} // namespace bw::detail
