#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace bw::family {

// The anchor of a hand-over to the system's share facility, never empty and never outside the window:
// the part of the control's rectangle (window coordinates) inside the window; when nothing of it is,
// or there is no control, a 1 by 1 rectangle at the window's centre; for an empty window (0, 0, 1, 1).
[[nodiscard]] QRectF shareOriginWithin(std::optional<QRectF> control, QSizeF window);

} // namespace bw::family
