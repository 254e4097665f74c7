#pragma once

#include "app/utils/ecmatext.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// Small text rules that every page reader shares, with the meaning JavaScript gives them (white space
// as in app/utils/ecmatext.h).
namespace bw::webimport {

using bw::ecmaTrimmed;
using bw::isEcmaSpace;

// Whether the text is empty or white space only.
[[nodiscard]] inline bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!isEcmaSpace(c)) {
            return false;
        }
    }
    return true;
}

// Adds the text to the list unless the list holds it already.
inline void appendOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text)) {
        list.append(text);
    }
}

} // namespace bw::webimport
