#pragma once

#include "app/theme/argb.h"

#include <QColor>

namespace bw {

// The theme's colours where Qt Gui draws them.
[[nodiscard]] inline QColor toQColor(Argb colour)
{
    return QColor::fromRgba(colour.value);
}

[[nodiscard]] inline Argb argbOf(const QColor &colour)
{
    return Argb(colour.rgba());
}

} // namespace bw
