#pragma once

#include "app/platform/displayquery.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>

// Where the desktop window comes up: its stored bounds, their text form, and how they are placed on
// the connected displays. All in logical pixels.
namespace bw::windowbounds {

// The preference that holds the window's last normal bounds.
inline constexpr QStringView preferenceKey = u"window_bounds_v1";
inline constexpr QSizeF defaultSize { 1280, 840 };
inline constexpr QSizeF minimumSize { 940, 640 };

// Left, top, width and height joined by ",", each the shortest decimal text that reads back as the
// same number, a whole number with ".0" ("100.0,50.0,1200.0,800.0").
[[nodiscard]] QString format(const QRectF &bounds);

// Stored bounds: exactly four decimal numbers with a width of at least 940 and a height of at least
// 640; nothing for any other text. Left and top may be anything, negative included.
[[nodiscard]] std::optional<QRectF> parse(QStringView text);

// The part of the display that windows may use: its visible position, or the origin when it reports
// none, with its visible size, or its whole size when it reports none.
[[nodiscard]] QRectF visibleArea(const Display &display);

// The bounds unchanged while the user can still reach the window on one of the areas: at least 120
// pixels of its width and 20 pixels of its 40-pixel title band lie on that area. Otherwise a rectangle
// of the bounds' size, cut to the primary area, centred on it.
[[nodiscard]] QRectF placeOnDisplays(const QRectF &bounds, const QList<QRectF> &areas, const QRectF &primary);

} // namespace bw::windowbounds
