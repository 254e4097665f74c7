#pragma once

#include <QString>
#include <QtGlobal>

namespace bw {

// A section colour as QML reads a colour from text, "#AARRGGBB", so the view models need no Qt Gui.
[[nodiscard]] inline QString sectionColorName(quint32 argb)
{
    return u'#' + QString::number(argb, 16).rightJustified(8, u'0');
}

} // namespace bw
