#pragma once

#include "app/services/import/engine/text/parservocabulary.h"

#include <QString>
#include <QStringView>

// How every file reader trims and changes case. The trim set is JavaScript's white space plus U+0085,
// which other programs' exports carry from old Windows text; case changes use the full Unicode
// mappings ("ß" upper-cases to "SS").
namespace bw::fileimport {

[[nodiscard]] inline bool isTrimSpace(char16_t c)
{
    return c == 0x0085 || recipetext::isBlank(QChar(c));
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
