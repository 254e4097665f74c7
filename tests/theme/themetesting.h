#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace bw::test {

// Colours as "AARRGGBB", so that a failing comparison shows them readably.
inline QString hex(QRgb colour)
{
    return QString::number(colour, 16).toUpper().rightJustified(8, u'0');
}

inline QStringList hex(std::initializer_list<QRgb> colours)
{
    QStringList texts;
    for (const QRgb colour : colours) {
        texts.append(hex(colour));
    }
    return texts;
}

} // namespace bw::test
