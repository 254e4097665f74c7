#pragma once

#include "app/theme/argb.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace bw::test {

// Colours as "AARRGGBB", so that a failing comparison shows them readably.
inline QString hex(Argb colour)
{
    return QString::number(colour.value, 16).toUpper().rightJustified(8, u'0');
}

inline QStringList hex(std::initializer_list<Argb> colours)
{
    QStringList texts;
    for (const Argb colour : colours) {
        texts.append(hex(colour));
    }
    return texts;
}

} // namespace bw::test
