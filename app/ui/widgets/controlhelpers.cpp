/*
 * Converts pixel sizes to points and cuts counts, which arrive as doubles, to whole numbers before
 * they are formatted.
 */
#include "app/ui/widgets/controlhelpers.h"

#include "app/ui/widgets/controltexts.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace bw {

double TextSizes::points(double logicalPixels) const
{
    // The renderer converts point sizes at the primary screen's logical resolution.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dotsPerInch = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 dots per inch, 13.5 pixels give 10.125 points.
    return logicalPixels * 72.0 / dotsPerInch;
}

QString ControlTexts::rowCount(double count) const
{
    // Truncated, not rounded, so 9999.9 still shows "9999".
    return rowCountText(qint64(std::trunc(count)));
}

QString ControlTexts::badge(double count) const
{
    return badgeText(qint64(std::trunc(count)));
}

} // namespace bw

#include "moc_controlhelpers.cpp"
