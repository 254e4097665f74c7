/*
 * Turns window bounds into stored text and back, and moves bounds that can no longer be reached on
 * a display. Text passes through format and parse, display data through visibleArea, and
 * placeOnDisplays decides with isReachableOn whether the bounds may stay. The functions keep no
 * state between calls.
 */
#include "app/ui/shell/windowbounds.h"

#include "app/utils/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::windowbounds {

namespace {

// How much of the window's top edge counts as its title band, and how much of it and of the width
// must lie on a display for the user to grab the window there.
constexpr double titleBandHeight = 40;
constexpr double reachableWidth = 120;
constexpr double reachableBand = 20;

// Each overlap is the smaller far edge minus the larger near edge, so it turns negative when the
// rectangles lie apart and fails the test. With bounds starting at x 1850 on an area ending at
// 1920, 70 pixels remain, which is under 120.
bool isReachableOn(const QRectF &bounds, const QRectF &area)
{
    const double horizontal = std::min(bounds.right(), area.right()) - std::max(bounds.left(), area.left());
    const double vertical = std::min(bounds.top() + titleBandHeight, area.bottom()) - std::max(bounds.top(), area.top());
    return horizontal >= reachableWidth && vertical >= reachableBand;
}

} // namespace

QString format(const QRectF &bounds)
{
    return QStringList { numbertext::toShortestText(bounds.left()),
        numbertext::toShortestText(bounds.top()),
        numbertext::toShortestText(bounds.width()),
        numbertext::toShortestText(bounds.height()) }
        .join(u',');
}

std::optional<QRectF> parse(QStringView text)
{
    const QList<QStringView> parts = text.split(u',');
    // The split keeps empty parts, so a trailing comma makes five parts and the text is refused.
    if (parts.size() != 4) {
        return std::nullopt;
    }
    std::array<double, 4> numbers {};
    auto number = numbers.begin();
    for (const QStringView part : parts) {
        const std::optional<double> value = numbertext::parseReal(part);
        if (!value) {
            return std::nullopt;
        }
        *number++ = *value;
    }
    const auto [left, top, width, height] = numbers;
    if (width < minimumSize.width() || height < minimumSize.height()) {
        return std::nullopt;
    }
    return QRectF(left, top, width, height);
}

QRectF visibleArea(const Display &display)
{
    // Position and size fall back independently of each other.
    return QRectF(display.visiblePosition.value_or(QPointF()), display.visibleSize.value_or(display.size));
}

QRectF placeOnDisplays(const QRectF &bounds, const QList<QRectF> &areas, const QRectF &primary)
{
    // An empty list of areas matches nothing, so the bounds are then centred on the primary area.
    if (std::any_of(areas.cbegin(), areas.cend(), [&bounds](const QRectF &area) { return isReachableOn(bounds, area); })) {
        return bounds;
    }
    // Bounds of 1280 by 840 on a primary area of 1920 by 1040 at the origin land at 320, 100. A
    // smaller primary area cuts the size, even below minimumSize.
    const double width = std::min(bounds.width(), primary.width());
    const double height = std::min(bounds.height(), primary.height());
    return QRectF(primary.left() + (primary.width() - width) / 2, primary.top() + (primary.height() - height) / 2, width, height);
}

} // namespace bw::windowbounds
