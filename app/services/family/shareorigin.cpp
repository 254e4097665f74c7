/*
 * Cuts a control's rectangle down to its part inside the window and falls back to a small centred
 * one when no such part is left.
 */
#include "app/services/family/shareorigin.h"

#include <cmath>

namespace bw::family {

QRectF shareOriginWithin(std::optional<QRectF> control, QSizeF window)
{
    const double width = window.width();
    const double height = window.height();
    const bool readable
        = control && std::isfinite(control->x()) && std::isfinite(control->y()) && std::isfinite(control->width()) && std::isfinite(control->height());
    if (readable) {
        const QRectF windowRect(0, 0, std::isfinite(width) ? width : 0, std::isfinite(height) ? height : 0);
        // A control at (-20, 10) sized 50 by 30 in a 400 by 800 window gives (0, 10, 30, 30).
        const QRectF visible = control->normalized().intersected(windowRect);
        // A side that is not a number fails both tests.
        if (visible.width() > 0 && visible.height() > 0) {
            return visible;
        }
    }
    // Written as a negated test, so that a side that is not a number also counts as empty.
    if (!(width > 0) || !(height > 0)) {
        return { 0, 0, 1, 1 };
    }
    return { width / 2 - 0.5, height / 2 - 0.5, 1, 1 };
}

} // namespace bw::family
