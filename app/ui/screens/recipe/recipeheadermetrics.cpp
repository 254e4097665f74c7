/*
 * Computes the header's heights, opacities, background position and button colours purely from the
 * arguments, with no stored state. Most fades first turn the current height into a collapse
 * fraction, 0 when expanded and 1 when collapsed, then stretch part of it over 0 to 1; unit() cuts
 * off whatever lies outside.
 */
#include "app/ui/screens/recipe/recipeheadermetrics.h"

#include <algorithm>

namespace bw::recipeheader {
namespace {

double unit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Each channel, alpha included, on the straight line between the two colours.
QColor blend(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

bool usesTouchForm(bool expandedSidebar, bool embedded)
{
    return !expandedSidebar && !embedded;
}

double touchExpandedHeight(double windowWidth)
{
    return std::clamp(0.8 * windowWidth, 240.0, 360.0);
}

double touchChromeOpacity(double windowWidth, double topInset, double height)
{
    const double expanded = touchExpandedHeight(windowWidth) + topInset;
    const double collapsed = toolbarHeight + topInset;
    // For a width of 400 and no inset, the range is 320 down to 56. At height 108.8 the fraction
    // is 0.8, giving an opacity of (0.8 - 0.6) / 0.4 = 0.5. The divisor is at least 240 - 56 =
    // 184, never zero.
    const double t = unit((expanded - height) / (expanded - collapsed));
    return unit((t - 0.6) / 0.4);
}

bool touchShowsHairline(double chromeOpacity)
{
    return chromeOpacity > 0.98;
}

double desktopExpandedHeight(bool expandedSidebar)
{
    return expandedSidebar ? 220 : 300;
}

double desktopTitleOpacity(double expandedHeight, double topInset, double height)
{
    const double span = expandedHeight - (topInset + toolbarHeight);
    // With no room to collapse the title counts as fully collapsed, which also avoids dividing by
    // zero.
    if (span <= 0) {
        return 1;
    }
    const double t = unit((expandedHeight - height) / span);
    return unit((t - 0.5) / 0.4);
}

HeroBackground heroBackground(bool parallax, double expandedHeight, double collapsedHeight, double height)
{
    const double span = expandedHeight - collapsedHeight;
    // Collapsing from 300 to 56, a height of 178 gives 0.5 and a y of -0.5 * 244 / 4 = -30.5.
    // Beyond the expanded height the fraction stays 0.
    const double t = parallax && span > 0 ? unit((expandedHeight - height) / span) : 0;
    return { .y = -t * span / 4, .height = std::max(expandedHeight, height) };
}

QColor heroButtonFill(const QColor &background, double chromeOpacity)
{
    // Fading towards the background's own colour at zero alpha lets the red, green and blue shift
    // along with the opacity.
    QColor clear = background;
    clear.setAlphaF(0);
    return blend(QColor::fromRgbF(0, 0, 0, 0.32f), clear, unit(chromeOpacity));
}

QColor heroButtonIcon(const QColor &text, double chromeOpacity)
{
    return blend(Qt::white, text, unit(chromeOpacity));
}

} // namespace bw::recipeheader
