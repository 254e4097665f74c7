/*
 * GoogleTest finds PrintTo through argument-dependent lookup, so these overloads stay in the
 * global namespace beside the Qt types.
 */
#pragma once

#include <QRectF>
#include <QSizeF>

#include <ostream>

// Readable rectangles and sizes in failure messages.
inline void PrintTo(const QRectF &rect, std::ostream *out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}

inline void PrintTo(const QSizeF &size, std::ostream *out)
{
    *out << size.width() << " x " << size.height();
}
