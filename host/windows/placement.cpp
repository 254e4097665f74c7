/*
 * Scales a placement from 96 DPI units: at 120 DPI the factor is 1.25, so 10 becomes 12 and 1280
 * becomes 1600.
 */
#include "host/windows/placement.h"

namespace bw::winhost {

WindowPlacement scaledPlacement(const WindowPlacement &logical, unsigned dpi)
{
    const double scale = dpi / 96.0;
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return { scaled(logical.x), scaled(logical.y), scaled(logical.width), scaled(logical.height) };
}

} // namespace bw::winhost
